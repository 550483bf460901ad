/*
 * Carries out the machine-wide installation and removal: one step comes in through Run, and one
 * StepOutcome goes back. An installation first makes sure that the Windows directory holds a copy
 * of the program, then has the store write the verbs that name it. A removal only has the store
 * take the verbs away and makes no call on the file system.
 */
#include "shell/machine_steps.h"

#include "shell/registry.h"

namespace zv {

MachineSteps::MachineSteps(RegistrationStore& store, FileSystem& files) : store_(store), files_(files) {}

std::string MachineSteps::InstalledExePathFor(const std::string& windowsDirectory) {
    return windowsDirectory + "\\zelvanor.exe";
}

StepOutcome MachineSteps::Run(MachineStep step) {
    switch (step) {
        case MachineStep::Install:
            return Install();
        case MachineStep::Remove:
            return Remove();
    }
    return StepOutcome::Impossible;
}

StepOutcome MachineSteps::Install() {
    Installation installation;
    installation.windowsDirectory = files_.WindowsDirectory();
    installation.exePath = InstalledExePathFor(installation.windowsDirectory);
    // Never replaces anything: a file already there stays, and is used only if it is the program.
    if (!files_.AnyEntryExists(installation.exePath))
        files_.CopyWithoutOverwrite(files_.OwnExecutablePath(), installation.exePath);
    // The copy call's own result is not looked at: what lies at the path now decides, whether it
    // was just written or there before.
    if (!files_.FileExists(installation.exePath) || !files_.IsProgramCopy(installation.exePath))
        return StepOutcome::CopyFailed;
    // Rounded up to whole KiB: 1024 bytes give 1, 1025 give 2.
    installation.sizeKiB = static_cast<std::uint32_t>((files_.FileSize(installation.exePath) + 1023) / 1024);
    try {
        store_.WriteVerbs(installation);
    } catch (const RegistryError&) {
        return StepOutcome::RegistryTrouble;
    }
    return StepOutcome::Done;
}

StepOutcome MachineSteps::Remove() {
    try {
        store_.RemoveVerbs();
    } catch (const RegistryError&) {
        return StepOutcome::RemovalFailed;
    }
    return StepOutcome::Done;
}

}  // namespace zv
