#include "shell/installation_steps.h"

#include "platform/ascii.h"
#include "platform/trace.h"
#include "shell/installed_copy.h"
#include "shell/registry.h"

namespace zv {

HeldStep::HeldStep(StepLock* lock, bool perUser) : lock_(lock) {
    if (lock_ && !lock_->Lock(perUser, kStepLockWaitMilliseconds)) {
        Trace("another run's step on this installation did not end in time; this one goes on");
        lock_ = nullptr;
    }
}

InstallationSteps::InstallationSteps(RegistrationStore& store, FileSystem& files, InstallationPolicy& policy,
                                     MenuSteps* menu, StepLock* lock)
    : store_(store), files_(files), policy_(policy), menu_(menu), lock_(lock) {}

std::uint32_t InstallationSteps::RunElevatedStep(const std::optional<ElevatedStep>& step) {
    if (!step || !InstallationPolicy::ElevatedCopyMayActOn(step->scope)) return kRefusedStepExitCode;
    const Installation installation = policy_.Place(step->scope);
    const HeldStep held = Hold(installation);
    return ExitCodeFor(Run(step->step, installation));
}

StepOutcome InstallationSteps::Run(InstallationStep step, const Installation& installation) {
    switch (step) {
        case InstallationStep::Install: return Install(installation);
        case InstallationStep::Remove: return Remove(installation);
    }
    return StepOutcome::Impossible;
}

bool InstallationSteps::IsComplete(Installation installation) {
    if (installation.exePath.empty() || !files_.FileExists(installation.exePath)) return false;
    installation.displayVersion = VersionOfCopy(installation);
    return store_.VerifyVerbs(installation);
}

std::string InstallationSteps::VersionOfCopy(const Installation& installation) {
    if (RunsAsTheCopy(files_, installation.exePath)) return DisplayText(kOwnVersion);
    const std::optional<FileVersion> version = files_.ZelVanorVersion(installation.exePath);
    return version ? DisplayText(*version) : std::string();
}

bool InstallationSteps::MakeFolder(const Installation& installation) {
    if (!installation.ownsLocation || IsFolder(files_, installation.location)) return true;
    const std::string programs = FolderOf(installation.location);
    if (!files_.AnyEntryExists(programs)) files_.CreateOneDirectory(programs);
    return files_.CreateOneDirectory(installation.location) || IsFolder(files_, installation.location);
}

StepOutcome InstallationSteps::Install(Installation installation) {
    if (installation.exePath.empty()) return StepOutcome::CopyFailed;
    // What an earlier run set aside beside the copy goes now, not only at that copy's next start.
    RemoveCopiesSetAside(files_, installation.location);
    const CopyState found = ExamineCopy(files_, installation.exePath);
    const auto copyWhole = [&] {
        return files_.FileExists(installation.exePath) && files_.IsProgramCopy(installation.exePath);
    };
    // Same already means whole: its bytes were just read and checked.
    const bool kept = found == CopyState::Same || (found == CopyState::Newer && copyWhole());
    // Windows 11's menu goes with this build's copy alone: a newer copy's menu files are its own.
    // It is brought up to date by every installation run, a complete one's too.
    const bool menu = menu_ && found != CopyState::Newer;
    if (kept) installation.displayVersion = VersionOfCopy(installation);
    if (kept && store_.VerifyVerbs(installation)) {
        Trace("already complete");
        return InstallMenu(installation, menu);
    }
    // Only a ZelVanor copy older than this build, or damaged, is replaced; a file of another
    // program, or a newer copy, stays as it is.
    if (found == CopyState::Missing && MakeFolder(installation)) {
        if (files_.CopyOwnProgramTo(installation.exePath)) Trace("copied: " + installation.exePath);
    } else if (NeedsReplacing(found) && !ReplaceCopy(files_, installation.exePath, installation.mayAskRestart)) {
        Trace("not replaced: " + installation.exePath);
        return StepOutcome::CopyFailed;
    }
    if (!copyWhole()) {
        Trace("no whole copy of the program at " + installation.exePath);
        return StepOutcome::CopyFailed;
    }
    installation.sizeKiB = static_cast<std::uint32_t>((files_.FileSize(installation.exePath) + 1023) / 1024);
    installation.displayVersion = VersionOfCopy(installation);
    try {
        store_.WriteVerbs(installation);
    } catch (const RegistryError& failure) {
        Trace(failure.what());
        return StepOutcome::RegistryTrouble;
    }
    // Done only when the program itself now counts it complete: nothing foreign left in its keys.
    if (store_.VerifyVerbs(installation)) {
        Trace("the menu entries and the Apps entry written, version " + installation.displayVersion);
        return InstallMenu(installation, menu);
    }
    Trace("written, and still not complete: " + installation.exePath);
    return StepOutcome::RegistryTrouble;
}

// The classic installation is complete; with Windows 11's menu it is only once every file of the
// menu is this build's too.
StepOutcome InstallationSteps::InstallMenu(const Installation& installation, bool menu) {
    if (!menu || menu_->Install(installation)) return StepOutcome::Done;
    Trace("not complete: Windows 11's menu in " + installation.menuFolder);
    return StepOutcome::CopyFailed;
}

CopyState InstallationSteps::FindCopy(const Installation& installation) {
    return installation.exePath.empty() ? CopyState::Missing : ExamineCopy(files_, installation.exePath);
}

StepOutcome InstallationSteps::DeleteCopyOf(const Installation& installation) {
    const CopyState found = FindCopy(installation);
    if (found == CopyState::Foreign) Trace("not ZelVanor's, left as it is: " + installation.exePath);
    if (found == CopyState::Foreign) return StepOutcome::Done;
    // The menu folder is the program's own, whoever installed the copy; the user's lies inside the
    // user's folder, which can go only after it.
    if (menu_) menu_->DeleteFiles(installation);
    if (!installation.windowsInstallerProduct.empty()) {
        Trace("the copy is Windows Installer's, which removes it: " + installation.exePath);
        return StepOutcome::Done;
    }
    if (found != CopyState::Missing &&
        !DeleteCopy(files_, installation.exePath, installation.asideFolder, installation.mayAskRestart)) {
        Trace("not deleted: " + installation.exePath);
        return StepOutcome::RemovalFailed;
    }
    RemoveCopiesSetAside(files_, installation.location);
    if (installation.ownsLocation && IsFolder(files_, installation.location) &&
        !files_.RemoveEmptyFolder(installation.location)) {
        // Another program's files keep the folder, and that is no failure; the program's own do not.
        if (HoldsOwnFiles(installation.location) ||
            (!installation.menuFolder.empty() && IsFolder(files_, installation.menuFolder) &&
             HoldsOwnFiles(installation.menuFolder))) {
            Trace("not removed, files of the program's are still in it: " + installation.location);
            return StepOutcome::RemovalFailed;
        }
        Trace("folder kept, something else is in it: " + installation.location);
    }
    return StepOutcome::Done;
}

bool InstallationSteps::HoldsOwnFiles(const std::string& folder) {
    for (const std::string& name : files_.FileNamesIn(folder, "")) {
        const std::string path = JoinedUnchanged(folder, name);
        if ((EqualIgnoringAsciiCase(name, kProgramFileName) || IsSetAsideName(name)) && files_.ZelVanorVersion(path))
            return true;
        if (IsOwnMenuFileNamed(files_, name, path)) return true;
    }
    return false;
}

StepOutcome InstallationSteps::Remove(const Installation& installation) {
    try {
        store_.RemoveVerbs(installation);
    } catch (const RegistryError& failure) {
        Trace(failure.what());
        return StepOutcome::RemovalFailed;
    }
    Trace("the menu entries and the Apps entry removed");
    if (menu_) menu_->Unregister(installation);
    return StepOutcome::Done;
}

}  // namespace zv
