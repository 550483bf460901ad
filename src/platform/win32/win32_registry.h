#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "platform/registry_backend.h"
#include "platform/win32/owned_handle.h"

namespace zv {

// The registry backend on a real root key (or an opened key taken as one). Every key on a path is
// opened from its parent's handle without following a link, and checked to be none, so that what is
// written through or deleted is the key that was checked: a link made meanwhile leads nowhere.
class Win32Registry : public RegistryBackend {
public:
    // afterEachKey: told the path of each key once it is opened and checked, before anything is done
    // through it (the tests change the registry there, as another program might).
    using KeyChecked = void (*)(const std::wstring& path);
    explicit Win32Registry(HKEY root, KeyChecked afterEachKey = nullptr) : root_(root), afterEachKey_(afterEachKey) {}
    ~Win32Registry() override { OperationEnded(); }
    Win32Registry(const Win32Registry&) = delete;
    Win32Registry& operator=(const Win32Registry&) = delete;

    std::unique_ptr<RegistryKey> Open(const std::string& path, bool create, KeyAccess access) override;
    bool DeleteTree(const std::string& path) override;
    bool Exists(const std::string& path) override;
    void OperationEnded() override;

private:
    OwnedKey OpenForReading(const std::vector<std::wstring>& parts);
    // The key at these parts, each opened (or, with create, made where absent) from its parent;
    // none when one is a link or refuses the access.
    OwnedKey OpenWalking(const std::vector<std::wstring>& parts, bool create, REGSAM last);
    // The key held and everything beneath it, each key opened from its parent's handle; a link met
    // on the way stops it.
    bool DeleteHeld(OwnedKey top, const std::wstring& path, std::size_t depth);
    void Checked(const std::wstring& path) const {
        if (afterEachKey_) afterEachKey_(path);
    }

    HKEY root_;
    KeyChecked afterEachKey_;
    // Reading, the keys above those opened in this operation, by their path in lower case: each was
    // checked not to be a link when it was opened, and the keys below it are opened from its
    // handle, so that a key seen once in an operation is not looked at again (and a name turned
    // into a link meanwhile leads nowhere: the handle holds the key that was checked).
    std::map<std::wstring, OwnedKey> checkedAbove_;
};

}  // namespace zv
