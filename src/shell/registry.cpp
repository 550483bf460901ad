/*
 * Works on one open key of a backend, turning texts and numbers into stored bytes and back.
 * OpenKey sets the key and its path together and CloseKey clears both, so the value methods act on
 * whatever was opened last. DeleteKey, KeyExists and CanWrite go to the backend with a path from
 * Resolve, which also depends on the open key when the text has no leading backslash.
 */
#include "shell/registry.h"

#include "platform/utf16.h"

namespace zv {

Registry::Registry(RegistryBackend& backend, KeyAccess access) : backend_(backend), access_(access) {}

// One accessor is one operation of the store.
Registry::~Registry() {
    // The key is let go before the backend hears that the operation is over.
    CloseKey();
    backend_.OperationEnded();
}

// With Software\Classes open, "Drive" gives Software\Classes\Drive, while "\Drive" gives Drive,
// from the root.
std::string Registry::Resolve(std::string_view key) const {
    if (!key.empty() && key.front() == '\\') return std::string(key.substr(1));
    if (currentPath_.empty()) return std::string(key);
    return currentPath_ + "\\" + std::string(key);
}

bool Registry::OpenKey(std::string_view key, bool canCreate) {
    const std::string path = Resolve(key);
    auto opened = backend_.Open(path, canCreate, access_);
    if (!opened) {
        CloseKey();
        return false;
    }
    // The previous key is replaced only here, after its path has served to resolve a relative
    // text.
    current_ = std::move(opened);
    currentPath_ = path;
    return true;
}

void Registry::CloseKey() {
    current_.reset();
    currentPath_.clear();
}

std::string Registry::ReadString(std::string_view name) {
    if (!current_) return {};
    RegistryValue value;
    switch (current_->Read(std::string(name), value)) {
        case RegistryKey::ReadStatus::Absent: return {};
        case RegistryKey::ReadStatus::Failed: throw RegistryError("unreadable value of " + currentPath_);
        case RegistryKey::ReadStatus::Found: break;
    }
    // Tested before the type, so an empty value of another type reads as empty and does not raise.
    if (value.bytes.empty()) return {};
    if (value.type != reg_type::String && value.type != reg_type::ExpandString)
        throw RegistryError("not a string: a value of " + currentPath_);
    std::u16string text = Utf16FromBytes(value.bytes);
    const auto nul = text.find(u'\0');
    if (nul != std::u16string::npos) text.resize(nul);
    return Utf16ToUtf8(text);
}

void Registry::WriteString(std::string_view name, std::string_view value) {
    if (!current_) throw RegistryError("no key open to write " + std::string(value));
    std::u16string text = Utf8ToUtf16(value);
    // The terminator is part of the stored bytes: "1" takes four, two for each UTF-16 unit.
    // ReadString cuts it off again.
    text.push_back(u'\0');
    if (!current_->Write(std::string(name), RegistryValue{reg_type::String, BytesFromUtf16(text)}))
        throw RegistryError("write refused: a value of " + currentPath_);
}

std::optional<RegistryValue> Registry::ReadValue(std::string_view name) {
    if (!current_) return std::nullopt;
    RegistryValue value;
    switch (current_->Read(std::string(name), value)) {
        case RegistryKey::ReadStatus::Absent: return std::nullopt;
        case RegistryKey::ReadStatus::Failed: throw RegistryError("unreadable value of " + currentPath_);
        case RegistryKey::ReadStatus::Found: return value;
    }
    return std::nullopt;
}

bool Registry::DeleteValue(std::string_view name) { return current_ && current_->Erase(std::string(name)); }

void Registry::WriteNumber(std::string_view name, std::uint32_t value) {
    if (!current_) throw RegistryError("no key open to write " + std::string(name));
    std::string bytes;
    // Lowest byte first: 300 (0x12C) becomes 2C 01 00 00, which ReadNumber puts together again
    // from the last byte down.
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    if (!current_->Write(std::string(name), RegistryValue{reg_type::Dword, bytes}))
        throw RegistryError("write refused: " + std::string(name) + " of " + currentPath_);
}

std::optional<std::uint32_t> Registry::ReadNumber(std::string_view name) {
    if (!current_) return std::nullopt;
    RegistryValue value;
    // A failed read gives nothing here, where ReadString and ReadValue raise.
    if (current_->Read(std::string(name), value) != RegistryKey::ReadStatus::Found || value.type != reg_type::Dword ||
        value.bytes.size() != 4)
        return std::nullopt;
    std::uint32_t number = 0;
    for (int i = 3; i >= 0; --i) number = (number << 8) | static_cast<unsigned char>(value.bytes[i]);
    return number;
}

bool Registry::DeleteKey(std::string_view key) {
    const std::string path = Resolve(key);
    // Closed first, so the accessor does not hold open the very key it deletes.
    if (current_ && path == currentPath_) CloseKey();
    return backend_.DeleteTree(path);
}

bool Registry::KeyExists(std::string_view key) { return backend_.Exists(Resolve(key)); }

std::optional<KeyContent> Registry::Content() {
    if (!current_) return std::nullopt;
    return current_->Content();
}

bool Registry::CanWrite(std::string_view key) {
    std::string path = Resolve(key);
    for (;;) {
        // Opened without creating and dropped at once, so the test leaves no key behind. With only
        // Software there, Software\A\B is tried, then Software\A, then Software, whose answer
        // counts.
        if (backend_.Exists(path)) return backend_.Open(path, false, KeyAccess::Full) != nullptr;
        const std::size_t up = path.rfind('\\');
        if (up == std::string::npos) return true;  // beneath the root itself
        path.resize(up);
    }
}

}  // namespace zv
