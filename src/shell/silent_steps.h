// The deployment's silent installation and removal: no window, no box, only an exit code, with the
// codes deployment tools know.
#pragma once

#include <cstdint>

#include "platform/ports.h"
#include "shell/installation_steps.h"
#include "shell/registration_store.h"

namespace zv {

namespace silent_exit {
inline constexpr std::uint32_t Done = 0;                    // also: already complete, nothing to remove
inline constexpr std::uint32_t InvalidParameter = 87;       // ERROR_INVALID_PARAMETER
inline constexpr std::uint32_t ElevationRequired = 740;     // ERROR_ELEVATION_REQUIRED: nothing done
inline constexpr std::uint32_t InstallFailure = 1603;       // ERROR_INSTALL_FAILURE
}  // namespace silent_exit

// The machine's step only in a run that is already elevated (an administrator's prompt, a
// deployment tool running as the system): it writes nothing of the user's, whose hive may be the
// system account's. The user's removal also forgets the user's year choice.
std::uint32_t RunSilentStep(InstallationStep step, InstallScope scope, TokenRights rights,
                            InstallationSteps& steps, RegistrationStore& store);

}  // namespace zv
