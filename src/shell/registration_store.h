// The keys the program keeps: for each installation (the machine's, or a user's own) the three
// right-click verbs and the entry in Settings' list of apps; and the year preference, the user's
// own. With the operations on them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/registry_backend.h"
#include "shell/installation.h"
#include "shell/policies.h"
#include "texts.h"

namespace zv {

namespace keys {
// Beneath HKEY_LOCAL_MACHINE for the machine's installation, beneath HKEY_CURRENT_USER for the
// user's: the classes of each, read and written there directly. (HKEY_CLASSES_ROOT merges the two
// on Windows, the user's hiding the machine's; it would give neither as it is.)
inline constexpr std::string_view FolderVerb = "\\Software\\Classes\\Directory\\shell\\ZelVanor";
inline constexpr std::string_view FolderCommand = "\\Software\\Classes\\Directory\\shell\\ZelVanor\\command";
inline constexpr std::string_view DriveVerb = "\\Software\\Classes\\Drive\\shell\\ZelVanor";
inline constexpr std::string_view DriveCommand = "\\Software\\Classes\\Drive\\shell\\ZelVanor\\command";
inline constexpr std::string_view BackgroundVerb = "\\Software\\Classes\\Directory\\Background\\shell\\ZelVanor";
inline constexpr std::string_view BackgroundCommand =
    "\\Software\\Classes\\Directory\\Background\\shell\\ZelVanor\\command";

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

// The keys of the user's classes that the verbs stand beneath, the deepest first.
inline constexpr std::array<std::string_view, 6> UserClassesOnTheWay = {
    "\\Software\\Classes\\Directory\\Background\\shell",
    "\\Software\\Classes\\Directory\\Background",
    "\\Software\\Classes\\Directory\\shell",
    "\\Software\\Classes\\Directory",
    "\\Software\\Classes\\Drive\\shell",
    "\\Software\\Classes\\Drive",
};

// Beneath HKEY_CURRENT_USER: a standard account may write there, so no run loses the choice.
inline constexpr std::string_view UserKey = "\\Software\\ZelVanor";
inline constexpr std::string_view YearKey = "\\Software\\ZelVanor\\lannee";

// Beneath HKEY_LOCAL_MACHINE, written by the program's Windows Installer package alone: the value
// WindowsInstaller holds its product code while the package is installed.
inline constexpr std::string_view MachineKey = "\\Software\\ZelVanor";
inline constexpr std::string_view WindowsInstallerValue = "WindowsInstaller";
// Where the x86 package's mark lands on 64-bit Windows: a 32-bit package writes the 32-bit view.
inline constexpr std::string_view MachineKeyOfThe32BitView = "\\Software\\WOW6432Node\\ZelVanor";

// Beneath the installation's root too: the entry of Settings, Apps (and of the control panel's list).
inline constexpr std::string_view AppsEntry = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZelVanor";
}  // namespace keys

inline constexpr std::string_view kMenuEntryText = texts::MenuEntry;

// The command the shell runs: the quoted path, then the clicked folder. The explorer starts a verb
// in the folder that holds the clicked one, so the folder must travel in the command. The dot
// keeps a drive root's "C:\" from escaping the closing quote ("C:\"" reads as C:"); the program
// takes it off again when it makes the path absolute.
std::string CommandValueFor(std::string_view installedExePath);
// What Settings runs for "Désinstaller": the removal question (and for the machine's, Windows'
// prompt).
std::string UninstallCommandFor(std::string_view installedExePath);
// What deployment tools and Settings' management run for a silent removal.
std::string QuietUninstallCommandFor(const Installation& installation);
// What the classic menu shows beside the entry: the program's main icon.
std::string IconFor(std::string_view installedExePath);

// The two registry roots the program works under.
struct RegistryRoots {
    RegistryBackend& currentUser;   // HKEY_CURRENT_USER
    RegistryBackend& localMachine;  // HKEY_LOCAL_MACHINE
};

// Registry only: it shows nothing and ends nothing; its callers tell the user.
class RegistrationStore {
public:
    explicit RegistrationStore(RegistryRoots roots);

    // The user's own: these report nothing and raise nothing, whatever the registry does.
    void SaveYearPreference();
    void ClearYearPreference();
    // "0": the user chose no year where a policy would otherwise give one (a build that reads
    // only "1" reads it right too).
    void SaveNoYearPreference();
    // The year preference reads exactly "1".
    bool ReadYearPreference();
    // The user's own choice: the year ("1"), none (any other value), or never made (no value).
    std::optional<bool> ReadYearChoice();
    // What IT set, from both halves of Group Policy.
    Policies ReadPolicies() { return zv::ReadPolicies(roots_.localMachine, roots_.currentUser); }
    // The user's key with everything beneath it, as a removal leaves the machine.
    void ForgetUser();

    // Under the installation's own root (the machine's needs an elevated run): each verb, then the
    // Apps entry, each written as exactly the program's values (whatever else was in its key goes).
    // Raises the RegistryError of the first key that is refused; nothing is written when any key
    // would refuse its write.
    void WriteVerbs(const Installation& installation);
    // Every verb exists, points exactly at the installed copy and holds nothing but the program's
    // values, and so does the Apps entry. Reports nothing.
    bool VerifyVerbs(const Installation& installation);
    // Deletes every verb and the Apps entry of that installation with what lies below them, all of
    // them tried, then the user's classes keys on the way that are left empty. Raises a
    // RegistryError when one of the program's keys is still there afterwards.
    void RemoveVerbs(const Installation& installation);
    // Whether any verb or the Apps entry of that installation is there at all.
    bool AnyKeyOf(const Installation& installation);
    // The product code ("{...}", checked to be one) of the Windows Installer package that installed
    // the machine's copy; empty when none did.
    std::string WindowsInstallerProduct();

private:
    // The user's year choice as its value, in their own key.
    void WriteYearChoice(std::string_view value);
    RegistryBackend& RootOf(const Installation& installation);

    RegistryRoots roots_;
};

}  // namespace zv
