/*
 * Chooses the installation a step acts on from the run's rights, the user's keys and the identity
 * of the running file. Each choice goes through Place, which works out a scope's paths once and
 * keeps them for the policy's lifetime. Rights and keys are asked again at each decision, so a
 * choice can change after a step while the paths stay the same.
 */
#include "shell/installation.h"

#include "shell/menu_command.h"
#include "shell/registration_store.h"

namespace zv {

std::string JoinedUnchanged(std::string_view folder, std::string_view name) {
    return std::string(folder) + "\\" + std::string(name);
}

InstallationPolicy::InstallationPolicy(RegistrationStore& store, FileSystem& files, Elevation& elevation)
    : store_(store), files_(files), elevation_(elevation) {}

Installation InstallationPolicy::Place(InstallScope scope) {
    if (scope == InstallScope::Machine) {
        if (!machine_) {
            const std::string windows = files_.WindowsDirectory();
            const std::string programFiles = files_.ProgramFilesDirectory();
            Installation machine{InstallScope::Machine, windows, JoinedUnchanged(windows, kProgramFileName)};
            machine.windowsInstallerProduct = store_.WindowsInstallerProduct();
            // Without a Program Files path both menu fields stay empty, so no step is given a path
            // such as "\ZelVanor".
            if (!programFiles.empty()) {
                machine.menuFolder = JoinedUnchanged(programFiles, kProgramFolderName);
                machine.formerMenuFiles = {JoinedUnchanged(machine.menuFolder, kProgramFileName)};
            }
            machine.mayAskRestart = true;
            machine_ = machine;
        }
        // Returned by value: a size or version the caller fills in does not reach the kept one.
        return *machine_;
    }
    if (!user_) {
        const std::string programs = files_.UserProgramsDirectory();
        Installation user;
        user.scope = InstallScope::User;
        // With no programs folder the paths stay empty, but the result is still kept and the
        // folder is not asked for again.
        if (!programs.empty()) {
            user.location = JoinedUnchanged(programs, kProgramFolderName);
            user.exePath = JoinedUnchanged(user.location, kProgramFileName);
            user.menuFolder = JoinedUnchanged(user.location, menu::kUserMenuFolderName);
            user.formerMenuFiles = {JoinedUnchanged(user.location, kMenuHandlerFileName),
                                    JoinedUnchanged(user.location, kMenuPackageFileName)};
        }
        user.asideFolder = files_.TemporaryDirectory();
        user.ownsLocation = true;
        user_ = user;
    }
    return *user_;
}

// The user's installation counts as there when a key of it is; only then is the user's folder
// asked for (a start from the machine's menu loads no shell for it).
bool InstallationPolicy::UserKeysPresent() { return store_.AnyKeyOf(Installation{InstallScope::User, {}, {}}); }

// A standard user's run is settled by its rights alone, without reading the keys.
bool InstallationPolicy::UserIsTarget() { return elevation_.Rights() == TokenRights::Standard || UserKeysPresent(); }

Installation InstallationPolicy::InstallTarget() {
    return Place(UserIsTarget() ? InstallScope::User : InstallScope::Machine);
}

Installation InstallationPolicy::RemovalTarget() {
    if (elevation_.Rights() == TokenRights::Standard) return Place(InstallScope::User);
    const Installation machine = Place(InstallScope::Machine);
    // Tests the location because exePath is never empty here: an empty folder still joins to
    // "\zelvanor.exe".
    if (!machine.location.empty() && files_.IsOwnProgramFile(machine.exePath)) return machine;
    const bool userKeys = UserKeysPresent();
    const Installation user = Place(InstallScope::User);
    // The machine's own copy was ruled out above, so the user's keys now decide, and without them
    // the file's identity.
    if (userKeys || (!user.exePath.empty() && files_.IsOwnProgramFile(user.exePath))) return user;
    return machine;
}

Installation InstallationPolicy::MenuInstallation() {
    // Rights play no part, unlike in InstallTarget: a standard user without keys gets the
    // machine's.
    return Place(UserKeysPresent() ? InstallScope::User : InstallScope::Machine);
}

bool InstallationPolicy::OnlyTheMachinesIsThere(const Installation& target) {
    // Any entry at the user's path, even a folder, counts as something left to remove; the
    // machine's copy must be a file.
    if (target.scope != InstallScope::User || store_.AnyKeyOf(target) ||
        (!target.exePath.empty() && files_.AnyEntryExists(target.exePath)))
        return false;
    const Installation machine = Place(InstallScope::Machine);
    return store_.AnyKeyOf(machine) || (!machine.exePath.empty() && files_.FileExists(machine.exePath));
}

bool InstallationPolicy::NeedsElevatedCopy(const Installation& target) {
    // An Elevated run already has the rights and stays in this process.
    return target.scope == InstallScope::Machine && elevation_.Rights() == TokenRights::Elevatable;
}

bool InstallationPolicy::MayActSilentlyOn(InstallScope scope) {
    if (scope == InstallScope::Machine) return elevation_.Rights() == TokenRights::Elevated;
    return !elevation_.RunsAsSystemAccount();
}

}  // namespace zv
