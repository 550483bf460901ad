// The deployment's silent installation and removal: no window, no box, only an exit code, with the
// codes deployment tools know.
#pragma once

#include <cstdint>

#include "shell/installation.h"
#include "shell/installation_steps.h"
#include "shell/registration_store.h"

namespace zv {

namespace silent_exit {
inline constexpr std::uint32_t Done = 0;                 // also: already complete, nothing to remove
inline constexpr std::uint32_t InvalidParameter = 87;    // ERROR_INVALID_PARAMETER
inline constexpr std::uint32_t ElevationRequired = 740;  // ERROR_ELEVATION_REQUIRED: nothing done
inline constexpr std::uint32_t InstallFailure = 1603;    // ERROR_INSTALL_FAILURE
// ERROR_INSTALL_PACKAGE_REJECTED, "forbidden by system policy": IT allows no installation for the
// user alone (PerUserInstallationDisabled); nothing done.
inline constexpr std::uint32_t ForbiddenByPolicy = 1625;
inline constexpr std::uint32_t NewerInstalled = 1638;  // ERROR_PRODUCT_VERSION: nothing done
}  // namespace silent_exit

// Done when the step is: the installation then as the program counts it complete, or, for a
// removal, nothing of it left, its copy included.
std::uint32_t RunSilentStep(InstallationStep step, InstallScope scope, InstallationPolicy& policy,
                            InstallationSteps& steps, RegistrationStore& store);

}  // namespace zv
