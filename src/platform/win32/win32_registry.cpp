#include "platform/win32/win32_registry.h"

#include <vector>

#include "platform/trace.h"
#include "platform/win32/library_entry.h"
#include "platform/win32/owned_handle.h"
#include "platform/win32/wide.h"

namespace zv {
namespace {

// One installation for either build: the 32-bit program reads and writes the 64-bit view as the
// 64-bit one does (the Apps entry and the program's own key would otherwise land under
// WOW6432Node on 64-bit Windows); a 64-bit program and 32-bit Windows ignore the flag.
constexpr REGSAM kView = KEY_WOW64_64KEY;

class Win32Key : public RegistryKey {
public:
    explicit Win32Key(OwnedKey key) : key_(std::move(key)) {}

    ReadStatus Read(const std::string& name, RegistryValue& out) override {
        const std::wstring wname = Wide(name);
        std::vector<BYTE> data(256);
        for (;;) {
            DWORD type = 0;
            DWORD size = static_cast<DWORD>(data.size());
            const LONG rc = RegQueryValueExW(key_.Get(), wname.c_str(), nullptr, &type, data.data(), &size);
            if (rc == ERROR_FILE_NOT_FOUND) return ReadStatus::Absent;
            if (rc == ERROR_MORE_DATA) {
                data.resize(size + 2);
                continue;
            }
            if (rc != ERROR_SUCCESS) {
                // The accessor's failure, traced where it is caught, names the key.
                Trace(WithCode("RegQueryValueExW " + name, static_cast<unsigned long>(rc)));
                return ReadStatus::Failed;
            }
            out.type = type;
            out.bytes.assign(reinterpret_cast<const char*>(data.data()), size);
            return ReadStatus::Found;
        }
    }

    bool Write(const std::string& name, const RegistryValue& value) override {
        const std::wstring wname = Wide(name);
        const LONG rc =
            RegSetValueExW(key_.Get(), wname.c_str(), 0, value.type, reinterpret_cast<const BYTE*>(value.bytes.data()),
                           static_cast<DWORD>(value.bytes.size()));
        if (rc != ERROR_SUCCESS) Trace(WithCode("RegSetValueExW " + name, static_cast<unsigned long>(rc)));
        return rc == ERROR_SUCCESS;
    }

    bool Erase(const std::string& name) override {
        const LONG rc = RegDeleteValueW(key_.Get(), Wide(name).c_str());
        if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND)
            Trace(WithCode("RegDeleteValueW " + name, static_cast<unsigned long>(rc)));
        return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
    }

