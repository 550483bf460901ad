// The file system, clock and lifecycle ports on Win32.
#pragma once

#include <optional>
#include <string>

#include "platform/ports.h"
#include "platform/win32/owned_handle.h"

namespace zv {

// Written beside the target under a name of our own that nothing had (made new: whatever else is
// there stays as it is), on disk, read back and checked to be byte for byte those bytes; its path,
// or empty (and nothing left) when it could not be.
std::string WriteWholeBeside(const std::string& bytes, const std::string& target);
// Every byte of a file, or nothing when it cannot be read.
std::optional<std::string> WholeFile(const std::string& path);

class Win32FileSystem : public FileSystem {
public:
    // Opens the running program's own file, for the whole run: no one may write it while the run
    // lives (it may still be renamed), and a copy of the program is made from this handle.
    Win32FileSystem();

    std::string WindowsDirectory() override;
    std::string UserProgramsDirectory() override;
    std::string ProgramFilesDirectory() override;
    bool AnyEntryExists(const std::string& path) override;
    bool FileExists(const std::string& path) override;
    bool CopyOwnProgramTo(const std::string& to) override;
    std::string WriteOwnProgramBeside(const std::string& target) override;
    bool RenameEntry(const std::string& from, const std::string& to) override;
    bool DeleteFileAt(const std::string& path) override;
    bool IsMenuHandlerFile(const std::string& path) override;
    bool IsMenuPackageFile(const std::string& path) override;
    bool IsReadOnly(const std::string& path) override;
    bool SetReadOnly(const std::string& path, bool readOnly) override;
    bool DeleteAtRestart(const std::string& path) override;
    bool RemoveEmptyFolder(const std::string& path) override;
    std::vector<std::string> FileNamesIn(const std::string& folder, const std::string& prefix) override;
    std::string TemporaryDirectory() override;
    bool IsOwnProgramFile(const std::string& path) override;
    bool IsProgramCopy(const std::string& path) override;
    std::optional<FileVersion> ZelVanorVersion(const std::string& path) override;
    std::uint64_t FileSize(const std::string& path) override;
    bool CreateOneDirectory(const std::string& path) override;
    void AnnounceNewFolder(const std::string& path) override;
    std::string WorkingDirectory() override;
    std::string OwnExecutablePath() override;

private:
    OwnedHandle ownFile_;
};

class Win32Clock : public Clock {
public:
    LocalDateTime Now() override;
};

// A requested end sets a flag that every message loop of the program checks after each message.
class Win32Lifecycle : public Lifecycle {
public:
    void RequestEnd() override;
    bool EndRequested() const override;

private:
    bool endRequested_ = false;
};

}  // namespace zv
