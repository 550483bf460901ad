#include "platform/win32/win32_registry.h"

#include <vector>

#include "platform/win32/wide.h"

namespace zv {
namespace {

class Win32Key : public RegistryKey {
public:
    explicit Win32Key(HKEY key) : key_(key) {}
    ~Win32Key() override { RegCloseKey(key_); }

    ReadStatus Read(const std::string& name, RegistryValue& out) override {
        const std::wstring wname = Wide(name);
        std::vector<BYTE> data(256);
        for (;;) {
            DWORD type = 0;
            DWORD size = static_cast<DWORD>(data.size());
            const LONG rc = RegQueryValueExW(key_, wname.c_str(), nullptr, &type, data.data(), &size);
            if (rc == ERROR_FILE_NOT_FOUND) return ReadStatus::Absent;
            if (rc == ERROR_MORE_DATA) {
                data.resize(size + 2);
                continue;
            }
            if (rc != ERROR_SUCCESS) return ReadStatus::Failed;
            out.type = type;
            out.bytes.assign(reinterpret_cast<const char*>(data.data()), size);
            return ReadStatus::Found;
        }
    }

    bool Write(const std::string& name, const RegistryValue& value) override {
        const std::wstring wname = Wide(name);
        return RegSetValueExW(key_, wname.c_str(), 0, value.type, reinterpret_cast<const BYTE*>(value.bytes.data()),
                              static_cast<DWORD>(value.bytes.size())) == ERROR_SUCCESS;
    }

