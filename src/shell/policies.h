// What IT sets for every user through Group Policy or Intune, under Software\Policies\ZelVanor in
// the machine's registry (the computer half) and the user's (the user half): the machine's value
// wins, value by value. A value of another type than a number, or out of its range, counts as not
// set (traced). Read once at start, by the runs that show the window or install.
#pragma once

#include <optional>
#include <string_view>

#include "platform/registry_backend.h"

namespace zv {

namespace policy_names {
inline constexpr std::string_view Key = "\\Software\\Policies\\ZelVanor";
inline constexpr std::string_view YearInName = "YearInName";              // 0 or 1: the year choice to start with
inline constexpr std::string_view YearInNameLocked = "YearInNameLocked";  // 1: the user may not change it
inline constexpr std::string_view WithHour = "WithHour";                  // 0 or 1: "Avec l'heure ?" at start
// 1, the machine's alone: no installation for the user alone.
inline constexpr std::string_view PerUserInstallationDisabled = "PerUserInstallationDisabled";
}  // namespace policy_names

struct Policies {
    std::optional<bool> yearInName;
    bool yearInNameLocked = false;  // only with yearInName: it is what the user keeps
    std::optional<bool> withHour;
    bool perUserInstallationDisabled = false;
    bool operator==(const Policies&) const = default;
};

Policies ReadPolicies(RegistryBackend& machine, RegistryBackend& user);

}  // namespace zv
