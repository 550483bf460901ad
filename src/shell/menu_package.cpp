/*
 * Places the handler and the package of Windows 11's menu in an installation's menu folder, has
 * Windows register or remove the package, and deletes the files again. Files are replaced or
 * deleted only after their contents show them to be the program's own. Windows' work is started by
 * one call and answered later: started_ holds its description until Settle waits for the answer
 * and traces it, and Install and StartRemoval settle what is pending before they start something
 * new.
 */
#include "shell/menu_package.h"

#include <vector>

#include "platform/ascii.h"
#include "platform/trace.h"
#include "shell/installation.h"
#include "shell/installed_copy.h"

namespace zv {
namespace {

// Eight digits, the highest first. The cast to unsigned makes a negative code print as its bit
// pattern: -2147024891 gives "0x80070005".
std::string Hex(std::int32_t value) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text = "0x";
    for (int shift = 28; shift >= 0; shift -= 4) text += digits[(static_cast<std::uint32_t>(value) >> shift) & 15];
    return text;
}

std::string_view NameOf(MenuFile file) {
    return file == MenuFile::Handler ? kMenuHandlerFileName : kMenuPackageFileName;
}

bool IsOwnMenuFile(FileSystem& files, MenuFile file, const std::string& path) {
    return file == MenuFile::Handler ? files.IsMenuHandlerFile(path) : files.IsMenuPackageFile(path);
}

}  // namespace

// Name and contents must both fit. A set-aside name counts for the handler only; the package is
// known by its plain name alone.
bool IsOwnMenuFileNamed(FileSystem& files, std::string_view name, const std::string& path) {
    if (EqualIgnoringAsciiCase(name, kMenuHandlerFileName) || IsSetAsideName(name, kMenuHandlerFileName))
        return IsOwnMenuFile(files, MenuFile::Handler, path);
    return EqualIgnoringAsciiCase(name, kMenuPackageFileName) && IsOwnMenuFile(files, MenuFile::Package, path);
}

void RemoveHandlersSetAside(FileSystem& files, const std::string& folder) {
    if (folder.empty()) return;
    // The prefix only narrows the listing: "zelvanor-menu.dll.txt" passes it too, so the exact
    // form of the name and the file's contents are checked before anything is deleted.
    for (const std::string& name : files.FileNamesIn(folder, std::string(kMenuHandlerFileName) + ".")) {
        const std::string path = JoinedUnchanged(folder, name);
        if (IsSetAsideName(name, kMenuHandlerFileName) && files.IsMenuHandlerFile(path)) DeleteOwnFile(files, path);
    }
}

std::string DescribeDeploymentAnswer(const DeploymentAnswer& answer) {
    // Appended to refusals and failures only; done, deferred and not registered are told without a
    // code.
    const std::string code = " (" + Hex(answer.code) + ")";
    switch (answer.outcome) {
        case DeploymentOutcome::Done: return "done";
        case DeploymentOutcome::Deferred: return "registered once ZelVanor's windows and the explorer's menu close";
        case DeploymentOutcome::NotFound: return "not registered";
        case DeploymentOutcome::AlreadyExists: return "refused: a package of that name is already there" + code;
        case DeploymentOutcome::Untrusted: return "refused: the certificate is not trusted on this PC" + code;
        case DeploymentOutcome::SideloadingBlocked:
            return "refused: a policy blocks packages from outside the Store" + code;
        case DeploymentOutcome::DeploymentBlocked: return "refused: a policy blocks this deployment" + code;
        case DeploymentOutcome::InvalidPackage: return "refused: the package is not valid" + code;
        case DeploymentOutcome::PublisherNotSubject:
            return "refused: the package's publisher is not its certificate's subject" + code;
        case DeploymentOutcome::InUse: return "refused: the package is in use" + code;
        case DeploymentOutcome::Downgrade: return "refused: a later version is registered" + code;
        case DeploymentOutcome::InstallFailed: return "failed" + code;
        case DeploymentOutcome::RegistrationFailed: return "failed: the registration" + code;
        case DeploymentOutcome::NoDeployment: return "refused: this system deploys no package" + code;
        case DeploymentOutcome::Other: break;
    }
    return "refused" + code;
}

