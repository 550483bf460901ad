#include "shell/silent_steps.h"

namespace zv {

std::uint32_t RunSilentStep(InstallationStep step, InstallScope scope, InstallationPolicy& policy,
                            InstallationSteps& steps, RegistrationStore& store) {
    if (!policy.MayActSilentlyOn(scope))
        return scope == InstallScope::Machine ? silent_exit::ElevationRequired : silent_exit::InstallFailure;
    // A step is done only when the program then counts the installation complete, or when nothing
    // of it is left.
    if (steps.Run(step, policy.Place(scope)) != StepOutcome::Done) return silent_exit::InstallFailure;
    if (step == InstallationStep::Remove && InstallationPolicy::RemovalForgetsYearChoice(scope, true))
        store.ForgetUser();
    return silent_exit::Done;
}

}  // namespace zv
