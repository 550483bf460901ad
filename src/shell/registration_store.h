// The keys of the three right-click verbs and of the year preference, and the operations on them.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/registry_backend.h"

namespace zv {

namespace keys {
inline constexpr std::string_view FolderVerb = "\\Directory\\shell\\ZelVanor";
inline constexpr std::string_view FolderCommand = "\\Directory\\shell\\ZelVanor\\command";
inline constexpr std::string_view DriveVerb = "\\Drive\\shell\\ZelVanor";
inline constexpr std::string_view DriveCommand = "\\Drive\\shell\\ZelVanor\\command";
inline constexpr std::string_view BackgroundVerb = "\\Directory\\Background\\shell\\ZelVanor";
inline constexpr std::string_view BackgroundCommand = "\\Directory\\Background\\shell\\ZelVanor\\command";
inline constexpr std::string_view YearKey = "\\Directory\\shell\\ZelVanor\\lannee";

struct Verb {
    std::string_view key;
    std::string_view command;
};
// Folders, drives, and the empty space of an open folder, in the order they are written.
inline constexpr std::array<Verb, 3> Verbs = {{
    {FolderVerb, FolderCommand},
    {DriveVerb, DriveCommand},
    {BackgroundVerb, BackgroundCommand},
}};
}  // namespace keys

inline constexpr std::string_view kMenuEntryText = "ZelVanor";

// The command the shell runs: the quoted path, then the clicked folder. The explorer starts a verb
// in the folder that holds the clicked one, so the folder must travel in the command. The dot
// keeps a drive root's "C:\" from escaping the closing quote ("C:\"" reads as C:"); the program
// takes it off again when it makes the path absolute.
std::string CommandValueFor(std::string_view installedExePath);

// Registry only: it shows nothing and ends nothing; its callers tell the user.
class RegistrationStore {
public:
    explicit RegistrationStore(RegistryBackend& backend);

    // The year preference lives inside the folder verb's key: saving it never creates that key,
    // which the explorer would show as an entry that starts nothing. Both report nothing and
    // raise nothing, whatever the registry does.
    void SaveYearPreference();
    void ClearYearPreference();

    // Raises the RegistryError of the first write that fails; what was written before stays.
    void WriteVerbs(const std::string& installedExePath);
    // Every verb exists and points exactly at the installed copy. Reports nothing.
    bool VerifyVerbs(const std::string& installedExePath);
    // The year preference reads exactly "1". Reports nothing.
    bool ReadYearPreference();
    // Deletes every verb with what lies below it, all of them tried. Raises a RegistryError when
    // a verb key is still there afterwards.
    void RemoveVerbs();

private:
    RegistryBackend& backend_;
};

}  // namespace zv
