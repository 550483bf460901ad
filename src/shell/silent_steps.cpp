#include "shell/silent_steps.h"

namespace zv {

std::uint32_t RunSilentStep(InstallationStep step, InstallScope scope, InstallationPolicy& policy,
                            InstallationSteps& steps, RegistrationStore& store) {
    if (!policy.MayActSilentlyOn(scope))
        return scope == InstallScope::Machine ? silent_exit::ElevationRequired : silent_exit::InstallFailure;
    const Installation target = policy.Place(scope);
    if (steps.Run(step, target) != StepOutcome::Done) return silent_exit::InstallFailure;
    if (step == InstallationStep::Install)
        return steps.IsComplete(target) ? silent_exit::Done : silent_exit::InstallFailure;
    if (InstallationPolicy::RemovalForgetsYearChoice(scope, true)) store.ForgetUser();
    return store.AnyKeyOf(target) ? silent_exit::InstallFailure : silent_exit::Done;
}

}  // namespace zv
