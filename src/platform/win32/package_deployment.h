// Windows' deployment of a package for this user or for every user of the machine, through
// Windows.Management.Deployment's PackageManager, called raw (MinGW has no header for it): the interfaces' identifiers
// and method slots are Windows' published ones. Each operation runs on a thread of its own, so that a window never
// waits for it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace zv {

class PackageDeployment {
public:
    PackageDeployment() = default;
    ~PackageDeployment();
    PackageDeployment(const PackageDeployment&) = delete;
    PackageDeployment& operator=(const PackageDeployment&) = delete;

    // The package at packagePath, with folder as its external location (a sparse package).
    void StartAdding(const std::wstring& packagePath, const std::wstring& folder);
    void StartRemoving(const std::wstring& fullName);
    // For every user: staged, then provisioned; or deprovisioned, then removed for them all.
    void StartProvisioning(const std::wstring& packagePath, const std::wstring& folder, const std::wstring& family);
    void StartRemovingForEveryUser(const std::wstring& fullName, const std::wstring& family);
    // The HRESULT of the last operation; nothing when none was started or while it still runs.
    std::optional<std::int32_t> Answer(DWORD waitMilliseconds);

    enum class Kind { Add, Remove, Provision, RemoveForEveryUser };
    struct Operation {
        Kind kind = Kind::Add;
        std::wstring package;  // the package's path, or its full name
        std::wstring folder;   // its external location
        std::wstring family;   // its family name, for every user's
        HRESULT answer = E_PENDING;
    };

private:
    void Start(Operation operation);

    Operation operation_;
    HANDLE thread_ = nullptr;
};

}  // namespace zv
