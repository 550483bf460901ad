#include "shell/menu_package.h"

#include "platform/ascii.h"
#include "platform/trace.h"
#include "shell/installation.h"
#include "shell/installed_copy.h"

namespace zv {
namespace {

std::string Hex(std::int32_t value) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text = "0x";
    for (int shift = 28; shift >= 0; shift -= 4) text += digits[(static_cast<std::uint32_t>(value) >> shift) & 15];
    return text;
}

std::string_view NameOf(MenuFile file) {
    return file == MenuFile::Handler ? kMenuHandlerFileName : kMenuPackageFileName;
}

// What an earlier run set aside in the program's own folder: a handler the explorer still held.
void DeleteHandlersSetAside(FileSystem& files, const std::string& folder) {
    for (const std::string& name : files.FileNamesIn(folder, std::string(kMenuHandlerFileName) + "."))
        if (IsSetAsideName(name, kMenuHandlerFileName)) files.DeleteFileAt(JoinedUnchanged(folder, name));
}

}  // namespace

std::string DescribeDeploymentAnswer(std::int32_t answer) {
    switch (answer) {
        case deployment::Done: return "done";
        case deployment::AlreadyRegistered: return "this version was already registered";
        case deployment::NotFound: return "not registered";
        case deployment::Untrusted: return "refused: the certificate is not trusted on this PC (" + Hex(answer) + ")";
        case deployment::BlockedByPolicy:
            return "refused: a policy blocks packages from outside the Store (" + Hex(answer) + ")";
        case deployment::InvalidPackage: return "refused: the package is not valid (" + Hex(answer) + ")";
        case deployment::NoDeployment: return "refused: this system deploys no package (" + Hex(answer) + ")";
        default: return "refused (" + Hex(answer) + ")";
    }
}

bool MenuPackageSteps::OnWindows11() {
    const std::uint32_t build = package_.WindowsBuild();
    if (build >= kFirstWindows11Build) return true;
    Trace("Windows 11's menu: not Windows 11 (build " + Decimal(build) + "), the classic entry alone");
    return false;
}

bool MenuPackageSteps::InPlace(const std::string& folder) {
    if (!package_.Carried()) return true;
    for (MenuFile file : {MenuFile::Handler, MenuFile::Package})
        if (!package_.IsCarried(file, JoinedUnchanged(folder, NameOf(file)))) return false;
    return true;
}

bool MenuPackageSteps::Place(MenuFile file, const std::string& path) {
    if (package_.IsCarried(file, path)) return true;
    const std::string fresh = package_.WriteBeside(file, path);
    if (fresh.empty()) return false;
    // Only a file of the program's own name in its own folder is replaced, as the copy is: a handler
    // the explorer holds open is renamed aside, and goes once the explorer lets it go.
    if (files_.FileExists(path)) return ReplaceFileWith(files_, fresh, path, false);
    if (!files_.AnyEntryExists(path) && files_.RenameEntry(fresh, path)) return true;
    files_.DeleteFileAt(fresh);
    return false;
}

void MenuPackageSteps::Install(const std::string& folder) {
    if (!package_.Carried()) return;
    DeleteHandlersSetAside(files_, folder);
    for (MenuFile file : {MenuFile::Handler, MenuFile::Package}) {
        const std::string path = JoinedUnchanged(folder, NameOf(file));
        if (!Place(file, path)) return Trace("Windows 11's menu: cannot be written: " + path);
    }
    Trace("Windows 11's menu: the handler and the package written in " + folder);
    if (!OnWindows11()) return;
    Settle();
    package_.StartRegistration(JoinedUnchanged(folder, kMenuPackageFileName), folder);
    started_ = true;
    removal_ = false;
}

void MenuPackageSteps::Unregister() {
    if (!package_.Carried() || !OnWindows11()) return;
    Settle();
    package_.StartRemoval(package_.FullName());
    started_ = true;
    removal_ = true;
}

void MenuPackageSteps::DeleteFiles(const std::string& folder, const std::string& asideFolder) {
    // A removal by an older build leaves a newer build's files: their names are the same.
    for (MenuFile file : {MenuFile::Handler, MenuFile::Package}) {
        const std::string path = JoinedUnchanged(folder, NameOf(file));
        if (files_.FileExists(path)) DeleteCopy(files_, path, asideFolder, false);
    }
    DeleteHandlersSetAside(files_, folder);
}

void MenuPackageSteps::Settle() {
    if (!started_) return;
    started_ = false;
    const std::string what =
        removal_ ? "Windows 11's menu, the package's removal: " : "Windows 11's menu, the package: ";
    const std::optional<std::int32_t> answer = package_.Answer(kDeploymentWaitMilliseconds);
    if (!answer) return Trace(what + "no answer within " + Decimal(kDeploymentWaitMilliseconds / 1000) + " s");
    Trace(what + DescribeDeploymentAnswer(*answer));
}

}  // namespace zv
