// In-memory stand-ins for the system ports.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/ports.h"
#include "shell/installation_steps.h"

namespace zv::test {

class FixedClock : public Clock {
public:
    explicit FixedClock(LocalDateTime now = {2024, 6, 5, 9, 7}) : now_(now) {}
    LocalDateTime Now() override {
        ++readings;
        return now_;
    }
    int readings = 0;

private:
    LocalDateTime now_;
};

// Absolute paths are Windows-style ("C:\\windows\\zelvanor.exe"); relative names live in the
// working directory. Names compare without regard to ASCII case, as on Windows.
class FakeFileSystem : public FileSystem {
public:
    std::string windowsDirectory = "C:\\windows";
    std::string userProgramsDirectory = "C:\\users\\marie\\AppData\\Local\\Programs";
    std::string workingDirectory = "C:\\travail";
    std::string ownPath = "C:\\telechargements\\zelvanor.exe";
    std::map<std::string, std::string> files;  // path -> content
    std::set<std::string> folders;
    bool copyRefused = false;
    std::set<std::string> refusedNames;      // names the "file system" will not create
    std::set<std::string> notProgramCopies;  // paths of files cut short or of another program
    std::set<std::string> ownFileAliases;    // other spellings of the running program's own file
    std::set<std::string> absentFolders;     // nothing can be made in these folders, as in one that is not there
    std::vector<std::string> createCalls;    // full paths, as handed to the system
    std::vector<std::string> announced;      // the folders the explorer was told of
    std::function<void()> beforeCopy;        // what happens meanwhile, as another step's copy would
    std::function<void(const std::string&)> beforeCreate;  // the same, before a folder is made

    std::string WindowsDirectory() override { return windowsDirectory; }
    std::string UserProgramsDirectory() override {
        ++userProgramsAsked;
        return userProgramsDirectory;
    }
    int userProgramsAsked = 0;
    std::string programFilesDirectory = "C:\\Program Files";
    std::string ProgramFilesDirectory() override { return programFilesDirectory; }
    bool AnyEntryExists(const std::string& path) override { return HasFile(path) || HasFolder(path); }
    bool FileExists(const std::string& path) override { return HasFile(path); }
    // The running program is the file at ownPath.
    bool CopyOwnProgramTo(const std::string& to) override;
    bool IsOwnProgramFile(const std::string& path) override;
    std::string WriteOwnProgramBeside(const std::string& target) override;
    bool RenameEntry(const std::string& from, const std::string& to) override;
    bool DeleteFileAt(const std::string& path) override;
    std::set<std::string> readOnly;  // files with the read-only attribute: renamed, never deleted
    bool IsReadOnly(const std::string& path) override { return readOnly.count(path) > 0; }
    bool SetReadOnly(const std::string& path, bool on) override {
        if (!HasFile(path)) return false;
        if (on) readOnly.insert(path); else readOnly.erase(path);
        return true;
    }
    bool DeleteAtRestart(const std::string& path) override;
    bool RemoveEmptyFolder(const std::string& path) override;
    std::vector<std::string> FileNamesIn(const std::string& folder, const std::string& prefix) override;
    std::string TemporaryDirectory() override { return temporaryDirectory; }
    std::string temporaryDirectory = "C:\\users\\marie\\AppData\\Local\\Temp";
    std::function<bool(const std::string& from, const std::string& to)> renameRefused;
    std::set<std::string> running;  // files open as a running program: renamed, never deleted
    std::vector<std::string> deletedAtRestart;

    // Every file is a whole copy of the program but those named in notProgramCopies (cut short or
    // damaged) and foreignFiles.
    bool IsProgramCopy(const std::string& path) override {
        return HasFile(path) && !notProgramCopies.count(path) && !foreignFiles.count(path);
    }
    // Every file is ZelVanor's, of this build's version unless versions says otherwise, but those
    // in foreignFiles (another program's, or no record).
    std::optional<FileVersion> ZelVanorVersion(const std::string& path) override;
    std::map<std::string, FileVersion> versions;
    std::set<std::string> foreignFiles;
    int identityQueries = 0;  // IsOwnProgramFile's volume queries
    int versionReads = 0;     // version records read
    // Every file is the program's menu file but those in foreignFiles.
    bool IsMenuHandlerFile(const std::string& path) override { return HasFile(path) && !foreignFiles.count(path); }
    bool IsMenuPackageFile(const std::string& path) override { return HasFile(path) && !foreignFiles.count(path); }
    std::uint64_t FileSize(const std::string& path) override;
    bool CreateOneDirectory(const std::string& path) override;
    void AnnounceNewFolder(const std::string& path) override { announced.push_back(path); }
    std::string WorkingDirectory() override { return workingDirectory; }
    std::string OwnExecutablePath() override { return ownPath; }

