// The services the portable code asks of the system. Win32 implementations live in win32/,
// in-memory ones in tests/support/.
#pragma once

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
    // Any kind of entry: file, folder, hidden or system.
    virtual bool AnyEntryExists(const std::string& path) = 0;
    // A file, not a folder.
    virtual bool FileExists(const std::string& path) = 0;
    // Never replaces an existing entry.
    virtual bool CopyWithoutOverwrite(const std::string& from, const std::string& to) = 0;
    // Exactly one directory; no parent is made.
    virtual bool CreateOneDirectory(const std::string& path) = 0;
    virtual std::string WorkingDirectory() = 0;
    // The absolute path, without a trailing dot or separator (a drive root keeps "C:\"), when the
    // text names an existing folder; empty otherwise.
    virtual std::string ExistingFolder(const std::string& text) = 0;
    virtual std::string OwnExecutablePath() = 0;
};

enum class MessageKind { Confirmation, Information, Error, Plain };

// Closed: a confirmation dismissed from its title bar, neither yes nor no.
enum class Answer { Yes, No, Closed, Ok };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual Answer Show(MessageKind kind, const std::string& text) = 0;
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

}  // namespace zv
