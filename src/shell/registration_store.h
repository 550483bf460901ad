// The keys of the two right-click verbs and of the year preference, and the six operations on them.
#pragma once

#include <string>
#include <string_view>

#include "platform/ports.h"
#include "platform/registry_backend.h"

namespace zv {

namespace keys {
inline constexpr std::string_view FolderVerb = "\\Directory\\shell\\ZelVanor";
inline constexpr std::string_view FolderCommand = "\\Directory\\shell\\ZelVanor\\command";
inline constexpr std::string_view DriveVerb = "\\Drive\\shell\\ZelVanor";
inline constexpr std::string_view DriveCommand = "\\Drive\\shell\\ZelVanor\\command";
inline constexpr std::string_view YearKey = "\\Directory\\shell\\ZelVanor\\lannee";
}  // namespace keys

inline constexpr std::string_view kMenuEntryText = "ZelVanor";

// The command the shell runs: the path bare, or quoted when it holds a blank, since an unquoted
// path with a blank could start another program.
std::string CommandValueFor(std::string_view installedExePath);

class RegistrationStore {
public:
    RegistrationStore(RegistryBackend& backend, Dialogs& dialogs, Lifecycle& lifecycle);

    // Both report nothing and raise nothing, whatever the registry does.
    void WriteClassesDefault(std::string_view key, std::string_view value);
    void DeleteClassesKey(std::string_view key);

    // Raises the RegistryError of the first write that fails; what was written before stays.
    void WriteVerbs(const std::string& installedExePath);
    // Both verbs exist and point exactly at the installed copy. Reports nothing.
    bool VerifyVerbs(const std::string& installedExePath);
    // The year preference reads exactly "1". Reports nothing.
    bool ReadYearPreference();
    // Deletes both verbs with what lies below them. A verb key still there afterwards is a failure:
    // its message, then the end at once.
    void RemoveVerbs();

private:
    RegistryBackend& backend_;
    Dialogs& dialogs_;
    Lifecycle& lifecycle_;
};

}  // namespace zv