    bool HasFile(const std::string& path) const;
    bool HasFolder(const std::string& path) const;
};

// A build that carries Windows 11's menu (when carried is set) on a Windows of that build; the
// deployment's answer as Windows would give it.
class FakeMenuPackage : public MenuPackage {
public:
    explicit FakeMenuPackage(FakeFileSystem& files) : files_(files) {}
    bool carried = false;
    std::uint32_t build = 22631;
    std::string fullName = "ZelVanor_2.2.0.0_x64__qp6y9rbzeemhc";
    std::map<MenuFile, std::string> content = {{MenuFile::Handler, "menu handler"},
                                               {MenuFile::Package, "menu package"}};
    bool writeRefused = false;
    // nothing: still running when the run stops waiting
    std::optional<DeploymentAnswer> answer = DeploymentAnswer{};
    // "register <package> <folder>", "remove <family>", "provision <package> <folder> <family>",
    // "remove for every user <family>"
    std::vector<std::string> asked;
    std::vector<std::uint32_t> waits;  // how long each Answer waited, at most

    bool Carried() override { return carried; }
    std::string FullName() override { return carried ? fullName : std::string(); }
    std::string WriteBeside(MenuFile file, const std::string& target) override;
    bool IsCarried(MenuFile file, const std::string& path) override;
    std::uint32_t WindowsBuild() override { return build; }
    void StartRegistration(const std::string& packagePath, const std::string& folder) override {
        asked.push_back("register " + packagePath + " " + folder);
    }
    void StartRemoval(const std::string& family) override { asked.push_back("remove " + family); }
    void StartProvisioning(const std::string& packagePath, const std::string& folder,
                           const std::string& familyName) override {
        asked.push_back("provision " + packagePath + " " + folder + " " + familyName);
    }
    void StartRemovalForEveryUser(const std::string& family) override {
        asked.push_back("remove for every user " + family);
    }
    std::optional<DeploymentAnswer> Answer(std::uint32_t waitMilliseconds) override {
        waits.push_back(waitMilliseconds);
        return answer;
    }

private:
    FakeFileSystem& files_;
};

// The step lock as one process sees it: how many times it is held now, and each lock's scope.
class RecordingStepLock : public StepLock {
public:
    int held = 0;
    std::vector<bool> perUser;  // one per lock asked for
    bool timesOut = false;      // another run holds it for longer than the wait
    bool Lock(bool user, std::uint32_t) override {
        perUser.push_back(user);
        if (timesOut) return false;
        ++held;
        return true;
    }
    void Unlock() override { --held; }
};

class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        MessageKind kind;
        std::string text;
        bool yesElevates = false;
        bool operator==(const Shown&) const = default;
    };
    std::deque<Answer> answers;  // for confirmations; others answer Ok
    std::vector<Shown> shown;

    Answer Show(MessageKind kind, const std::string& text, bool yesElevates = false) override;
};

// Elevatable, it hands each machine step to the "elevated copy": the steps given, run on the same
// machine (as Wine runs it: same registry, same disk), unless an outcome is scripted in their place.
class FakeElevation : public Elevation {
public:
    TokenRights rights = TokenRights::Elevated;
    bool systemAccount = false;
    InstallationSteps* child = nullptr;
    std::deque<StepOutcome> scripted;
    std::vector<InstallationStep> handedOver;

    TokenRights Rights() override { return rights; }
    bool RunsAsSystemAccount() override { return systemAccount; }
    ElevatedRun RunElevatedCopy(const std::string& argument) override;
    std::vector<std::string> windowsInstallerRemovals;  // the product codes handed over
    bool windowsInstallerStarts = true;
    bool StartWindowsInstallerRemoval(const std::string& productCode) override {
        windowsInstallerRemovals.push_back(productCode);
        return windowsInstallerStarts;
    }
};

class RecordingLifecycle : public Lifecycle {
public:
    int endRequests = 0;
    void RequestEnd() override { ++endRequests; }
    bool EndRequested() const override { return endRequests > 0; }
};

}  // namespace zv::test
