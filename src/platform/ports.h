// The services the portable code asks of the system. Win32 implementations live in win32/,
// in-memory ones in tests/support/.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_version.h"

namespace zv {

struct LocalDateTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime Now() = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // As the system reports it; empty when it cannot.
    virtual std::string WindowsDirectory() = 0;
    // The user's own folder for programs (%LOCALAPPDATA%\Programs); empty when it cannot be had.
    virtual std::string UserProgramsDirectory() = 0;
    // The machine's folder for programs (%ProgramFiles%, as the machine's registry gives it for the
    // build's own width); empty when it cannot be had.
    virtual std::string ProgramFilesDirectory() = 0;
    // Any kind of entry: file, folder, hidden or system.
    virtual bool AnyEntryExists(const std::string& path) = 0;
    // A file, not a folder.
    virtual bool FileExists(const std::string& path) = 0;
    // A copy of the running program's own file, as it was when the run began (read through the
    // handle opened then, never through its path, which another program may have given to another
    // file meanwhile). Never replaces an existing entry, and an interrupted copy leaves nothing at
    // the target: the copy appears there whole or not at all.
    virtual bool CopyOwnProgramTo(const std::string& to) = 0;
    // The same copy, checked byte for byte, under a new name that nothing had in the folder of
    // target; its path, or empty when it could not be written whole (nothing is left then).
    virtual std::string WriteOwnProgramBeside(const std::string& target) = 0;
    // A file or folder renamed, never over an existing entry. A running program's file may be
    // renamed (not deleted) on Windows.
    virtual bool RenameEntry(const std::string& from, const std::string& to) = 0;
    // Windows refuses to delete a read-only file (error 5): the program clears the attribute of its
    // own files first.
    virtual bool DeleteFileAt(const std::string& path) = 0;
    virtual bool IsReadOnly(const std::string& path) = 0;
    virtual bool SetReadOnly(const std::string& path, bool readOnly) = 0;
    // Asks Windows to delete the file (or a folder, empty by then) at the next restart; only an
    // elevated run may.
    virtual bool DeleteAtRestart(const std::string& path) = 0;
    // Removes the folder only when it is empty.
    virtual bool RemoveEmptyFolder(const std::string& path) = 0;
    // The names (not paths) of the files in folder whose names begin with prefix, in any case.
    virtual std::vector<std::string> FileNamesIn(const std::string& folder, const std::string& prefix) = 0;
    // The user's folder for temporary files, without its final separator; empty when unknown.
    virtual std::string TemporaryDirectory() = 0;
    // Whether the file at path is the running program's own file: the same file (volume and
    // file index), whatever spelling of its path (another drive, a short name, a device form).
    virtual bool IsOwnProgramFile(const std::string& path) = 0;
    // A whole, undamaged copy of this program: every byte as the build wrote it, and its version
    // record ours.
    virtual bool IsProgramCopy(const std::string& path) = 0;
    // The version its version record gives, when that record is ZelVanor's; nothing for a folder,
    // another program's file or a file without a readable record.
    virtual std::optional<FileVersion> ZelVanorVersion(const std::string& path) = 0;
    // Windows 11's menu files of the program's own: the handler by its version record (the
    // handler's internal name), the package by its entries. Another program's file at one of their
    // names is neither, and is never replaced or deleted.
    virtual bool IsMenuHandlerFile(const std::string& path) = 0;
    virtual bool IsMenuPackageFile(const std::string& path) = 0;
    // In bytes; 0 when the file cannot be read.
    virtual std::uint64_t FileSize(const std::string& path) = 0;
    // Exactly one directory; no parent is made. The path goes to the system as it is given.
    virtual bool CreateOneDirectory(const std::string& path) = 0;
    // Tells the explorer that this folder (in its ordinary form) was made, so that a view of its
    // parent shows it at once, a network folder's too.
    virtual void AnnounceNewFolder(const std::string& path) = 0;
    virtual std::string WorkingDirectory() = 0;
    virtual std::string OwnExecutablePath() = 0;
};

// Windows 11's menu: the handler and the package this build carries (the 32-bit build and a release
// without a certificate carry neither), and Windows' deployment of the package for the user.
enum class MenuFile { Handler, Package };

