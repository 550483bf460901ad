#include "shell/installation_flows.h"

#include "platform/ascii.h"
#include "shell/elevated_step.h"
#include "texts.h"

namespace zv {

InstallationFlows::InstallationFlows(RegistrationStore& store, InstallationSteps& steps, InstallationPolicy& policy,
                                     Elevation& elevation, FileSystem& files, Dialogs& dialogs, Lifecycle& lifecycle)
    : store_(store),
      steps_(steps),
      policy_(policy),
      elevation_(elevation),
      files_(files),
      dialogs_(dialogs),
      lifecycle_(lifecycle) {}

// Only a limited run looks for its target: the user's folder costs the shell's library.
bool InstallationFlows::AsksForElevation() {
    return elevation_.Rights() == TokenRights::Elevatable && policy_.NeedsElevatedCopy(policy_.InstallTarget());
}

bool InstallationFlows::RemovalAsksForElevation() {
    return elevation_.Rights() == TokenRights::Elevatable && policy_.NeedsElevatedCopy(policy_.RemovalTarget());
}

StepOutcome InstallationFlows::RunStep(InstallationStep step, const Installation& target) {
    if (!policy_.NeedsElevatedCopy(target)) {
        const HeldStep held = steps_.Hold(target);
        return steps_.Run(step, target);
    }
    return OutcomeOf(elevation_.RunElevatedCopy(ElevatedStepArgument({step, target.scope})));
}

InstallationCheck InstallationFlows::CheckInstallation() {
    policies_ = store_.ReadPolicies();
    // A copy in the installation the question would act on, or in the machine's. The target's
    // counts only when it need not be replaced: this very program (a start from its menu entry,
    // which reads nothing more), or anything but an older or damaged ZelVanor copy.
    const Installation target = policy_.InstallTarget();
    const auto copyIn = [this](const Installation& place) {
        return !place.exePath.empty() && files_.AnyEntryExists(place.exePath);
    };
    // The menu's start (Windows 11's first menu's too) is the copy's own, asked of nothing. Were
    // the file swapped meanwhile, the copy would count as found, as it always did.
    const auto ownCopy = [this](const Installation& place) {
        return RunsAsTheCopy(files_, place.exePath) || files_.IsOwnProgramFile(place.exePath);
    };
    const bool targetHolds = copyIn(target) && (ownCopy(target) || !NeedsReplacing(steps_.FindCopy(target)));
    const bool copyFound =
        targetHolds || (target.scope != InstallScope::Machine && copyIn(policy_.Place(InstallScope::Machine)));

    InstallationCheck check;
    if (!copyFound && ForbiddenByPolicy(target)) {
        // No question for an installation IT does not allow: the run goes on as after "Non".
        dialogs_.Show(MessageKind::Information, Text().PerUserInstallationDisabled);
    } else if (!copyFound) {
        const Answer answer =
            dialogs_.Show(MessageKind::Confirmation, Text().UpdateQuestion, policy_.NeedsElevatedCopy(target));
        const StepOutcome outcome =
            answer == Answer::No ? StepOutcome::Declined : RunStep(InstallationStep::Install, target);
        if (outcome == StepOutcome::Declined) {
            dialogs_.Show(MessageKind::Information, Text().TooBad);
        } else {
            if (outcome == StepOutcome::Done)
                dialogs_.Show(MessageKind::Information, Text().InstallationDone);
            else if (outcome == StepOutcome::RegistryTrouble)
                dialogs_.Show(MessageKind::Error, Text().RegistryTrouble);
            else  // nothing copied, or no elevated copy to make it
                dialogs_.Show(MessageKind::Error, Text().CopyFailed);
            check.installationRan = true;
            return check;
        }
    }
    check.yearLocked = policies_.yearInNameLocked;
    check.yearPolicy = policies_.yearInName;
    check.withYear = check.yearLocked ? *policies_.yearInName
                                      : store_.ReadYearChoice().value_or(policies_.yearInName.value_or(false));
    check.withHour = policies_.withHour.value_or(false);
    check.mayComplete = !ForbiddenByPolicy(target);
    // Complete as the explorer uses it; an installation whose copy is gone is not: its menu entry
    // would start nothing.
    check.registered = steps_.IsComplete(policy_.MenuInstallation());
    return check;
}

void InstallationFlows::CompleteRegistration(const std::function<void()>& hideButton) {
    const Installation target = policy_.InstallTarget();
    if (ForbiddenByPolicy(target)) {
        hideButton();
        dialogs_.Show(MessageKind::Information, Text().PerUserInstallationDisabled);
        return;
    }
    switch (RunStep(InstallationStep::Install, target)) {
        case StepOutcome::Declined: return;
        case StepOutcome::Done:
            hideButton();
            dialogs_.Show(MessageKind::Information, Text().CompletionDone);
            break;
        case StepOutcome::CopyFailed: dialogs_.Show(MessageKind::Error, Text().CopyFailed); break;
        default:  // the registry refused, or no elevated copy to write it
            dialogs_.Show(MessageKind::Error, Text().RegistryTrouble);
            break;
    }
    lifecycle_.RequestEnd();
}

RemovalResult InstallationFlows::Remove(const Installation& target) {
    switch (RunStep(InstallationStep::Remove, target)) {
        case StepOutcome::Declined: return RemovalResult::Cancelled;
        case StepOutcome::Done:
            if (InstallationPolicy::RemovalForgetsYearChoice(target.scope, false)) store_.ForgetUser();
            return RemovalResult::Removed;
        default: dialogs_.Show(MessageKind::Plain, Text().RemovalImpossible); return RemovalResult::Failed;
    }
}

RemovalResult InstallationFlows::AskAndRemove(const Installation& target) {
    // Nothing of the user's to remove: the removal claims nothing, and says who removes the rest.
    if (policy_.OnlyTheMachinesIsThere(target)) {
        dialogs_.Show(MessageKind::Information, Text().MachinesRemovalIsAnAdministrators);
        return RemovalResult::NotTheUsers;
    }
    // A copy that Windows Installer installed goes with its package, or Windows Installer would
    // still count the product installed: its removal takes over, question and all.
    if (target.scope == InstallScope::Machine && !target.windowsInstallerProduct.empty()) {
        if (elevation_.StartWindowsInstallerRemoval(target.windowsInstallerProduct)) {
            lifecycle_.RequestEnd();
            return RemovalResult::HandedOver;
        }
        dialogs_.Show(MessageKind::Plain, Text().RemovalImpossible);
        return RemovalResult::Failed;
    }
    if (dialogs_.Show(MessageKind::Confirmation, Text().RemovalQuestion, policy_.NeedsElevatedCopy(target)) !=
        Answer::Yes)
        return RemovalResult::Cancelled;
    return Remove(target);
}

RemovalResult InstallationFlows::CommandLineRemoval() {
    const RemovalResult result = AskAndRemove(policy_.RemovalTarget());
    if (result == RemovalResult::NotTheUsers) lifecycle_.RequestEnd();
    if (result == RemovalResult::Failed || result == RemovalResult::HandedOver || result == RemovalResult::NotTheUsers)
        return result;
    dialogs_.Show(MessageKind::Plain, result == RemovalResult::Removed ? Text().Removed : Text().RemovalCancelled);
    lifecycle_.RequestEnd();
    return result;
}

RemovalResult InstallationFlows::AboutWindowRemoval() {
    const Installation target = policy_.RemovalTarget();
    const RemovalResult result = AskAndRemove(target);
    if (result == RemovalResult::HandedOver) return result;
    if (result == RemovalResult::Cancelled) dialogs_.Show(MessageKind::Plain, Text().RemovalCancelled);
    if (result != RemovalResult::Removed) return result;
    // The folder is named only where the copy is still in it.
    if (!target.exePath.empty() && files_.FileExists(target.exePath))
        dialogs_.Show(MessageKind::Plain, std::string(Text().RemovedCopyStaysIn) + target.location);
    else
        dialogs_.Show(MessageKind::Plain, Text().Removed);
    lifecycle_.RequestEnd();
    return result;
}

}  // namespace zv
