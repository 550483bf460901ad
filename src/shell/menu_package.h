// Windows 11's menu beside either installation: the handler and the package written into the
// installation's menu folder, the package registered on Windows 11 (for the user, or provisioned
// for every user of the machine) and removed with the installation. None of it ever changes what
// the user sees or the run's exit code: the classic verbs serve every Windows, and any trouble
// here goes to the trace (and to /log).
//
// The menu folder holds no program: the package names the installation's own copy, and the
// handler starts the copy the installation's classic verb starts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ports.h"
#include "shell/installation.h"

namespace zv {

inline constexpr std::uint32_t kFirstWindows11Build = 22000;
// How long a run waits for Windows' answer at its end, at most.
inline constexpr std::uint32_t kDeploymentWaitMilliseconds = 5000;

std::string DescribeDeploymentAnswer(const DeploymentAnswer& answer);

// The handlers an earlier run set aside in folder ("zelvanor-menu.dll.<n>.old": one the explorer
// still held), deleted where they are the program's own handler.
void RemoveHandlersSetAside(FileSystem& files, const std::string& folder);

// A file of Windows 11's menu that is the program's own, told by its name in its folder (the
// handler, a handler set aside, the package) and by its contents.
bool IsOwnMenuFileNamed(FileSystem& files, std::string_view name, const std::string& path);

// Whether these bytes are a package of the program's: a ZIP whose central directory names exactly
// the manifest, the logo, the block map, the content types and the signature that the build's
// package has. Another program's file at the package's name is never this.
bool IsMenuPackageBytes(std::string_view bytes);

// "Name_Version_Architecture_ResourceId_PublisherId" gives "Name_PublisherId"; empty for a name of
// another form.
std::string PackageFamilyName(std::string_view fullName);

// What the installation steps ask of it; an interface, so that a build without the menu (the
// 32-bit one) links none of it.
class MenuSteps {
public:
    virtual ~MenuSteps() = default;
    // After the installation is complete with this build's copy: what an earlier layout left
    // removed; on Windows 11, with a package carried, the files in the menu folder, each whole (an
    // older one replaced, one in use set aside), and the package registered again, so that a run
    // that ended before Windows answered is finished by the next installation or repair. False
    // when a file of it is not this build's (it could not be made or replaced): the installation
    // is then not complete, and the next run mends it. Windows' answer never makes it false.
    virtual bool Install(const Installation& installation) = 0;
    // With every removal of the installation's verbs: every package of its family removed on
    // Windows 11, whatever its version.
    virtual void Unregister(const Installation& installation) = 0;
    // With a silent removal: the menu folder's files and the folder (a file in use renamed aside
    // first, as the copy is), what an earlier layout left, and what this program set aside.
    virtual void DeleteFiles(const Installation& installation) = 0;
    // The answer of what was started, waited for at most kDeploymentWaitMilliseconds, in the
    // trace. A run calls it before it ends.
    virtual void Settle() = 0;
};

// A build that carries no menu (the 32-bit one, for a Windows 11 that has no 32-bit edition):
// nothing to write or register, while the menu's files another build left go with the
// installation as they would with that build's removal.
class NoMenuPackage final : public MenuPackage {
public:
    bool Carried() override { return false; }
    std::string FullName() override { return {}; }
    std::string WriteBeside(MenuFile, const std::string&) override { return {}; }
    bool IsCarried(MenuFile, const std::string&) override { return false; }
    std::uint32_t WindowsBuild() override { return 0; }
    void StartRegistration(const std::string&, const std::string&) override {}
    void StartRemoval(const std::string&) override {}
    void StartProvisioning(const std::string&, const std::string&, const std::string&) override {}
    void StartRemovalForEveryUser(const std::string&) override {}
    std::optional<DeploymentAnswer> Answer(std::uint32_t) override { return std::nullopt; }
};

class MenuPackageSteps final : public MenuSteps {
public:
    MenuPackageSteps(FileSystem& files, MenuPackage& package) : files_(files), package_(package) {}

    bool Install(const Installation& installation) override;
    void Unregister(const Installation& installation) override;
    void DeleteFiles(const Installation& installation) override;
    void Settle() override;

private:
    bool OnWindows11();
    enum class Placed { Done, Failed, Foreign };
    Placed Place(MenuFile file, const std::string& path, bool mayAskRestart);
    bool MakeFolder(const std::string& folder);
    // The former layout's files deleted where they are the program's; whether one of them lay
    // outside the menu folder (the package registered with that folder must go first).
    bool DeleteFormerLayout(const Installation& installation);
    void StartRemoval(const Installation& installation);

    FileSystem& files_;
    MenuPackage& package_;
    std::string started_;  // what the operation under way is, in the trace's words; empty for none
};

}  // namespace zv
