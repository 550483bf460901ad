/*
 * Carries a step to the elevated copy as an argument, and its outcome back as the exit code. Each
 * table is read in both directions, so the two runs agree on names and codes.
 */
#include "platform/elevated_step.h"

#include <array>
#include <utility>

namespace zv {
namespace {

constexpr std::array<std::pair<InstallationStep, std::string_view>, 2> kStepNames = {{
    {InstallationStep::Install, "installer"},
    {InstallationStep::Remove, "desinstaller"},
}};

// Codes of our own, far from the small numbers and the NTSTATUS values a process may end with.
constexpr std::array<std::pair<StepOutcome, std::uint32_t>, 4> kExitCodes = {{
    {StepOutcome::Done, 0x5A560000},
    {StepOutcome::CopyFailed, 0x5A560001},
    {StepOutcome::RegistryTrouble, 0x5A560002},
    {StepOutcome::RemovalFailed, 0x5A560003},
}};

}  // namespace

std::string ElevatedStepArgument(InstallationStep step) {
    for (const auto& [known, name] : kStepNames)
        if (known == step) return std::string(kElevatedStepPrefix) + std::string(name);
    return {};
}

bool IsElevatedStepRun(const std::vector<std::string>& arguments) {
    // The prefix alone decides: an unknown step after it still counts as an elevated run, which
    // then does nothing instead of opening a window.
    return !arguments.empty() && arguments.front().starts_with(kElevatedStepPrefix);
}

std::optional<InstallationStep> ElevatedStepOf(const std::vector<std::string>& arguments) {
    // Anything after the one argument makes the whole call name no step.
    if (arguments.size() != 1) return std::nullopt;
    for (const auto& [step, name] : kStepNames)
        if (arguments.front() == ElevatedStepArgument(step)) return step;
    return std::nullopt;
}

std::uint32_t ExitCodeFor(StepOutcome outcome) {
    for (const auto& [known, code] : kExitCodes)
        if (known == outcome) return code;
    // An outcome without a row, such as Impossible, ends as a refusal.
    return kRefusedStepExitCode;
}

StepOutcome OutcomeOfExitCode(std::uint32_t code) {
    for (const auto& [outcome, known] : kExitCodes)
        if (known == code) return outcome;
    // Any code outside the table, 0 included, is never taken for success.
    return StepOutcome::Impossible;
}

}  // namespace zv
