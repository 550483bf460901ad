// Windows 11's menu beside either installation: the handler and the package written into the
// installation's menu folder, the package registered on Windows 11 (for the user, or provisioned
// for every user of the machine) and removed with the installation. None of it ever changes what
// the user sees or the run's exit code: the classic verbs serve every Windows, and any trouble
// here goes to the trace (and to /log).
//
// The user's menu folder is the user's installation's own. The machine's copy lives in the Windows
// folder, which a package may not take as its content; its menu folder is one of the program's
// under Program Files, with a copy of the program for the package's executable and the handler.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ports.h"
#include "shell/installation.h"

namespace zv {

inline constexpr std::string_view kMenuHandlerFileName = "zelvanor-menu.dll";
inline constexpr std::string_view kMenuPackageFileName = "ZelVanor.msix";
inline constexpr std::uint32_t kFirstWindows11Build = 22000;
// How long a run waits for Windows' answer at its end, at most.
inline constexpr std::uint32_t kDeploymentWaitMilliseconds = 5000;

// Windows' answers a run may meet, in the trace's words.
namespace deployment {
inline constexpr std::int32_t Done = 0;
inline constexpr std::int32_t AlreadyRegistered = static_cast<std::int32_t>(0x80073CF9);  // this version already
inline constexpr std::int32_t NotFound = static_cast<std::int32_t>(0x80073CF1);           // nothing of that name
inline constexpr std::int32_t Untrusted = static_cast<std::int32_t>(0x800B0109);          // the certificate's root
inline constexpr std::int32_t BlockedByPolicy = static_cast<std::int32_t>(0x80073CFF);    // sideloading off
inline constexpr std::int32_t InvalidPackage = static_cast<std::int32_t>(0x80073CF6);
inline constexpr std::int32_t NoDeployment = static_cast<std::int32_t>(0x80040154);  // REGDB_E_CLASSNOTREG
}  // namespace deployment
std::string DescribeDeploymentAnswer(std::int32_t answer);

// "Name_Version_Architecture_ResourceId_PublisherId" gives "Name_PublisherId"; empty for a name of
// another form.
std::string PackageFamilyName(std::string_view fullName);

// What the installation steps ask of it; an interface, so that a build without the menu (the
// 32-bit one) links none of it.
class MenuSteps {
public:
    virtual ~MenuSteps() = default;
    // After the installation is complete with this build's copy: its files in folder, each whole
    // (an older one replaced; one in use set aside), and on Windows 11 the package registered.
    virtual void Install(const std::string& folder, InstallScope scope) = 0;
    // Whether every carried file stands in the folder as this build carries it (true when the
    // build carries none).
    virtual bool InPlace(const std::string& folder, InstallScope scope) = 0;
    // With every removal of the installation: the package removed on Windows 11.
    virtual void Unregister(InstallScope scope) = 0;
    // With a silent removal: the files deleted (one in use renamed into asideFolder first, as the
    // copy is), and any this program set aside earlier; the machine's folder too once empty.
    virtual void DeleteFiles(const std::string& folder, const std::string& asideFolder, InstallScope scope) = 0;
    // The answer of what was started, waited for at most kDeploymentWaitMilliseconds, in the
    // trace. A run calls it before it ends.
    virtual void Settle() = 0;
};

class MenuPackageSteps final : public MenuSteps {
public:
    MenuPackageSteps(FileSystem& files, MenuPackage& package) : files_(files), package_(package) {}

    void Install(const std::string& folder, InstallScope scope) override;
    bool InPlace(const std::string& folder, InstallScope scope) override;
    void Unregister(InstallScope scope) override;
    void DeleteFiles(const std::string& folder, const std::string& asideFolder, InstallScope scope) override;
    void Settle() override;

private:
    bool OnWindows11();
    bool Place(MenuFile file, const std::string& path, bool machine);
    bool PlaceProgram(const std::string& path);
    bool MakeFolder(const std::string& folder);

    FileSystem& files_;
    MenuPackage& package_;
    std::string started_;  // what the operation under way is, in the trace's words; empty for none
};

}  // namespace zv
