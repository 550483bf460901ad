#include "shell/installation_flows.h"

#include <vector>

#include "platform/ascii.h"
#include "texts.h"

namespace zv {
namespace {

// Windows compares paths without regard to case.
bool SamePath(const std::string& a, const std::string& b) { return EqualIgnoringAsciiCase(a, b); }

}  // namespace

InstallationFlows::InstallationFlows(RegistrationStore& store, InstallationSteps& steps, Elevation& elevation,
                                     FileSystem& files, Dialogs& dialogs, Lifecycle& lifecycle)
    : store_(store), steps_(steps), elevation_(elevation), files_(files), dialogs_(dialogs), lifecycle_(lifecycle) {}

// The user's installation counts as there when a key of it is. A standard user's run only ever
// acts on the user's own.
bool InstallationFlows::UserIsTarget() {
    return elevation_.Rights() == TokenRights::Standard || store_.AnyKeyOf(InstallScope::User);
}

Installation InstallationFlows::InstallTarget() {
    return steps_.Place(UserIsTarget() ? InstallScope::User : InstallScope::Machine);
}

// A copy removes the installation it belongs to; any other (a download) the user's where it is
// there, else the machine's.
Installation InstallationFlows::RemovalTarget() {
    if (elevation_.Rights() == TokenRights::Standard) return steps_.Place(InstallScope::User);
    const std::string own = files_.OwnExecutablePath();
    const Installation machine = steps_.Place(InstallScope::Machine);
    if (SamePath(own, machine.exePath)) return machine;
    const Installation user = steps_.Place(InstallScope::User);
    if (store_.AnyKeyOf(InstallScope::User) || (!user.exePath.empty() && SamePath(own, user.exePath))) return user;
    return machine;
}

bool InstallationFlows::Elevates(const Installation& target) {
    return target.scope == InstallScope::Machine && elevation_.Rights() == TokenRights::Elevatable;
}

// Only a limited run looks for its target: the user's folder costs the shell's library.
bool InstallationFlows::AsksForElevation() {
    return elevation_.Rights() == TokenRights::Elevatable && Elevates(InstallTarget());
}

bool InstallationFlows::RemovalAsksForElevation() {
    return elevation_.Rights() == TokenRights::Elevatable && Elevates(RemovalTarget());
}

StepOutcome InstallationFlows::RunStep(InstallationStep step, const Installation& target) {
    return Elevates(target) ? elevation_.RunElevated(step) : steps_.Run(step, target.scope);
}

InstallationCheck InstallationFlows::CheckInstallation() {
    // The user's installation first, then the machine's.
    std::vector<Installation> places;
    if (UserIsTarget()) places.push_back(steps_.Place(InstallScope::User));
    places.push_back(steps_.Place(InstallScope::Machine));
    bool copyFound = false;
    for (const Installation& place : places)
        if (!place.exePath.empty() && files_.AnyEntryExists(place.exePath)) copyFound = true;

    InstallationCheck check;
    if (!copyFound) {
        const Installation target = places.front();
        const Answer answer = dialogs_.Show(MessageKind::Confirmation, texts::UpdateQuestion, Elevates(target));
        const StepOutcome outcome =
            answer == Answer::No ? StepOutcome::Declined : RunStep(InstallationStep::Install, target);
        if (outcome == StepOutcome::Declined) {
            dialogs_.Show(MessageKind::Information, texts::TooBad);
        } else {
            if (outcome == StepOutcome::Done)
                dialogs_.Show(MessageKind::Information, texts::InstallationDone);
            else if (outcome == StepOutcome::RegistryTrouble)
                dialogs_.Show(MessageKind::Error, texts::RegistryTrouble);
            else  // nothing copied, or no elevated copy to make it
                dialogs_.Show(MessageKind::Error, texts::CopyFailed);
            check.installationRan = true;
            return check;
        }
    }
    check.withYear = store_.ReadYearPreference();
    for (const Installation& place : places)
        if (!check.registered && !place.exePath.empty()) check.registered = store_.VerifyVerbs(place);
    return check;
}

void InstallationFlows::CompleteRegistration(const std::function<void()>& hideButton) {
    switch (RunStep(InstallationStep::Install, InstallTarget())) {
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

RemovalResult InstallationFlows::Remove(const Installation& target) {
    switch (RunStep(InstallationStep::Remove, target)) {
        case StepOutcome::Declined:
            return RemovalResult::Cancelled;
        case StepOutcome::Done:
            store_.ForgetUser();
            return RemovalResult::Removed;
        default:
            dialogs_.Show(MessageKind::Plain, texts::RemovalImpossible);
            return RemovalResult::Failed;
    }
}

RemovalResult InstallationFlows::AskAndRemove(const Installation& target) {
    if (dialogs_.Show(MessageKind::Confirmation, texts::RemovalQuestion, Elevates(target)) != Answer::Yes)
        return RemovalResult::Cancelled;
    return Remove(target);
}

RemovalResult InstallationFlows::CommandLineRemoval() {
    const RemovalResult result = AskAndRemove(RemovalTarget());
    if (result == RemovalResult::Failed) return result;
    dialogs_.Show(MessageKind::Plain, result == RemovalResult::Removed ? texts::Removed : texts::RemovalCancelled);
    lifecycle_.RequestEnd();
    return result;
}

RemovalResult InstallationFlows::AboutWindowRemoval() {
    const Installation target = RemovalTarget();
    const RemovalResult result = AskAndRemove(target);
    if (result == RemovalResult::Cancelled) dialogs_.Show(MessageKind::Plain, texts::RemovalCancelled);
    if (result != RemovalResult::Removed) return result;
    dialogs_.Show(MessageKind::Plain, std::string(texts::RemovedCopyStaysIn) + target.location);
    lifecycle_.RequestEnd();
    return result;
}

}  // namespace zv
