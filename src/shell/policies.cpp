/*
 * Reads the policies from the machine's and the user's registry and merges them into one Policies.
 * ReadHalf collects one side, with Switch checking each value, and ReadPolicies then decides
 * policy by policy which side counts. Trouble never reaches the caller: it is traced, and the
 * policy counts as not set.
 */
#include "shell/policies.h"

#include <string>

#include "platform/trace.h"
#include "shell/registry.h"

namespace zv {
namespace {

// A policy's number, 0 or 1; nothing when it is absent, of another type or out of range.
std::optional<bool> Switch(Registry& registry, std::string_view root, std::string_view name) {
    const std::optional<RegistryValue> value = registry.ReadValue(name);
    // Absence is the ordinary case and stays silent; a value that is there but unusable is traced
    // below.
    if (!value) return std::nullopt;
    const std::optional<std::uint32_t> number = registry.ReadNumber(name);
    const std::string where =
        std::string(root) + " " + std::string(policy_names::Key.substr(1)) + " " + std::string(name);
    if (!number) {
        Trace("policy " + where + ": not a number, not set");
        return std::nullopt;
    }
    if (*number > 1) {
        Trace("policy " + where + ": " + std::to_string(*number) + " is neither 0 nor 1, not set");
        return std::nullopt;
    }
    return *number == 1;
}

struct Half {
    std::optional<bool> yearInName, yearInNameLocked, withHour, perUserInstallationDisabled;
};

// A registry error in the middle keeps what was read before it: if the third read throws, the
// first two values stand and the other two are not set.
Half ReadHalf(RegistryBackend& backend, std::string_view root) {
    Half half;
    try {
        Registry registry(backend, KeyAccess::Read);
        if (!registry.OpenKey(policy_names::Key, false)) return half;
        half.yearInName = Switch(registry, root, policy_names::YearInName);
        half.yearInNameLocked = Switch(registry, root, policy_names::YearInNameLocked);
        half.withHour = Switch(registry, root, policy_names::WithHour);
        half.perUserInstallationDisabled = Switch(registry, root, policy_names::PerUserInstallationDisabled);
    } catch (const RegistryError& failure) {
        Trace(failure.what());
    }
    return half;
}

}  // namespace

Policies ReadPolicies(RegistryBackend& machine, RegistryBackend& user) {
    const Half computer = ReadHalf(machine, "HKLM");
    const Half person = ReadHalf(user, "HKCU");
    const auto either = [](const std::optional<bool>& first, const std::optional<bool>& second) {
        // Tests whether the machine's value is there, not whether it is true: 0 under HKLM wins
        // over 1 under HKCU.
        return first ? first : second;
    };
    Policies policies;
    policies.yearInName = either(computer.yearInName, person.yearInName);
    // The lock needs a value to hold, but the two may come from different sides: YearInName from
    // HKCU is locked by YearInNameLocked from HKLM.
    policies.yearInNameLocked =
        policies.yearInName && either(computer.yearInNameLocked, person.yearInNameLocked).value_or(false);
    if (!policies.yearInName && either(computer.yearInNameLocked, person.yearInNameLocked).value_or(false))
        Trace("policy YearInNameLocked without YearInName: nothing to keep, not locked");
    policies.withHour = either(computer.withHour, person.withHour);
    // The user's half cannot lift what only an administrator may decide, nor decide it.
    policies.perUserInstallationDisabled = computer.perUserInstallationDisabled.value_or(false);
    return policies;
}

}  // namespace zv
