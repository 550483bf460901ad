// Our registry accessor on one root's backend: a current key, default string values, whole-tree
// deletion, and failures raised as RegistryError. Each operation of the store makes its own.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/registry_backend.h"

namespace zv {

class RegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Registry {
public:
    // Read access is enough for the operations that only look.
    explicit Registry(RegistryBackend& backend, KeyAccess access = KeyAccess::Full);
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // A key text with a leading backslash starts at the root whatever key is current. On success
    // the key becomes current. A failed open leaves no key current, so a write that follows it
    // raises instead of landing in the key opened before.
    bool OpenKey(std::string_view key, bool canCreate);
    void CloseKey();

    // Empty for an absent or empty value and without a current key; a string (plain or expandable,
    // unexpanded) up to its first NUL; any other type raises.
    std::string ReadString(std::string_view name);
    // Always a plain string value; raises when it fails or no key is current.
    void WriteString(std::string_view name, std::string_view value);
    // A 32-bit number (REG_DWORD); raises like WriteString.
    void WriteNumber(std::string_view name, std::uint32_t value);
    // The value gone from the current key (nothing to do when it is not there); false when it is
    // refused or no key is current. Raises nothing.
    bool DeleteValue(std::string_view name);
    // The value as it is stored, of any type; nothing when it is absent or no key is current.
    // Raises when it cannot be read.
    std::optional<RegistryValue> ReadValue(std::string_view name);
    // The number when the value is a REG_DWORD; nothing for an absent value, another type or no key.
    std::optional<std::uint32_t> ReadNumber(std::string_view name);

    // How much the current key holds; nothing without a current key or when it cannot be told.
    std::optional<KeyContent> Content();

    // The key and its whole sub-tree; false when absent or not deletable. Raises nothing.
    bool DeleteKey(std::string_view key);
    bool KeyExists(std::string_view key);
    // Whether a write of this key would be let through: the key itself, or where it is absent the
    // nearest key above it that is there, opens for full access (no link on the way).
    bool CanWrite(std::string_view key);

private:
    std::string Resolve(std::string_view key) const;

    RegistryBackend& backend_;
    KeyAccess access_;
    std::unique_ptr<RegistryKey> current_;
    std::string currentPath_;
};

}  // namespace zv
