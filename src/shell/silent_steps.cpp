#include "shell/silent_steps.h"

namespace zv {

std::uint32_t RunSilentStep(InstallationStep step, InstallScope scope, TokenRights rights,
                            InstallationSteps& steps, RegistrationStore& store) {
    if (scope == InstallScope::Machine && rights != TokenRights::Elevated) return silent_exit::ElevationRequired;
    if (steps.Run(step, scope) != StepOutcome::Done) return silent_exit::InstallFailure;
    if (step == InstallationStep::Remove && scope == InstallScope::User) store.ForgetUser();
    return silent_exit::Done;
}

}  // namespace zv