    std::optional<KeyContent> Content() override {
        DWORD subKeys = 0, values = 0;
        if (RegQueryInfoKeyW(key_, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr, nullptr,
                             nullptr, nullptr) != ERROR_SUCCESS)
            return std::nullopt;
        return KeyContent{subKeys, values};
    }

private:
    HKEY key_;
};

// A link key carries its target in this value; opened with REG_OPTION_OPEN_LINK, the key itself
// and not its target is what we look at.
bool IsLink(HKEY key) {
    return RegQueryValueExW(key, L"SymbolicLinkValue", nullptr, nullptr, nullptr, nullptr) != ERROR_FILE_NOT_FOUND;
}

bool IsLinkAt(HKEY root, const std::wstring& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), REG_OPTION_OPEN_LINK, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
    const bool link = IsLink(key);
    RegCloseKey(key);
    return link;
}

// The key itself or any key above it.
bool LinkOnPath(HKEY root, const std::wstring& path) {
    for (std::size_t end = path.find(L'\\'); ; end = path.find(L'\\', end + 1)) {
        if (IsLinkAt(root, path.substr(0, end))) return true;
        if (end == std::wstring::npos) return false;
    }
}

// Windows makes keys at most 512 levels deep; a deeper one (only Wine makes them) counts as refused.
constexpr std::size_t kDeepestKey = 512;

// Any key below this one, which stands depth levels below the root; a key that cannot be looked
// into, or one deeper than Windows allows, counts as a link. Walked without recursion: a tree can
// be deeper than the stack.
bool TreeHoldsLink(HKEY top, std::size_t depth) {
    struct Level {
        HKEY key;
        DWORD next;
    };
    std::vector<Level> levels{{top, 0}};
    bool link = false;
    while (!levels.empty() && !link) {
        wchar_t name[256];
        DWORD length = 256;
        const HKEY key = levels.back().key;
        const LONG rc = RegEnumKeyExW(key, levels.back().next++, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (rc == ERROR_NO_MORE_ITEMS) {
            if (levels.size() > 1) RegCloseKey(key);
            levels.pop_back();
            continue;
        }
        HKEY child = nullptr;
        if (rc != ERROR_SUCCESS || depth + levels.size() > kDeepestKey ||
            RegOpenKeyExW(key, name, REG_OPTION_OPEN_LINK, KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS, &child) !=
                ERROR_SUCCESS) {
            link = true;
        } else if (IsLink(child)) {
            RegCloseKey(child);
            link = true;
        } else {
            levels.push_back({child, 0});
        }
    }
    for (std::size_t i = 1; i < levels.size(); ++i) RegCloseKey(levels[i].key);
    return link;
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

HKEY Win32Registry::OpenForReading(const std::vector<std::wstring>& parts) {
    // above[i]: the path of the first i + 1 parts, in lower case.
    std::vector<std::wstring> above{Lower(parts[0])};
    for (std::size_t i = 1; i < parts.size(); ++i) above.push_back(above.back() + L'\\' + Lower(parts[i]));
    // From the deepest key above this one that the operation has already checked.
    HKEY parent = root_;
    std::size_t next = 0;
    for (std::size_t i = parts.size() - 1; i-- > 0;) {
        if (const auto found = checkedAbove_.find(above[i]); found != checkedAbove_.end()) {
            parent = found->second;
            next = i + 1;
            break;
        }
    }
    for (std::size_t i = next; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        HKEY key = nullptr;
        if (RegOpenKeyExW(parent, parts[i].c_str(), REG_OPTION_OPEN_LINK,
                          last ? KEY_READ : KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS, &key) != ERROR_SUCCESS)
            return nullptr;
        if (IsLink(key)) {
            RegCloseKey(key);
            return nullptr;
        }
        if (last) return key;
        checkedAbove_.emplace(above[i], key);
        parent = key;
    }
    return nullptr;
}

void Win32Registry::OperationEnded() {
    for (const auto& [path, key] : checkedAbove_) RegCloseKey(key);
    checkedAbove_.clear();
}

std::unique_ptr<RegistryKey> Win32Registry::Open(const std::string& path, bool create, KeyAccess access) {
    const std::wstring wpath = Wide(path);
    if (const std::vector<std::wstring> parts = PartsOf(wpath); !create && access == KeyAccess::Read && !parts.empty()) {
        HKEY key = OpenForReading(parts);
        return key ? std::make_unique<Win32Key>(key) : nullptr;
    }
    if (LinkOnPath(root_, wpath)) return nullptr;
    const REGSAM sam = access == KeyAccess::Full ? KEY_ALL_ACCESS : KEY_READ;
    HKEY key = nullptr;
    const LONG rc = create ? RegCreateKeyExW(root_, wpath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, sam, nullptr,
                                             &key, nullptr)
                           : RegOpenKeyExW(root_, wpath.c_str(), REG_OPTION_OPEN_LINK, sam, &key);
    if (rc != ERROR_SUCCESS) return nullptr;
    return std::make_unique<Win32Key>(key);
}

bool Win32Registry::DeleteTree(const std::string& path) {
    if (path.empty()) return false;  // never the root itself
    const std::wstring wpath = Wide(path);
    if (LinkOnPath(root_, wpath)) return false;
    HKEY key = nullptr;
    if (RegOpenKeyExW(root_, wpath.c_str(), REG_OPTION_OPEN_LINK, KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS, &key) !=
        ERROR_SUCCESS)
        return false;
    std::size_t depth = 1;
    for (wchar_t c : wpath) depth += c == L'\\';
    const bool holdsLink = TreeHoldsLink(key, depth);
    RegCloseKey(key);
    return !holdsLink && RegDeleteTreeW(root_, wpath.c_str()) == ERROR_SUCCESS;
}

bool Win32Registry::Exists(const std::string& path) {
    const std::wstring wpath = Wide(path);
    if (LinkOnPath(root_, wpath)) return true;
    HKEY key = nullptr;
    const LONG rc = RegOpenKeyExW(root_, wpath.c_str(), REG_OPTION_OPEN_LINK, KEY_QUERY_VALUE, &key);
    if (rc == ERROR_SUCCESS) RegCloseKey(key);
    return rc == ERROR_SUCCESS || rc == ERROR_ACCESS_DENIED;
}

}  // namespace zv
