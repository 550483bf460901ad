// Who installs where. The words of both installations (the machine's, in the Windows directory,
// and a user's own, in their folder for programs), and the one policy that decides, for this run,
// which installation a step acts on, whether it must go to an elevated copy, and whether a removal
// forgets the user's year choice. The flows, the silent switches and the elevated copy all ask it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_version.h"
#include "platform/ports.h"
#include "texts.h"
#include "version.h"

namespace zv {

// This build's version, as its version record says it.
inline constexpr FileVersion kOwnVersion = {{ZV_VERSION_MAJOR, ZV_VERSION_MINOR, ZV_VERSION_PATCH, 0}};

inline constexpr std::string_view kProgramFileName = "zelvanor.exe";
// The user's folder for the copy, and the machine's for Windows 11's menu, each in its folder for programs.
inline constexpr std::string_view kProgramFolderName = "ZelVanor";
inline constexpr std::string_view kMenuHandlerFileName = "zelvanor-menu.dll";
inline constexpr std::string_view kMenuPackageFileName = "ZelVanor.msix";

// A name inside an installation's folder: the folder as the system reports it, a separator and
// the name, appended unchanged (a drive root would give "C:\\zelvanor.exe", which still names the
// file), so that every path the keys hold is spelled exactly as worked out.
std::string JoinedUnchanged(std::string_view folder, std::string_view name);

// The machine's installation needs an administrator; nothing of the user's does.
enum class InstallScope { User, Machine };

// The copy with the registration, and the removal of the registration.
enum class InstallationStep { Install, Remove };

// How a step ended, wherever it ran. Declined: the user said no to Windows' prompt. Impossible: no
// elevated copy could be started, or it ended without saying how its step went.
enum class StepOutcome { Done, CopyFailed, RegistryTrouble, RemovalFailed, Declined, Impossible };

// Where one installation lives, as its keys name it, and every place of it the steps act on: worked
// out once, by the policy.
struct Installation {
    InstallScope scope = InstallScope::Machine;
    std::string location;  // the folder that holds the copy; empty where the system cannot say
    std::string exePath;   // the copy in it, the one its verbs and Windows 11's menu start
    // What the Apps entry says of the copy that is there: its size and its version record's, as
    // the steps read them from the copy (this build's until they have).
    std::uint32_t sizeKiB = 0;
    std::string displayVersion = DisplayText(kOwnVersion);
    // The machine's, installed by the program's Windows Installer package: its product code. Windows
    // Installer owns the copy and the Settings entry then; the program keeps its registration.
    std::string windowsInstallerProduct = {};
    // Windows 11's menu: the folder of the handler and the package, which holds no program (the
    // user's inside the user's ZelVanor folder, the machine's its own under Program Files); empty
    // where the system cannot say.
    std::string menuFolder = {};
    // What an earlier layout left that this one no longer has: the menu's files beside the user's
    // copy, a copy of the program in the machine's menu folder.
    std::vector<std::string> formerMenuFiles = {};
    // Where a removal renames a file still in use (the user's into the temporary folder, so that
    // the user's folder can go; empty: beside itself), and whether what is left may go at the next
    // restart (only an elevated run may ask).
    std::string asideFolder = {};
    bool mayAskRestart = false;
    // The copy's folder is the program's own: made for the copy, and removed once empty.
    bool ownsLocation = false;
};

class RegistrationStore;

class InstallationPolicy {
public:
    InstallationPolicy(RegistrationStore& store, FileSystem& files, Elevation& elevation);

    // Where each installation lives on this machine, for this user. The user's folder is asked once
    // a run, and only when needed: the shell's folders cost a library of their own.
    Installation Place(InstallScope scope);

    // What the first-run question and the completion act on: a standard user's run on the user's
    // own; any other on the user's where a key of it is there, else on the machine's.
    Installation InstallTarget();
    // What a removal acts on: the installation whose copy this program file is (by the file's
    // identity, whatever spelling of its path started it); for any other (a download) the user's
    // where a key of it is there, else the machine's. A standard user's run: the user's own.
    Installation RemovalTarget();
    // The installation whose entries the explorer shows: the user's where a key of it is there (the
    // user's classes hide the machine's), else the machine's.
    Installation MenuInstallation();
    // A removal of the user's installation that finds nothing of it, where the machine's is there:
    // only an administrator removes that one, and the user's removal has nothing to do.
    bool OnlyTheMachinesIsThere(const Installation& target);

    // A machine's step of a limited administrator's run goes to an elevated copy, after Windows'
    // prompt; anything else runs in this process.
    bool NeedsElevatedCopy(const Installation& target);
    // The silent switches and the elevated copy act without asking: the machine's only in an
    // elevated run. A user's own only for a user: the system account's profile is no user's.
    bool MayActSilentlyOn(InstallScope scope);
    // An elevated copy acts on the machine's alone: it may run as another account than the user's.
    static bool ElevatedCopyMayActOn(InstallScope scope) { return scope == InstallScope::Machine; }
    // The year choice is the user's: a removal run by the user forgets it, and so does a silent
    // removal of the user's own; a silent machine's removal (perhaps as the system) does not.
    static bool RemovalForgetsYearChoice(InstallScope scope, bool silent) {
        return !silent || scope == InstallScope::User;
    }

private:
    bool UserKeysPresent();
    bool UserIsTarget();

    RegistrationStore& store_;
    FileSystem& files_;
    Elevation& elevation_;
    std::optional<Installation> user_;
    std::optional<Installation> machine_;
};

}  // namespace zv
