#include "shell/installation_steps.h"

#include "platform/elevated_step.h"
#include "shell/registry.h"

namespace zv {

InstallationSteps::InstallationSteps(RegistrationStore& store, FileSystem& files) : store_(store), files_(files) {}

std::string InstallationSteps::InstalledExePathFor(const std::string& folder) { return folder + "\\zelvanor.exe"; }

Installation InstallationSteps::Place(InstallScope scope) {
    if (scope == InstallScope::Machine) {
        const std::string windows = files_.WindowsDirectory();
        return {InstallScope::Machine, windows, InstalledExePathFor(windows), 0};
    }
    // Asked once: the shell's folders cost a library of their own.
    if (!user_) {
        const std::string programs = files_.UserProgramsDirectory();
        user_ = programs.empty() ? Installation{InstallScope::User, "", "", 0}
                                 : Installation{InstallScope::User, programs + "\\ZelVanor",
                                                InstalledExePathFor(programs + "\\ZelVanor"), 0};
    }
    return *user_;
}

std::uint32_t InstallationSteps::RunElevatedStep(const std::vector<std::string>& arguments) {
    const std::optional<InstallationStep> step = ElevatedStepOf(arguments);
    return step ? ExitCodeFor(Run(*step, InstallScope::Machine)) : kRefusedStepExitCode;
}

StepOutcome InstallationSteps::Run(InstallationStep step, InstallScope scope) {
    switch (step) {
        case InstallationStep::Install:
            return Install(scope);
        case InstallationStep::Remove:
            return Remove(scope);
    }
    return StepOutcome::Impossible;
}

bool InstallationSteps::MakeFolder(const Installation& installation) {
    if (installation.scope == InstallScope::Machine || files_.AnyEntryExists(installation.location)) return true;
    const std::string programs = installation.location.substr(0, installation.location.rfind('\\'));
    if (!files_.AnyEntryExists(programs)) files_.CreateOneDirectory(programs);
    return files_.CreateOneDirectory(installation.location);
}

StepOutcome InstallationSteps::Install(InstallScope scope) {
    Installation installation = Place(scope);
    if (installation.exePath.empty()) return StepOutcome::CopyFailed;
    const auto copyWhole = [&] {
        return files_.FileExists(installation.exePath) && files_.IsProgramCopy(installation.exePath);
    };
    if (copyWhole() && store_.VerifyVerbs(installation)) return StepOutcome::Done;
    // Never replaces anything: a file already there stays, and is used only if it is the program.
    if (!files_.AnyEntryExists(installation.exePath) && MakeFolder(installation))
        files_.CopyWithoutOverwrite(files_.OwnExecutablePath(), installation.exePath);
    if (!copyWhole()) return StepOutcome::CopyFailed;
    installation.sizeKiB = static_cast<std::uint32_t>((files_.FileSize(installation.exePath) + 1023) / 1024);
    installation.displayVersion = files_.ProgramVersion(installation.exePath);
    try {
        store_.WriteVerbs(installation);
    } catch (const RegistryError&) {
        return StepOutcome::RegistryTrouble;
    }
    return StepOutcome::Done;
}

StepOutcome InstallationSteps::Remove(InstallScope scope) {
    try {
        store_.RemoveVerbs(scope);
    } catch (const RegistryError&) {
        return StepOutcome::RemovalFailed;
    }
    return StepOutcome::Done;
}

}  // namespace zv
