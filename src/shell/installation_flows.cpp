#include "shell/installation_flows.h"

#include "texts.h"

namespace zv {

InstallationFlows::InstallationFlows(RegistrationStore& store, MachineSteps& steps, Elevation& elevation,
                                     FileSystem& files, Dialogs& dialogs, Lifecycle& lifecycle)
    : store_(store), steps_(steps), elevation_(elevation), files_(files), dialogs_(dialogs), lifecycle_(lifecycle) {}

bool InstallationFlows::AsksForElevation() { return !elevation_.IsElevated(); }

StepOutcome InstallationFlows::RunMachineStep(MachineStep step) {
    return elevation_.IsElevated() ? steps_.Run(step) : elevation_.RunElevated(step);
}

InstallationCheck InstallationFlows::CheckInstallation() {
    Installation installation;
    installation.windowsDirectory = files_.WindowsDirectory();
    installation.exePath = MachineSteps::InstalledExePathFor(installation.windowsDirectory);
    if (!files_.AnyEntryExists(installation.exePath)) {
        const Answer answer =
            dialogs_.Show(MessageKind::Confirmation, texts::UpdateQuestion, AsksForElevation());
        const StepOutcome outcome = answer == Answer::No ? StepOutcome::Declined : RunMachineStep(MachineStep::Install);
        if (outcome == StepOutcome::Declined) {
            dialogs_.Show(MessageKind::Information, texts::TooBad);
        } else {
            if (outcome == StepOutcome::Done)
                dialogs_.Show(MessageKind::Information, texts::InstallationDone);
            else if (outcome == StepOutcome::RegistryTrouble)
                dialogs_.Show(MessageKind::Error, texts::RegistryTrouble);
            else  // nothing copied, or no elevated copy to make it
                dialogs_.Show(MessageKind::Error, texts::CopyFailed);
            lifecycle_.EndAtOnce();
        }
    }
    InstallationCheck check;
    check.installedExePath = installation.exePath;
    check.withYear = store_.ReadYearPreference();
    check.registered = store_.VerifyVerbs(installation);
    return check;
}

void InstallationFlows::CompleteRegistration(const std::function<void()>& hideButton) {
    switch (RunMachineStep(MachineStep::Install)) {
        case StepOutcome::Declined:
            return;
        case StepOutcome::Done:
            hideButton();
            dialogs_.Show(MessageKind::Information, texts::CompletionDone);
            break;
        case StepOutcome::CopyFailed:
            dialogs_.Show(MessageKind::Error, texts::CopyFailed);
            break;
        default:  // the registry refused, or no elevated copy to write it
            dialogs_.Show(MessageKind::Error, texts::RegistryTrouble);
            break;
    }
    lifecycle_.RequestEnd();
}

bool InstallationFlows::Remove() {
    switch (RunMachineStep(MachineStep::Remove)) {
        case StepOutcome::Declined:
            return false;
        case StepOutcome::Done:
            store_.ForgetUser();
            return true;
        default:
            dialogs_.Show(MessageKind::Plain, texts::RemovalImpossible);
            lifecycle_.EndAtOnce();
    }
    return false;  // not reached: the end at once stops the process
}

void InstallationFlows::CommandLineRemoval() {
    const bool removed =
        dialogs_.Show(MessageKind::Confirmation, texts::RemovalQuestion, AsksForElevation()) ==
            Answer::Yes &&
        Remove();
    dialogs_.Show(MessageKind::Plain, removed ? texts::Removed : texts::RemovalCancelled);
    lifecycle_.RequestEnd();
}

bool InstallationFlows::AboutWindowRemoval() {
    const bool removed =
        dialogs_.Show(MessageKind::Confirmation, texts::RemovalQuestion, AsksForElevation()) ==
            Answer::Yes &&
        Remove();
    if (!removed) {
        dialogs_.Show(MessageKind::Plain, texts::RemovalCancelled);
        return false;
    }
    dialogs_.Show(MessageKind::Plain, std::string(texts::RemovedCopyStaysIn) + files_.WindowsDirectory());
    lifecycle_.RequestEnd();
    return true;
}

}  // namespace zv
