/*
 * Carries a step to another process and its result back as plain values. The starting run turns a
 * step and scope into one argument, the copy turns that argument back into the pair, and the
 * outcome returns as an exit code. Both directions read the same constant tables, so a value added
 * to one table serves both.
 */
#include "shell/elevated_step.h"

#include <array>
#include <utility>

namespace zv {
namespace {

constexpr std::array<std::pair<InstallationStep, std::string_view>, 2> kStepNames = {{
    {InstallationStep::Install, "installer"},
    {InstallationStep::Remove, "desinstaller"},
}};
constexpr std::array<std::pair<InstallScope, std::string_view>, 2> kScopeNames = {{
    {InstallScope::Machine, "machine"},
    {InstallScope::User, "utilisateur"},
}};

// Codes of our own, far from the small numbers and the NTSTATUS values a process may end with.
constexpr std::array<std::pair<StepOutcome, std::uint32_t>, 4> kExitCodes = {{
    {StepOutcome::Done, 0x5A560000},
    {StepOutcome::CopyFailed, 0x5A560001},
    {StepOutcome::RegistryTrouble, 0x5A560002},
    {StepOutcome::RemovalFailed, 0x5A560003},
}};

// What a table gives for a key, and back; the fallback for what it does not hold.
template <typename Table, typename Key, typename Value>
Value ValueIn(const Table& table, Key key, Value fallback) {
    // A linear search where the first match wins, so keys, and for KeyIn the values too, must stay
    // unique.
    for (const auto& [known, value] : table)
        if (known == key) return value;
    return fallback;
}
template <typename Table, typename Key, typename Value>
Key KeyIn(const Table& table, Value value, Key fallback) {
    for (const auto& [key, known] : table)
        if (known == value) return key;
    return fallback;
}

}  // namespace

std::string ElevatedStepArgument(ElevatedStep step) {
    // Install with Machine gives "--zelvanor-etape=installer-machine".
    return std::string(kElevatedStepPrefix) + std::string(ValueIn(kStepNames, step.step, std::string_view())) + "-" +
           std::string(ValueIn(kScopeNames, step.scope, std::string_view()));
}

bool IsElevatedStepRun(const std::vector<std::string>& arguments) {
    // Looks only at how the first argument begins: an unknown step after the prefix passes here,
    // yet ElevatedStepOf gives nothing for it.
    return !arguments.empty() && arguments.front().starts_with(kElevatedStepPrefix);
}

std::optional<ElevatedStep> ElevatedStepOf(const std::vector<std::string>& arguments) {
    if (arguments.size() != 1) return std::nullopt;
    // Rebuilds the four valid arguments and compares whole strings, so other case or trailing text
    // never matches.
    for (const auto& [step, stepName] : kStepNames)
        for (const auto& [scope, scopeName] : kScopeNames)
            if (arguments.front() == ElevatedStepArgument({step, scope})) return ElevatedStep{step, scope};
    return std::nullopt;
}

// Declined and Impossible have no row: both leave as kRefusedStepExitCode, which OutcomeOfExitCode
// reads as Impossible.
std::uint32_t ExitCodeFor(StepOutcome outcome) { return ValueIn(kExitCodes, outcome, kRefusedStepExitCode); }

StepOutcome OutcomeOfExitCode(std::uint32_t code) { return KeyIn(kExitCodes, code, StepOutcome::Impossible); }

StepOutcome OutcomeOf(const ElevatedRun& run) {
    switch (run.status) {
        // The exit code is read only for a copy that ended.
        case ElevatedRun::Status::Ended: return OutcomeOfExitCode(run.exitCode);
        case ElevatedRun::Status::Declined: return StepOutcome::Declined;
        case ElevatedRun::Status::NotStarted: break;
    }
    return StepOutcome::Impossible;
}

}  // namespace zv
