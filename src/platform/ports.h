// The services the portable code asks of the system. Win32 implementations live in win32/,
// in-memory ones in tests/support/.
#pragma once

#include <cstdint>
#include <string>

namespace zv {

struct LocalDateTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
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
    // Any kind of entry: file, folder, hidden or system.
    virtual bool AnyEntryExists(const std::string& path) = 0;
    // A file, not a folder.
    virtual bool FileExists(const std::string& path) = 0;
    // Never replaces an existing entry, and an interrupted copy leaves nothing at the target: the
    // copy appears there whole or not at all.
    virtual bool CopyWithoutOverwrite(const std::string& from, const std::string& to) = 0;
    // A whole, undamaged copy of this program: every byte as the build wrote it, and its version
    // record ours.
    virtual bool IsProgramCopy(const std::string& path) = 0;
    // The product version its version record gives ("2.2"); empty when it cannot be read.
    virtual std::string ProgramVersion(const std::string& path) = 0;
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
    // Stops the process on the spot with exit code 0.
    [[noreturn]] virtual void EndAtOnce() = 0;
    // An end was requested: every event loop stops before its next input.
    virtual bool EndRequested() const = 0;
};

// The two steps of an installation, for the user's own or for the machine: the copy with the
// registration, and the removal of the registration.
enum class InstallationStep { Install, Remove };

// How a step ended, wherever it ran. Declined: the user said no to Windows' prompt. Impossible: no
// elevated copy could be started, or it ended without saying how its step went.
enum class StepOutcome { Done, CopyFailed, RegistryTrouble, RemovalFailed, Declined, Impossible };

// What this run's token allows. Elevated: it may change the machine (an elevated token, an
// administrator's without User Account Control, or a token that cannot be read). Elevatable: an
// administrator's limited token, which Windows' prompt elevates. Standard: a standard user's, which
// no prompt of this user's elevates.
enum class TokenRights { Elevated, Elevatable, Standard };

class Elevation {
public:
    virtual ~Elevation() = default;
    virtual TokenRights Rights() = 0;
    // Runs a machine-wide step in an elevated copy of this program and waits for its outcome.
    virtual StepOutcome RunElevated(InstallationStep step) = 0;
};

}  // namespace zv
