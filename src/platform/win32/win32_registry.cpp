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

private:
    HKEY key_;
};

}  // namespace

std::unique_ptr<RegistryKey> Win32Registry::Open(const std::string& path, bool create, KeyAccess access) {
    const std::wstring wpath = Wide(path);
    const REGSAM sam = access == KeyAccess::Full ? KEY_ALL_ACCESS : KEY_READ;
    HKEY key = nullptr;
    const LONG rc = create ? RegCreateKeyExW(root_, wpath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, sam, nullptr,
                                             &key, nullptr)
                           : RegOpenKeyExW(root_, wpath.c_str(), 0, sam, &key);
    if (rc != ERROR_SUCCESS) return nullptr;
    return std::make_unique<Win32Key>(key);
}

bool Win32Registry::DeleteTree(const std::string& path) {
    if (path.empty()) return false;  // never the root itself
    return RegDeleteTreeW(root_, Wide(path).c_str()) == ERROR_SUCCESS;
}

bool Win32Registry::Exists(const std::string& path) {
    HKEY key = nullptr;
    const LONG rc = RegOpenKeyExW(root_, Wide(path).c_str(), 0, KEY_QUERY_VALUE, &key);
    if (rc == ERROR_SUCCESS) RegCloseKey(key);
    return rc == ERROR_SUCCESS || rc == ERROR_ACCESS_DENIED;
}

}  // namespace zv
