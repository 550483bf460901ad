#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "platform/registry_backend.h"
#include "platform/win32/owned_handle.h"

namespace zv {

// The registry backend on a real root key (or an opened key taken as one).
class Win32Registry : public RegistryBackend {
public:
    explicit Win32Registry(HKEY root) : root_(root) {}
    ~Win32Registry() override { OperationEnded(); }
    Win32Registry(const Win32Registry&) = delete;
    Win32Registry& operator=(const Win32Registry&) = delete;

    std::unique_ptr<RegistryKey> Open(const std::string& path, bool create, KeyAccess access) override;
    bool DeleteTree(const std::string& path) override;
    bool Exists(const std::string& path) override;
    void OperationEnded() override;

private:
    OwnedKey OpenForReading(const std::vector<std::wstring>& parts);

    HKEY root_;
    // Reading, the keys above those opened in this operation, by their path in lower case: each was
    // checked not to be a link when it was opened, and the keys below it are opened from its
    // handle, so that a key seen once in an operation is not looked at again (and a name turned
    // into a link meanwhile leads nowhere: the handle holds the key that was checked).
    std::map<std::wstring, OwnedKey> checkedAbove_;
};

}  // namespace zv
