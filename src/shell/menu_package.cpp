#include "shell/menu_package.h"

#include <vector>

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

std::string PackageFamilyName(std::string_view fullName) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t end = fullName.find('_', start);
        fields.push_back(fullName.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (fields.size() != 5 || fields[0].empty() || fields[4].empty()) return {};
    return std::string(fields[0]) + "_" + std::string(fields[4]);
}

bool MenuPackageSteps::OnWindows11() {
    const std::uint32_t build = package_.WindowsBuild();
    if (build >= kFirstWindows11Build) return true;
    Trace("Windows 11's menu: not Windows 11 (build " + Decimal(build) + "), the classic entry alone");
    return false;
}

bool MenuPackageSteps::InPlace(const std::string& folder, InstallScope scope) {
    if (!package_.Carried()) return true;
    if (scope == InstallScope::Machine &&
        ExamineCopy(files_, JoinedUnchanged(folder, kProgramFileName)) != CopyState::Same)
        return false;
    for (MenuFile file : {MenuFile::Handler, MenuFile::Package})
        if (!package_.IsCarried(file, JoinedUnchanged(folder, NameOf(file)))) return false;
    return true;
}

bool MenuPackageSteps::Place(MenuFile file, const std::string& path, bool machine) {
    if (package_.IsCarried(file, path)) return true;
    const std::string fresh = package_.WriteBeside(file, path);
    if (fresh.empty()) return false;
    // Only a file of the program's own name in its own folder is replaced, as the copy is: a handler
    // the explorer holds open is renamed aside, and goes once the explorer lets it go.
    if (files_.FileExists(path)) return ReplaceFileWith(files_, fresh, path, machine);
    if (!files_.AnyEntryExists(path) && files_.RenameEntry(fresh, path)) return true;
    files_.DeleteFileAt(fresh);
    return false;
}

// The machine's menu folder's copy of the program, kept as the Windows folder's is: only a
// ZelVanor copy older than this build, or damaged, is replaced.
bool MenuPackageSteps::PlaceProgram(const std::string& path) {
    const CopyState found = ExamineCopy(files_, path);
    if (found == CopyState::Same) return true;
    if (found == CopyState::Missing) return files_.CopyOwnProgramTo(path) && files_.IsProgramCopy(path);
    return NeedsReplacing(found) && ReplaceCopy(files_, path, true);
}

bool MenuPackageSteps::MakeFolder(const std::string& folder) {
    if (!files_.AnyEntryExists(folder)) files_.CreateOneDirectory(folder);
    return files_.AnyEntryExists(folder) && !files_.FileExists(folder);
}

void MenuPackageSteps::Install(const std::string& folder, InstallScope scope) {
    if (!package_.Carried()) return;
    const bool machine = scope == InstallScope::Machine;
    if (machine && !MakeFolder(folder)) return Trace("Windows 11's menu: no folder can be made at " + folder);
    DeleteHandlersSetAside(files_, folder);
    if (machine && !PlaceProgram(JoinedUnchanged(folder, kProgramFileName)))
        return Trace("Windows 11's menu: cannot be written: " + JoinedUnchanged(folder, kProgramFileName));
    for (MenuFile file : {MenuFile::Handler, MenuFile::Package}) {
        const std::string path = JoinedUnchanged(folder, NameOf(file));
        if (!Place(file, path, machine)) return Trace("Windows 11's menu: cannot be written: " + path);
    }
    Trace("Windows 11's menu: the handler and the package written in " + folder);
    if (!OnWindows11()) return;
    Settle();
    const std::string package = JoinedUnchanged(folder, kMenuPackageFileName);
    if (machine) {
        package_.StartProvisioning(package, folder, PackageFamilyName(package_.FullName()));
        started_ = "the package for every user";
        return;
    }
    package_.StartRegistration(package, folder);
    started_ = "the package";
}

void MenuPackageSteps::Unregister(InstallScope scope) {
    if (!package_.Carried() || !OnWindows11()) return;
    Settle();
    const std::string fullName = package_.FullName();
    if (scope == InstallScope::Machine) {
        package_.StartRemovalForEveryUser(fullName, PackageFamilyName(fullName));
        started_ = "the package's removal for every user";
        return;
    }
    package_.StartRemoval(fullName);
    started_ = "the package's removal";
}

void MenuPackageSteps::DeleteFiles(const std::string& folder, const std::string& asideFolder, InstallScope scope) {
    const bool machine = scope == InstallScope::Machine;
    const std::string program = JoinedUnchanged(folder, kProgramFileName);
    if (machine && files_.FileExists(program) && files_.ZelVanorVersion(program))
        DeleteCopy(files_, program, asideFolder, true);
    // A removal by an older build leaves a newer build's files: their names are the same.
    for (MenuFile file : {MenuFile::Handler, MenuFile::Package}) {
        const std::string path = JoinedUnchanged(folder, NameOf(file));
        if (files_.FileExists(path)) DeleteCopy(files_, path, asideFolder, machine);
    }
    DeleteHandlersSetAside(files_, folder);
    if (!machine || !files_.AnyEntryExists(folder)) return;
    RemoveCopiesSetAside(files_, folder);
    if (files_.RemoveEmptyFolder(folder)) return;
    // What is left is a file Windows deletes at the restart (a copy or a handler still in use): the
    // folder goes after them.
    for (const std::string& name : files_.FileNamesIn(folder, ""))
        if (!IsSetAsideName(name) && !IsSetAsideName(name, kMenuHandlerFileName))
            return Trace("folder kept, something else is in it: " + folder);
    files_.DeleteAtRestart(folder);
}

void MenuPackageSteps::Settle() {
    if (started_.empty()) return;
    const std::string what = "Windows 11's menu, " + started_ + ": ";
    started_.clear();
    const std::optional<std::int32_t> answer = package_.Answer(kDeploymentWaitMilliseconds);
    if (!answer) return Trace(what + "no answer within " + Decimal(kDeploymentWaitMilliseconds / 1000) + " s");
    Trace(what + DescribeDeploymentAnswer(*answer));
}

}  // namespace zv