// What Windows answered a deployment: the kind of answer, and its HRESULT. Deferred: registered as
// soon as the package's programs (a ZelVanor window, the explorer's menu) close.
enum class DeploymentOutcome {
    Done, Deferred, NotFound, AlreadyExists, Untrusted, SideloadingBlocked, DeploymentBlocked, InvalidPackage,
    PublisherNotSubject, InUse, Downgrade, InstallFailed, RegistrationFailed, NoDeployment, Other
};
struct DeploymentAnswer {
    DeploymentOutcome outcome = DeploymentOutcome::Done;
    std::int32_t code = 0;
};

class MenuPackage {
public:
    virtual ~MenuPackage() = default;
    virtual bool Carried() = 0;
    // The name Windows registers the carried package under; empty when none is carried.
    virtual std::string FullName() = 0;
    // The carried file, checked byte for byte, under a new name that nothing had in the folder of
    // target; its path, or empty when it could not be written whole (nothing is left then).
    virtual std::string WriteBeside(MenuFile file, const std::string& target) = 0;
    // The file at path holds exactly the carried bytes.
    virtual bool IsCarried(MenuFile file, const std::string& path) = 0;
    // Windows' build number (Windows 11 from 22000); 0 when it cannot be read.
    virtual std::uint32_t WindowsBuild() = 0;
    // The package registered for this user with folder as its content (a changed package of the
    // same version too), or every package of its family removed for this user, whatever their
    // versions: started, and answered by Answer. They run in the order started, never two at once,
    // and no caller waits for one to start.
    virtual void StartRegistration(const std::string& packagePath, const std::string& folder) = 0;
    virtual void StartRemoval(const std::string& familyName) = 0;
    // The same for every user of the machine (an elevated run): the package staged with folder as
    // its content, then provisioned by its family name; or deprovisioned, and every package of the
    // family removed for them all.
    virtual void StartProvisioning(const std::string& packagePath, const std::string& folder,
                                   const std::string& familyName) = 0;
    virtual void StartRemovalForEveryUser(const std::string& familyName) = 0;
    // The answer of the operation started last, waiting for it at most that long; nothing when
    // none was started, or while it still runs.
    virtual std::optional<DeploymentAnswer> Answer(std::uint32_t waitMilliseconds) = 0;
};

// One step at a time on one installation, whatever process runs it: two installations, upgrades
// or removals of the same installation wait for each other (the user's of one user, or the
// machine's).
class StepLock {
public:
    virtual ~StepLock() = default;
    // Waits for another run's step at most waitMilliseconds; false when the lock could not be had
    // (the step goes on all the same: a lock is never a reason to fail).
    virtual bool Lock(bool perUser, std::uint32_t waitMilliseconds) = 0;
    virtual void Unlock() = 0;
};

enum class MessageKind { Confirmation, Information, Error, Plain };

// Closed: a confirmation dismissed from its title bar, neither yes nor no.
enum class Answer { Yes, No, Closed, Ok };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // yesElevates: the confirmation's "&Oui" will ask Windows for elevation and shows its shield.
    virtual Answer Show(MessageKind kind, const std::string& text, bool yesElevates = false) = 0;
};

class Lifecycle {
public:
    virtual ~Lifecycle() = default;
    // The running handler finishes; the event loop stops before the next input.
    virtual void RequestEnd() = 0;
    // An end was requested: every event loop stops before its next input.
    virtual bool EndRequested() const = 0;
};

// What this run's token allows. Elevated: it may change the machine (an elevated token, an
// administrator's without User Account Control, or a token that cannot be read). Elevatable: an
// administrator's limited token, which Windows' prompt elevates. Standard: a standard user's, which
// no prompt of this user's elevates.
enum class TokenRights { Elevated, Elevatable, Standard };

// What starting an elevated copy gave. Declined: the user said no to Windows' prompt. NotStarted:
// no copy could be started, or its end could not be read.
struct ElevatedRun {
    enum class Status { Ended, Declined, NotStarted };
    Status status = Status::NotStarted;
    std::uint32_t exitCode = 0;
};

class Elevation {
public:
    virtual ~Elevation() = default;
    virtual TokenRights Rights() = 0;
    // The run is the system account's (a deployment agent's): its profile is no user's.
    virtual bool RunsAsSystemAccount() = 0;
    // Starts this program elevated (after Windows' prompt) with this one argument, and waits for it.
    virtual ElevatedRun RunElevatedCopy(const std::string& argument) = 0;
    // Starts Windows Installer's removal of that product (its own question, prompt and progress),
    // without waiting; false when it could not be started.
    virtual bool StartWindowsInstallerRemoval(const std::string& productCode) = 0;
};

}  // namespace zv
