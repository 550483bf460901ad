#include "shell/installation.h"

#include "shell/registration_store.h"

namespace zv {

std::string JoinedUnchanged(std::string_view folder, std::string_view name) {
    return std::string(folder) + "\\" + std::string(name);
}

InstallationPolicy::InstallationPolicy(RegistrationStore& store, FileSystem& files, Elevation& elevation)
    : store_(store), files_(files), elevation_(elevation) {}

Installation InstallationPolicy::Place(InstallScope scope) {
    if (scope == InstallScope::Machine) {
        const std::string windows = files_.WindowsDirectory();
        Installation machine{InstallScope::Machine, windows, JoinedUnchanged(windows, kProgramFileName)};
        machine.windowsInstallerProduct = store_.WindowsInstallerProduct();
        return machine;
    }
    if (!user_) {
        const std::string programs = files_.UserProgramsDirectory();
        const std::string folder = programs.empty() ? std::string() : JoinedUnchanged(programs, kProgramFolderName);
        user_ = Installation{InstallScope::User, folder,
                             folder.empty() ? std::string() : JoinedUnchanged(folder, kProgramFileName)};
    }
    return *user_;
}

// The user's installation counts as there when a key of it is; only then is the user's folder
// asked for (a start from the machine's menu loads no shell for it).
bool InstallationPolicy::UserKeysPresent() { return store_.AnyKeyOf(Installation{InstallScope::User, {}, {}}); }

bool InstallationPolicy::UserIsTarget() { return elevation_.Rights() == TokenRights::Standard || UserKeysPresent(); }

Installation InstallationPolicy::InstallTarget() {
    return Place(UserIsTarget() ? InstallScope::User : InstallScope::Machine);
}

Installation InstallationPolicy::RemovalTarget() {
    if (elevation_.Rights() == TokenRights::Standard) return Place(InstallScope::User);
    const Installation machine = Place(InstallScope::Machine);
    if (!machine.location.empty() && files_.IsOwnProgramFile(machine.exePath)) return machine;
    const bool userKeys = UserKeysPresent();
    const Installation user = Place(InstallScope::User);
    if (userKeys || (!user.exePath.empty() && files_.IsOwnProgramFile(user.exePath))) return user;
    return machine;
}

Installation InstallationPolicy::MenuInstallation() {
    return Place(UserKeysPresent() ? InstallScope::User : InstallScope::Machine);
}

std::string InstallationPolicy::MachineMenuFolder() {
    const std::string programFiles = files_.ProgramFilesDirectory();
    return programFiles.empty() ? std::string() : JoinedUnchanged(programFiles, kProgramFolderName);
}

bool InstallationPolicy::NeedsElevatedCopy(const Installation& target) {
    return target.scope == InstallScope::Machine && elevation_.Rights() == TokenRights::Elevatable;
}

bool InstallationPolicy::MayActSilentlyOn(InstallScope scope) {
    if (scope == InstallScope::Machine) return elevation_.Rights() == TokenRights::Elevated;
    return !elevation_.RunsAsSystemAccount();
}

}  // namespace zv
