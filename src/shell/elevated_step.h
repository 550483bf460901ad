// How a run hands a step to an elevated copy of itself: one fixed argument names the step and the
// installation it acts on, and the copy's exit code tells how it went.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ports.h"
#include "shell/installation.h"

namespace zv {

inline constexpr std::string_view kElevatedStepPrefix = "--zelvanor-etape=";

struct ElevatedStep {
    InstallationStep step = InstallationStep::Install;
    InstallScope scope = InstallScope::Machine;
    bool operator==(const ElevatedStep&) const = default;
};

std::string ElevatedStepArgument(ElevatedStep step);

// Whether these arguments (those after the program's name) start an elevated step at all; such a
// run shows no window whatever else they hold.
bool IsElevatedStepRun(const std::vector<std::string>& arguments);
// The step they name: exactly one argument, one of the fixed ones; nothing for anything else.
std::optional<ElevatedStep> ElevatedStepOf(const std::vector<std::string>& arguments);

// The elevated copy's exit code for each outcome, and back. A refused command line, and any code
// that is not one of these (a crash, a kill), read as Impossible.
std::uint32_t ExitCodeFor(StepOutcome outcome);
inline constexpr std::uint32_t kRefusedStepExitCode = 0x5A560010;
StepOutcome OutcomeOfExitCode(std::uint32_t code);
// What starting the copy gave, as the step's outcome.
StepOutcome OutcomeOf(const ElevatedRun& run);

}  // namespace zv
