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

template <typename Table, typename Key>
std::string_view NameIn(const Table& table, Key key) {
    for (const auto& [known, name] : table)
        if (known == key) return name;
    return {};
}

}  // namespace

std::string ElevatedStepArgument(ElevatedStep step) {
    return std::string(kElevatedStepPrefix) + std::string(NameIn(kStepNames, step.step)) + "-" +
           std::string(NameIn(kScopeNames, step.scope));
}

bool IsElevatedStepRun(const std::vector<std::string>& arguments) {
    return !arguments.empty() && arguments.front().starts_with(kElevatedStepPrefix);
}

std::optional<ElevatedStep> ElevatedStepOf(const std::vector<std::string>& arguments) {
    if (arguments.size() != 1) return std::nullopt;
    for (const auto& [step, stepName] : kStepNames)
        for (const auto& [scope, scopeName] : kScopeNames)
            if (arguments.front() == ElevatedStepArgument({step, scope})) return ElevatedStep{step, scope};
    return std::nullopt;
}

std::uint32_t ExitCodeFor(StepOutcome outcome) {
    for (const auto& [known, code] : kExitCodes)
        if (known == outcome) return code;
    return kRefusedStepExitCode;
}

StepOutcome OutcomeOfExitCode(std::uint32_t code) {
    for (const auto& [outcome, known] : kExitCodes)
        if (known == code) return outcome;
    return StepOutcome::Impossible;
}

StepOutcome OutcomeOf(const ElevatedRun& run) {
    switch (run.status) {
        case ElevatedRun::Status::Ended: return OutcomeOfExitCode(run.exitCode);
        case ElevatedRun::Status::Declined: return StepOutcome::Declined;
        case ElevatedRun::Status::NotStarted: break;
    }
    return StepOutcome::Impossible;
}

}  // namespace zv
