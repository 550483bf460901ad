// Windows' deployment of a package for this user or for every user of the machine, through
// Windows.Management.Deployment's PackageManager, called raw (MinGW has no header for it): the interfaces' identifiers
// and method slots are Windows' published ones. Each operation runs on a thread of its own, so that a window never
// waits for it; the operations run in the order started, each after the one before, and each thread owns what it
// reads and writes, so that a run that ends first frees nothing a thread still uses.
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

    // The package at packagePath, with folder as its external location (a sparse package); a
    // changed package under a full name already registered replaces it (family: the package's).
    void StartAdding(const std::wstring& packagePath, const std::wstring& folder, const std::wstring& family);
    // Every package of the family registered for this user, whatever its version.
    void StartRemoving(const std::wstring& family);
    // For every user: staged, then provisioned; or deprovisioned, then every package of the family
    // removed for them all.
    void StartProvisioning(const std::wstring& packagePath, const std::wstring& folder, const std::wstring& family);
    void StartRemovingForEveryUser(const std::wstring& family);
    // The HRESULT of the last operation; nothing when none was started or while it still runs.
    // S_FALSE: added, its registration deferred until the package's programs close.
    std::optional<std::int32_t> Answer(DWORD waitMilliseconds);

    enum class Kind { Add, Remove, Provision, RemoveForEveryUser };
    // Shared by the caller and the operation's thread; the last of them to let go frees it.
    struct Operation {
        Kind kind = Kind::Add;
        std::wstring package;  // the package's path
        std::wstring folder;   // its external location
        std::wstring family;   // its family name
        HANDLE previous = nullptr;  // the thread of the operation before, waited for first
        volatile LONG answer = E_PENDING;
        volatile LONG holders = 2;
    };

private:
    void Start(Operation* operation);
    void Let();

    Operation* operation_ = nullptr;
    HANDLE thread_ = nullptr;
};

}  // namespace zv