    std::optional<KeyContent> Content() override {
        DWORD subKeys = 0, values = 0;
        if (RegQueryInfoKeyW(key_.Get(), nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr,
                             nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            return std::nullopt;
        return KeyContent{subKeys, values};
    }

private:
    OwnedKey key_;
};

// A link key carries its target in this value; opened with REG_OPTION_OPEN_LINK, the key itself
// and not its target is what we look at.
bool IsLink(HKEY key) {
    return RegQueryValueExW(key, L"SymbolicLinkValue", nullptr, nullptr, nullptr, nullptr) != ERROR_FILE_NOT_FOUND;
}

// A key deleted through its own handle: the one that was checked, never a name looked up again.
bool DeleteThroughHandle(HKEY key) {
    using NtDeleteKeyFunction = LONG(WINAPI*)(HANDLE);
    static const auto deleteKey = EntryOf<NtDeleteKeyFunction>(GetModuleHandleW(L"ntdll.dll"), "NtDeleteKey");
    return deleteKey && deleteKey(key) == 0;
}

// Windows makes keys at most 512 levels deep; a deeper one (only Wine makes them) counts as refused.
constexpr std::size_t kDeepestKey = 512;

// Any key below this one, which stands depth levels below the root; a key that cannot be looked
// into, or one deeper than Windows allows, counts as a link. Walked without recursion: a tree can
// be deeper than the stack.
bool TreeHoldsLink(HKEY top, std::size_t depth) {
    struct Level {
        OwnedKey owned;  // none for the top, which is the caller's
        HKEY key;
        DWORD next;
    };
    std::vector<Level> levels;
    levels.push_back({OwnedKey(), top, 0});
    while (!levels.empty()) {
        wchar_t name[256];
        DWORD length = 256;
        const HKEY key = levels.back().key;
        const LONG rc = RegEnumKeyExW(key, levels.back().next++, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (rc == ERROR_NO_MORE_ITEMS) {
            levels.pop_back();
            continue;
        }
        OwnedKey child;
        if (rc != ERROR_SUCCESS || depth + levels.size() > kDeepestKey ||
            RegOpenKeyExW(key, name, REG_OPTION_OPEN_LINK, kView | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS,
                          child.Out()) != ERROR_SUCCESS ||
            IsLink(child.Get()))
            return true;
        const HKEY opened = child.Get();
        levels.push_back({std::move(child), opened, 0});
    }
    return false;
}

// The parts of a path; none when one of them is empty (such a path is opened whole).
std::vector<std::wstring> PartsOf(const std::wstring& path) {
    std::vector<std::wstring> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = path.find(L'\\', start);
        parts.push_back(path.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        if (parts.back().empty()) return {};
        if (end == std::wstring::npos) return parts;
        start = end + 1;
    }
}

std::wstring Lower(std::wstring text) {
    if (!text.empty()) CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

}  // namespace

OwnedKey Win32Registry::OpenForReading(const std::vector<std::wstring>& parts) {
    // above[i]: the path of the first i + 1 parts, in lower case.
    std::vector<std::wstring> above{Lower(parts[0])};
    for (std::size_t i = 1; i < parts.size(); ++i) above.push_back(above.back() + L'\\' + Lower(parts[i]));
    // From the deepest key above this one that the operation has already checked.
    HKEY parent = root_;
    std::size_t next = 0;
    for (std::size_t i = parts.size() - 1; i-- > 0;) {
        if (const auto found = checkedAbove_.find(above[i]); found != checkedAbove_.end()) {
            parent = found->second.Get();
            next = i + 1;
            break;
        }
    }
    for (std::size_t i = next; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        OwnedKey key;
        if (RegOpenKeyExW(parent, parts[i].c_str(), REG_OPTION_OPEN_LINK,
                          kView | (last ? KEY_READ : KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS),
                          key.Out()) != ERROR_SUCCESS ||
            IsLink(key.Get()))
            return OwnedKey();
        if (last) return key;
        parent = key.Get();
        checkedAbove_.emplace(above[i], std::move(key));
    }
    return OwnedKey();
}

void Win32Registry::OperationEnded() { checkedAbove_.clear(); }

OwnedKey Win32Registry::OpenWalking(const std::vector<std::wstring>& parts, bool create, REGSAM last) {
    const std::size_t count = parts.size();
    OwnedKey parent;
    std::wstring path;
    for (std::size_t i = 0; i < count; ++i) {
        path += (i ? L"\\" : L"") + parts[i];
        const REGSAM sam = i + 1 == count ? last : KEY_QUERY_VALUE | (create ? KEY_CREATE_SUB_KEY : 0);
        const HKEY from = i ? parent.Get() : root_;
        OwnedKey key;
        LONG rc = RegOpenKeyExW(from, parts[i].c_str(), REG_OPTION_OPEN_LINK, kView | sam, key.Out());
        if (rc == ERROR_FILE_NOT_FOUND && create)
            rc = RegCreateKeyExW(from, parts[i].c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE | REG_OPTION_OPEN_LINK,
                                 kView | sam, nullptr, key.Out(), nullptr);
        if (rc == ERROR_SUCCESS && IsLink(key.Get())) rc = ERROR_CANT_ACCESS_FILE;  // a link is not followed
        if (rc != ERROR_SUCCESS) {
            if (rc != ERROR_FILE_NOT_FOUND) Trace(WithCode("refused: " + Narrow(path), static_cast<unsigned long>(rc)));
            return OwnedKey();
        }
        Checked(path);
        parent = std::move(key);
    }
    return parent;
}

std::unique_ptr<RegistryKey> Win32Registry::Open(const std::string& path, bool create, KeyAccess access) {
    const std::vector<std::wstring> parts = PartsOf(Wide(path));
    if (parts.empty()) return nullptr;
    OwnedKey key = !create && access == KeyAccess::Read
                       ? OpenForReading(parts)
                       : OpenWalking(parts, create, access == KeyAccess::Full ? KEY_ALL_ACCESS : KEY_READ);
    return key ? std::make_unique<Win32Key>(std::move(key)) : nullptr;
}

bool Win32Registry::DeleteHeld(OwnedKey top, const std::wstring& path, std::size_t depth) {
    struct Level {
        OwnedKey key;
        std::wstring path;
    };
    std::vector<Level> levels;
    levels.push_back({std::move(top), path});
    while (!levels.empty()) {
        wchar_t name[256];
        DWORD length = 256;
        // The first sub-key each time: the ones before it are gone.
        const LONG rc = RegEnumKeyExW(levels.back().key.Get(), 0, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (rc == ERROR_NO_MORE_ITEMS) {
            if (!DeleteThroughHandle(levels.back().key.Get())) break;
            levels.pop_back();
            continue;
        }
        OwnedKey child;
        if (rc != ERROR_SUCCESS || depth + levels.size() > kDeepestKey ||
            RegOpenKeyExW(levels.back().key.Get(), name, REG_OPTION_OPEN_LINK,
                          kView | DELETE | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS, child.Out()) != ERROR_SUCCESS ||
            IsLink(child.Get()))
            break;
        std::wstring childPath = levels.back().path + L"\\" + name;
        Checked(childPath);
        levels.push_back({std::move(child), std::move(childPath)});
    }
    if (levels.empty()) return true;
    Trace("not deleted, a link or a refused key in it: " + Narrow(levels.back().path));
    return false;
}

// A tree that holds a link is not deleted at all; one that a link joins while it is deleted stops
// there, the link and what it points at untouched.
bool Win32Registry::DeleteTree(const std::string& path) {
    const std::wstring wpath = Wide(path);
    const std::vector<std::wstring> parts = PartsOf(wpath);
    if (parts.empty()) return false;  // never the root itself
    OwnedKey key = OpenWalking(parts, false, DELETE | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS);
    if (!key) return false;
    if (TreeHoldsLink(key.Get(), parts.size())) {
        Trace("not deleted, a link or a refused key beneath: " + path);
        return false;
    }
    return DeleteHeld(std::move(key), wpath, parts.size());
}

// Looked at part by part from the root: a link counts as there, and so does a key that may not be
// opened at all.
bool Win32Registry::Exists(const std::string& path) {
    const std::vector<std::wstring> parts = PartsOf(Wide(path));
    if (parts.empty()) return false;
    OwnedKey parent;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        OwnedKey key;
        const LONG rc = RegOpenKeyExW(i ? parent.Get() : root_, parts[i].c_str(), REG_OPTION_OPEN_LINK,
                                      kView | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS, key.Out());
        if (rc == ERROR_ACCESS_DENIED) return true;
        if (rc != ERROR_SUCCESS) return false;
        if (IsLink(key.Get())) return true;
        parent = std::move(key);
    }
    return true;
}

}  // namespace zv
