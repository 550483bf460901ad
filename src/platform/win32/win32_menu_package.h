// Windows 11's menu on Win32: the handler and the package from the program's own resources (the
// 64-bit build carries them when its build made a package), Windows' build from the registry, and
// the package's deployment.
#pragma once

#include "platform/ports.h"
#include "platform/win32/package_deployment.h"

namespace zv {

// Windows' answer in the program's words: each HRESULT named by its constant in Windows' headers.
DeploymentAnswer ClassifyDeploymentAnswer(HRESULT answer);

class Win32MenuPackage : public MenuPackage {
public:
    bool Carried() override;
    std::string FullName() override;
    std::string WriteBeside(MenuFile file, const std::string& target) override;
    bool IsCarried(MenuFile file, const std::string& path) override;
    std::uint32_t WindowsBuild() override;
    void StartRegistration(const std::string& packagePath, const std::string& folder) override;
    void StartRemoval(const std::string& familyName) override;
    void StartProvisioning(const std::string& packagePath, const std::string& folder,
                           const std::string& familyName) override;
    void StartRemovalForEveryUser(const std::string& familyName) override;
    std::optional<DeploymentAnswer> Answer(std::uint32_t waitMilliseconds) override;

private:
    PackageDeployment deployment_;
};

}  // namespace zv