namespace {

// Reads size bytes (at most 4) with the lowest first, so the loop starts at the last one: 34 12
// gives 0x1234. The cast keeps a byte above 127 from being sign-extended over the higher bits. The
// caller makes sure that the bytes are within the view.
std::uint32_t Little(std::string_view bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

}  // namespace

// Finds the ZIP's end record, follows it to the central directory and walks the entries there.
// Only the names are compared; no entry is unpacked.
bool IsMenuPackageBytes(std::string_view bytes) {
    static constexpr std::string_view kEnd = "PK\x05\x06";
    static constexpr std::string_view kEntry = "PK\x01\x02";
    static constexpr std::string_view kNames[] = {"AppxManifest.xml", "logo.png", "AppxBlockMap.xml",
                                                  "[Content_Types].xml", "AppxSignature.p7x"};
    if (bytes.size() < 22 || bytes.substr(0, 4) != "PK\x03\x04") return false;
    // The end of the central directory, within its comment's longest reach from the end.
    const std::size_t end = bytes.rfind(kEnd);
    // 22 bytes are the end record without its comment, and 65535 is the longest comment its 16-bit
    // length can state. This check also keeps the reads at end + 10 and end + 16 inside the bytes.
    if (end == std::string_view::npos || end + 22 > bytes.size() || bytes.size() - end > 22 + 65535) return false;
    const std::uint32_t count = Little(bytes, end + 10, 2);
    std::size_t at = Little(bytes, end + 16, 4);
    if (count != std::size(kNames)) return false;
    bool seen[std::size(kNames)] = {};
    for (std::uint32_t i = 0; i < count; ++i) {
        // An entry's fixed part is 46 bytes and has to end before the end record, or the length
        // fields read below could lie outside the directory.
        if (at + 46 > end || bytes.substr(at, 4) != kEntry) return false;
        const std::size_t nameLength = Little(bytes, at + 28, 2);
        // Name, extra field and comment follow the fixed part: "logo.png" with neither of the
        // others takes 46 + 8 = 54 bytes.
        const std::size_t next = at + 46 + nameLength + Little(bytes, at + 30, 2) + Little(bytes, at + 32, 2);
        if (next > end) return false;
        const std::string_view name = bytes.substr(at + 46, nameLength);
        bool known = false;
        for (std::size_t n = 0; n < std::size(kNames); ++n)
            if (name == kNames[n] && !seen[n]) known = seen[n] = true;
        // An unknown name and a repeated one both end here. As the count equals the number of
        // names, getting through the loop means that each name was there exactly once.
        if (!known) return false;
        at = next;
    }
    return true;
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

// Both callers ask Carried() first, so a build without the package does not write this trace line.
bool MenuPackageSteps::OnWindows11() {
    const std::uint32_t build = package_.WindowsBuild();
    if (build >= kFirstWindows11Build) return true;
    Trace("Windows 11's menu: not Windows 11 (build " + Decimal(build) + "), the classic entry alone");
    return false;
}

// A file that is already this build's is left alone, so a repeated installation rewrites nothing
// that is right.
MenuPackageSteps::Placed MenuPackageSteps::Place(MenuFile file, const std::string& path, bool mayAskRestart) {
    if (package_.IsCarried(file, path)) return Placed::Done;
    // Another program's file at the name is left as it is.
    if (files_.AnyEntryExists(path) && !IsOwnMenuFile(files_, file, path)) return Placed::Foreign;
    // Written in full under another name first: the path gets the new file by a rename, never a
    // half-written one.
    const std::string fresh = package_.WriteBeside(file, path);
    if (fresh.empty()) return Placed::Failed;
    // The program's own file is replaced as the copy is: a handler the explorer holds open is
    // renamed aside, and goes once the explorer lets it go.
    if (files_.FileExists(path))
        return ReplaceFileWith(files_, fresh, path, mayAskRestart) ? Placed::Done : Placed::Failed;
    if (files_.RenameEntry(fresh, path)) return Placed::Done;
    // Only the plain rename needs this; ReplaceFileWith deletes fresh itself when it fails.
    files_.DeleteFileAt(fresh);
    return Placed::Failed;
}

// The creation's result is not needed: the check afterwards also covers a folder that was there
// before, and a file of that name gives false.
bool MenuPackageSteps::MakeFolder(const std::string& folder) {
    if (!files_.AnyEntryExists(folder)) files_.CreateOneDirectory(folder);
    return IsFolder(files_, folder);
}

bool MenuPackageSteps::DeleteFormerLayout(const Installation& installation) {
    bool outside = false;
    for (const std::string& path : installation.formerMenuFiles) {
        const std::string folder = FolderOf(path);
        // Skips the folder and its separator: for "C:\windows\zelvanor.exe" the folder has 10
        // characters and the name starts at 11. Each path listed must therefore have a folder
        // part.
        const std::string_view name = std::string_view(path).substr(folder.size() + 1);
        // A copy of the program goes only where it is ZelVanor's; with what was set aside beside it.
        const bool program = EqualIgnoringAsciiCase(name, kProgramFileName);
        const bool own = program ? files_.ZelVanorVersion(path).has_value() : IsOwnMenuFileNamed(files_, name, path);
        // A file counts as outside only once DeleteCopy has cleared its path, so one that could
        // not be removed does not make Install unregister the package.
        if (files_.FileExists(path) && own &&
            DeleteCopy(files_, path, installation.asideFolder, installation.mayAskRestart))
            outside = outside || !EqualIgnoringAsciiCase(folder, installation.menuFolder);
        if (program) RemoveCopiesSetAside(files_, folder);
        if (name == kMenuHandlerFileName) RemoveHandlersSetAside(files_, folder);
    }
    if (outside) Trace("Windows 11's menu: the files of the earlier layout removed");
    return outside;
}

bool MenuPackageSteps::Install(const Installation& installation) {
    // Kept for later: the files go now, but the package registered from their folder is removed
    // only when the new files are in place.
    const bool moved = DeleteFormerLayout(installation);
    // What a removal or an upgrade set aside goes on any Windows, whatever this build carries.
    RemoveHandlersSetAside(files_, installation.menuFolder);
    RemoveHandlersSetAside(files_, installation.asideFolder);
    if (!package_.Carried() || !OnWindows11()) return true;
    const std::string& folder = installation.menuFolder;
    if (folder.empty() || !MakeFolder(folder)) {
        Trace("Windows 11's menu: no folder can be made at " + folder);
        return false;
    }
    // Both files must be in place before Windows is asked to register anything; a foreign or
    // failed one ends the installation here.
    for (MenuFile file : {MenuFile::Handler, MenuFile::Package}) {
        const std::string path = JoinedUnchanged(folder, NameOf(file));
        switch (Place(file, path, installation.mayAskRestart)) {
            case Placed::Done: break;
            case Placed::Foreign:
                // The classic menu serves: the installation is complete without the first menu.
                Trace("Windows 11's menu: not installed, another program's file is at " + path);
                return true;
            case Placed::Failed: Trace("Windows 11's menu: cannot be written: " + path); return false;
        }
    }
    Trace("Windows 11's menu: the handler and the package written in " + folder);
    // A package registered with the earlier layout's folder as its content would keep it.
    if (moved) StartRemoval(installation);
    // Waits for the removal just started, if any, so that the registration below does not overlap
    // it. With nothing pending it returns at once.
    Settle();
    const std::string package = JoinedUnchanged(folder, kMenuPackageFileName);
    if (installation.scope == InstallScope::Machine) {
        package_.StartProvisioning(package, folder, PackageFamilyName(package_.FullName()));
        started_ = "the package for every user";
    } else {
        package_.StartRegistration(package, folder);
        started_ = "the package";
    }
    return true;
}

void MenuPackageSteps::StartRemoval(const Installation& installation) {
    // started_ describes one operation only; without this, the answer to an earlier one would be
    // lost from the trace.
    Settle();
    const std::string family = PackageFamilyName(package_.FullName());
    if (installation.scope == InstallScope::Machine) {
        package_.StartRemovalForEveryUser(family);
        started_ = "the package's removal for every user";
        return;
    }
    package_.StartRemoval(family);
    started_ = "the package's removal";
}

// Only starts the removal; its answer reaches the trace at the next Settle.
void MenuPackageSteps::Unregister(const Installation& installation) {
    if (package_.Carried() && OnWindows11()) StartRemoval(installation);
}

void MenuPackageSteps::DeleteFiles(const Installation& installation) {
    DeleteFormerLayout(installation);
    const std::string& folder = installation.menuFolder;
    if (folder.empty() || !IsFolder(files_, folder)) return;
    // A removal by an older build leaves a newer build's files: their names are the same.
    for (MenuFile file : {MenuFile::Handler, MenuFile::Package}) {
        const std::string path = JoinedUnchanged(folder, NameOf(file));
        // Another program's file at one of these names stays, and the folder with it.
        if (IsOwnMenuFile(files_, file, path))
            DeleteCopy(files_, path, installation.asideFolder, installation.mayAskRestart);
    }
    RemoveHandlersSetAside(files_, folder);
    if (files_.RemoveEmptyFolder(folder)) return;
    // What is left is a file Windows deletes at the restart (a copy or a handler still in use): the
    // folder goes after them.
    for (const std::string& name : files_.FileNamesIn(folder, ""))
        if (!IsSetAsideName(name) && !IsSetAsideName(name, kMenuHandlerFileName))
            return Trace("folder kept, something else is in it: " + folder);
    // Reached when only set-aside names are left. Without leave to ask for a restart the folder
    // simply stays.
    if (installation.mayAskRestart) files_.DeleteAtRestart(folder);
}

void MenuPackageSteps::Settle() {
    if (started_.empty()) return;
    const std::string what = "Windows 11's menu, " + started_ + ": ";
    // Cleared before the wait, so that a second call does not wait again, even when no answer came
    // in time.
    started_.clear();
    const std::optional<DeploymentAnswer> answer = package_.Answer(kDeploymentWaitMilliseconds);
    if (!answer) return Trace(what + "no answer within " + Decimal(kDeploymentWaitMilliseconds / 1000) + " s");
    Trace(what + DescribeDeploymentAnswer(*answer));
}

}  // namespace zv
