// Raw access to the keys under one registry root (the program uses HKEY_CURRENT_USER and
// HKEY_LOCAL_MACHINE). Paths are relative to that root, parts separated by backslashes, without a
// leading one. Values travel as the registry stores them: a type and bytes
// (strings as UTF-16LE), so that the accessor above can be tested against any content.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace zv {

namespace reg_type {
inline constexpr std::uint32_t None = 0;
inline constexpr std::uint32_t String = 1;        // REG_SZ
inline constexpr std::uint32_t ExpandString = 2;  // REG_EXPAND_SZ
inline constexpr std::uint32_t Binary = 3;
inline constexpr std::uint32_t Dword = 4;
inline constexpr std::uint32_t MultiString = 7;
}  // namespace reg_type

struct RegistryValue {
    std::uint32_t type = reg_type::None;
    std::string bytes;
};

enum class KeyAccess { Read, Full };

// How much a key holds: its sub-keys and its values (the default one counts when it is set).
struct KeyContent {
    std::uint32_t subKeys = 0;
    std::uint32_t values = 0;
    bool operator==(const KeyContent&) const = default;
};

class RegistryKey {
public:
    virtual ~RegistryKey() = default;  // closes the key
    enum class ReadStatus { Found, Absent, Failed };
    virtual ReadStatus Read(const std::string& name, RegistryValue& out) = 0;
    virtual bool Write(const std::string& name, const RegistryValue& value) = 0;
    // The value gone; true also when it was not there.
    virtual bool Erase(const std::string& name) = 0;
    // Nothing when it cannot be told.
    virtual std::optional<KeyContent> Content() = 0;
};

// A registry link (a key that redirects to another) is never followed: anyone who may write a key
// on our paths could otherwise point our writes and deletions at a key that is not ours.
class RegistryBackend {
public:
    virtual ~RegistryBackend() = default;
    // Opens an existing key, or with create also makes it and every missing key on its path.
    // Null when the key is absent (without create), the access is refused, or a link is on the path.
    virtual std::unique_ptr<RegistryKey> Open(const std::string& path, bool create, KeyAccess access) = 0;
    // The key with its whole sub-tree; false when absent or not deletable. A tree that holds a link,
    // or lies beneath one, is not deletable: nothing of it is deleted.
    virtual bool DeleteTree(const std::string& path) = 0;
    // Whether the key exists at all, whatever the rights on it; a link on the path counts as there.
    virtual bool Exists(const std::string& path) = 0;
    // The operation that opened keys through this backend is over: whatever the backend kept for
    // it (keys already checked on the way) is let go.
    virtual void OperationEnded() {}
};

}  // namespace zv
