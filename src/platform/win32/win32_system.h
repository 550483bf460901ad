// The file system, clock and lifecycle ports on Win32.
#pragma once

#include "platform/ports.h"

namespace zv {

class Win32FileSystem : public FileSystem {
public:
    std::string WindowsDirectory() override;
    std::string UserProgramsDirectory() override;
    bool AnyEntryExists(const std::string& path) override;
    bool FileExists(const std::string& path) override;
    bool CopyWithoutOverwrite(const std::string& from, const std::string& to) override;
    bool IsProgramCopy(const std::string& path) override;
    std::string ProgramVersion(const std::string& path) override;
    std::uint64_t FileSize(const std::string& path) override;
    bool CreateOneDirectory(const std::string& path) override;
    void AnnounceNewFolder(const std::string& path) override;
    std::string WorkingDirectory() override;
    std::string OwnExecutablePath() override;
};

class Win32Clock : public Clock {
public:
    LocalDateTime Now() override;
};

// A requested end sets a flag that every message loop of the program checks after each message.
class Win32Lifecycle : public Lifecycle {
public:
    void RequestEnd() override;
    [[noreturn]] void EndAtOnce() override;
    bool EndRequested() const override;

private:
    bool endRequested_ = false;
};

}  // namespace zv
