/*
 * Runs one installation or removal unattended and answers with an exit code. Rights and policy are
 * checked first, then the place is held and what stands there is looked at, and only then does a
 * step change it. Each refusal is traced before its code is returned.
 */
#include "shell/silent_steps.h"

#include "platform/trace.h"
#include "shell/installed_copy.h"

namespace zv {

std::uint32_t RunSilentStep(InstallationStep step, InstallScope scope, InstallationPolicy& policy,
                            InstallationSteps& steps, RegistrationStore& store) {
    const bool machine = scope == InstallScope::Machine;
    Trace("ZelVanor " + FullText(kOwnVersion) + ": " + (step == InstallationStep::Install ? "/install" : "/uninstall") +
          (machine ? ", the machine's installation" : " /user, the user's own installation"));
    if (!policy.MayActSilentlyOn(scope)) {
        Trace(machine ? "refused: the machine's installation needs an elevated run"
                      : "refused: the system account has no user's installation");
        // Elevation would not help the system account, so its refusal takes the general failure
        // code, 1603, and not 740.
        return machine ? silent_exit::ElevationRequired : silent_exit::InstallFailure;
    }
    // Only an installation is stopped: a user's copy can still be removed under this policy.
    if (step == InstallationStep::Install && !machine && store.ReadPolicies().perUserInstallationDisabled) {
        Trace("refused: a policy allows no installation for the user alone (PerUserInstallationDisabled)");
        return silent_exit::ForbiddenByPolicy;
    }
    const Installation place = policy.Place(scope);
    // Lives until the return, so the look at the copy and the steps after it share one hold.
    const HeldStep held = steps.Hold(place);
    if (step == InstallationStep::Remove && policy.OnlyTheMachinesIsThere(place)) {
        Trace("nothing to do: no installation of this user's; the machine's is removed by an administrator");
        return silent_exit::Done;
    }
    const CopyState found = steps.FindCopy(place);
    Trace("found at " + place.exePath + ": " + steps.DescribeCopy(place, found));
    // An older build never replaces a newer one, nor rewrites its registration.
    if (step == InstallationStep::Install && found == CopyState::Newer) {
        Trace("nothing done: an older build never replaces a newer one");
        return silent_exit::NewerInstalled;
    }
    // A step is done only when the program then counts the installation complete, or when nothing
    // of it is left.
    if (steps.Run(step, place) != StepOutcome::Done) return silent_exit::InstallFailure;
    // The copy goes only after the step succeeded, and the year choice only after the copy: a
    // failure leaves what comes later untouched.
    if (step == InstallationStep::Remove) {
        if (steps.DeleteCopyOf(place) != StepOutcome::Done) return silent_exit::InstallFailure;
        if (InstallationPolicy::RemovalForgetsYearChoice(scope, true)) store.ForgetUser();
    }
    return silent_exit::Done;
}

}  // namespace zv
