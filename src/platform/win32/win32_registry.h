#pragma once

#include <windows.h>

#include "platform/registry_backend.h"

namespace zv {

// The registry backend on a real root key, HKEY_CLASSES_ROOT for the program.
class Win32Registry : public RegistryBackend {
public:
    explicit Win32Registry(HKEY root = HKEY_CLASSES_ROOT) : root_(root) {}
    std::unique_ptr<RegistryKey> Open(const std::string& path, bool create, KeyAccess access) override;
    bool DeleteTree(const std::string& path) override;
    bool Exists(const std::string& path) override;

private:
    HKEY root_;
};

}  // namespace zv
