#include "shell/silent_steps.h"

#include "platform/trace.h"

namespace zv {

std::uint32_t RunSilentStep(InstallationStep step, InstallScope scope, InstallationPolicy& policy,
                            InstallationSteps& steps, RegistrationStore& store) {
    if (!policy.MayActSilentlyOn(scope))
        return scope == InstallScope::Machine ? silent_exit::ElevationRequired : silent_exit::InstallFailure;
    const Installation place = policy.Place(scope);
    // An older build never replaces a newer one, nor rewrites its registration.
    if (step == InstallationStep::Install && steps.FindCopy(place) == CopyState::Newer) {
        Trace("a newer copy is installed: " + place.exePath);
        return silent_exit::NewerInstalled;
    }
    // A step is done only when the program then counts the installation complete, or when nothing
    // of it is left.
    if (steps.Run(step, place) != StepOutcome::Done) return silent_exit::InstallFailure;
    if (step == InstallationStep::Remove) {
        if (steps.DeleteCopyOf(place) != StepOutcome::Done) return silent_exit::InstallFailure;
        if (InstallationPolicy::RemovalForgetsYearChoice(scope, true)) store.ForgetUser();
    }
    return silent_exit::Done;
}

}  // namespace zv
