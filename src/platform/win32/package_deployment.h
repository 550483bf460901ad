// Windows' deployment of a package for this user, through Windows.Management.Deployment's
// PackageManager, called raw (MinGW has no header for it): the interfaces' identifiers and method
// slots are Windows' published ones. Each operation runs on a thread of its own, so that a window
// never waits for it.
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
    // The HRESULT of the last operation; nothing when none was started or while it still runs.
    std::optional<std::int32_t> Answer(DWORD waitMilliseconds);

    struct Operation {
        bool removal = false;
        std::wstring first;   // the package's path, or its full name
        std::wstring folder;  // its external location
        HRESULT answer = E_PENDING;
    };

private:
    void Start(Operation operation);

    Operation operation_;
    HANDLE thread_ = nullptr;
};

}  // namespace zv
