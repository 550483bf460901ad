// Every later version reaching the PC: the program under test and a later build of the same
// sources (its next minor version), over each other in both installations, by the deployment's
// switches and by a double-click; the silent removal as the Apps entry runs it; a guessed switch
// and "/?"; the log for IT.
#include <cstdlib>

#include "e2e_support.h"
#include "platform/win32/wide.h"

namespace zv::e2e {
namespace {

constexpr long kNewerInstalled = 1638;

// The files an earlier run set aside in a folder ("zelvanor.exe.1.old"...).
std::vector<std::wstring> SetAsideIn(const std::wstring& folder) {
    std::vector<std::wstring> found;
    for (const std::wstring& name : Entries(folder))
        if (name.rfind(L"zelvanor.exe.", 0) == 0) found.push_back(name);
    return found;
}

class UpgradeTest : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        const char* later = std::getenv("ZV_LATER_PROGRAM");
        ASSERT_TRUE(later && *later) << "ZV_LATER_PROGRAM names the later build (scripts/test.sh builds it)";
        later_ = WindowsPath(later);
        ASSERT_NE(GetFileAttributesW(later_.c_str()), INVALID_FILE_ATTRIBUTES) << Narrow(later_);
        ASSERT_LT(FileVersionOf(ProgramPath()), FileVersionOf(later_)) << "the later build is later";
    }

    // A run of this program file with these arguments: no window ever, its exit code within five
    // seconds.
    long Silently(const std::wstring& program, const std::wstring& arguments) {
        Program run(work_.Path(), CommandLine{L"\"" + program + L"\" " + arguments});
        long code = -1;
        EXPECT_TRUE(NoWindowUntilExit(run, code, 5000)) << Narrow(arguments) << ": a window or a box";
        return code;
    }
    std::wstring CopyOf(Scope scope) { return scope == Scope::User ? UserCopy() : InstalledCopy(); }
    std::wstring UserSwitch(Scope scope) { return scope == Scope::User ? L" /user" : L""; }
    HKEY RootOf(Scope scope) { return ClassesOf(scope).root; }

    std::wstring later_;
};

// Another program of the user's swaps the download for a ZelVanor of its own (here the later build:
// a valid checksum, ZelVanor's version record) after the loader mapped the download and before the
// program opened its file by its path: the file is not the program that runs, and nothing of it is
// copied anywhere; the run says so with 1603.
TEST_F(UpgradeTest, ASwappedDownloadNeverGetsIntoAnInstallation) {
    for (const wchar_t* scope : {L"", L" /user"}) {
        ScratchFolder downloads(L"Telechargements");
        const std::wstring download = downloads.Path() + L"\\zelvanor.exe";
        ASSERT_TRUE(CopyFileW(ProgramPath().c_str(), download.c_str(), FALSE));
        std::wstring commandLine = L"\"" + download + L"\" /install" + scope;
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        ASSERT_TRUE(CreateProcessW(download.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                                   nullptr, work_.Path().c_str(), &startup, &process));
        ASSERT_TRUE(MoveFileW(download.c_str(), (downloads.Path() + L"\\renamed.exe").c_str()));
        ASSERT_TRUE(CopyFileW(later_.c_str(), download.c_str(), FALSE));
        ResumeThread(process.hThread);
        ASSERT_EQ(WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        EXPECT_EQ(code, 1603u) << Narrow(scope);
        EXPECT_EQ(GetFileAttributesW(InstalledCopy().c_str()), INVALID_FILE_ATTRIBUTES) << Narrow(scope);
        EXPECT_EQ(GetFileAttributesW(UserCopy().c_str()), INVALID_FILE_ATTRIBUTES) << Narrow(scope);
        ExpectNothingOf(Scope::Machine);
        ExpectNothingOf(Scope::User);
        DeleteFileW(download.c_str());
        DeleteFileW((downloads.Path() + L"\\renamed.exe").c_str());
    }
}

// The first run's "Oui" copies only the program that ran: a download swapped before its first
// instruction for a forged ZelVanor (the later build) is refused as the copy's source ("Erreur de
// copie."), and one swapped while the question is shown is copied from the file that was started,
// never from the file now at its name.
TEST_F(UpgradeTest, TheFirstRunsOuiCopiesOnlyTheProgramThatRan) {
    for (bool beforeItRuns : {true, false}) {
        SCOPED_TRACE(beforeItRuns ? "swapped before it runs" : "swapped while it asks");
        ScratchFolder downloads(L"Telechargements");
        const std::wstring download = downloads.Path() + L"\\zelvanor.exe";
        ASSERT_TRUE(CopyFileW(ProgramPath().c_str(), download.c_str(), FALSE));
        const auto swap = [&] {
            ASSERT_TRUE(MoveFileW(download.c_str(), (downloads.Path() + L"\\renamed.exe").c_str()));
            ASSERT_TRUE(CopyFileW(later_.c_str(), download.c_str(), FALSE));
        };
        Program program(work_.Path(), CommandLine{L"\"" + download + L"\""}, Token::Full, {},
                        beforeItRuns ? std::function<void()>(swap) : std::function<void()>());
        ASSERT_TRUE(program.WaitMessageBox(L"Confirmation"));
        if (beforeItRuns) {
            AnswerBox(program, L"Confirmation", L"La config n'est pas complète.\n\rOn met à jour ?", ids::MessageYes);
            AnswerBox(program, L"Erreur",
                      L"Erreur de copie.\r\n Avez-vous les droits administrateur sur cette machine ?", ids::MessageOk);
            EXPECT_EQ(GetFileAttributesW(InstalledCopy().c_str()), INVALID_FILE_ATTRIBUTES);
            ExpectNothingOf(Scope::Machine);
        } else {
            swap();
            InstallFromTheFirstRun(program);
            EXPECT_TRUE(ReadAll(InstalledCopy()) == ReadAll(ProgramPath())) << "the program that ran";
        }
        HWND main = program.WaitMainWindow();
        if (main) PostMessageW(main, WM_CLOSE, 0, 0);
        EXPECT_EQ(program.WaitExit(), 0);
        if (!beforeItRuns) {
            ASSERT_EQ(Silently(InstalledCopy(), L"/uninstall"), 0);
        }
    }
}

// A read-only copy is replaced like any other: nothing set aside stays in the user's folder, the
// new copy is read-only as the user had it, and the silent removal takes it and the folder.
TEST_F(UpgradeTest, AReadOnlyCopyIsReplacedAndRemovedLikeAnyOther) {
    ASSERT_EQ(Silently(ProgramPath(), L"/install /user"), 0);
    ASSERT_TRUE(SetFileAttributesW(UserCopy().c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_EQ(Silently(later_, L"/install /user"), 0);
    EXPECT_EQ(ReadAll(UserCopy()), ReadAll(later_));
    EXPECT_TRUE(SetAsideIn(UserCopyFolder()).empty());
    EXPECT_NE(GetFileAttributesW(UserCopy().c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    ASSERT_EQ(Silently(later_, L"/uninstall /user"), 0);
    EXPECT_EQ(GetFileAttributesW(UserCopyFolder().c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(UpgradeTest, TheLaterBuildReplacesTheCopyAndTheOlderNeverComesBack) {
    for (Scope scope : {Scope::Machine, Scope::User}) {
        SCOPED_TRACE(scope == Scope::User ? "the user's" : "the machine's");
        const std::wstring copy = CopyOf(scope);
        ASSERT_EQ(Silently(ProgramPath(), L"/install" + UserSwitch(scope)), 0);
        EXPECT_EQ(FileVersionOf(copy), FileVersionOf(ProgramPath()));

        ASSERT_EQ(Silently(later_, L"/install" + UserSwitch(scope)), 0);
        EXPECT_EQ(ReadAll(copy), ReadAll(later_));
        EXPECT_EQ(FileVersionOf(copy), FileVersionOf(later_));
        EXPECT_EQ(NamedValue(RootOf(scope), kAppsEntry, L"DisplayVersion"), DisplayVersionOf(later_));
        ExpectRegisteredAt(copy, scope);
        EXPECT_EQ(SetAsideIn(copy.substr(0, copy.rfind(L'\\'))), std::vector<std::wstring>{});
        ExpectTheVerbMakesTodaysFolder(scope);

        // The older build again: refused, nothing changed.
        const std::wstring size = NamedValue(RootOf(scope), kAppsEntry, L"EstimatedSize");
        EXPECT_EQ(Silently(ProgramPath(), L"/install" + UserSwitch(scope)), kNewerInstalled);
        EXPECT_EQ(ReadAll(copy), ReadAll(later_));
        EXPECT_EQ(NamedValue(RootOf(scope), kAppsEntry, L"DisplayVersion"), DisplayVersionOf(later_));
        EXPECT_EQ(NamedValue(RootOf(scope), kAppsEntry, L"EstimatedSize"), size);
        // The same build again: nothing to do.
        EXPECT_EQ(Silently(later_, L"/install" + UserSwitch(scope)), 0);

        // The removal exactly as the Apps entry says, from the copy itself: nothing left.
        const std::wstring quiet = NamedValue(RootOf(scope), kAppsEntry, L"QuietUninstallString");
        EXPECT_EQ(quiet, L"\"" + copy + L"\" /uninstall" + UserSwitch(scope));
        {
            Program removal(work_.Path(), CommandLine{quiet});
            long code = -1;
            EXPECT_TRUE(NoWindowUntilExit(removal, code, 5000));
            EXPECT_EQ(code, 0);
        }
        EXPECT_EQ(GetFileAttributesW(copy.c_str()), INVALID_FILE_ATTRIBUTES) << "the copy's path holds nothing";
        if (scope == Scope::User) {
            EXPECT_EQ(GetFileAttributesW(UserCopyFolder().c_str()), INVALID_FILE_ATTRIBUTES) << "nor its folder";
        }
        ExpectNothingOf(scope);
        EXPECT_FALSE(KeyExists(L"Software\\ZelVanor", HKEY_CURRENT_USER));
    }
}

// A download of the later build, double-clicked: the question as for a missing copy, "Oui", the
// copy replaced and the menu the later one's.
TEST_F(UpgradeTest, ADoubleClickedLaterBuildAsksAndReplaces) {
    Install();
    {
        Program program(work_.Path(), CommandLine{L"\"" + later_ + L"\""});
        InstallFromTheFirstRun(program);
        EXPECT_EQ(program.WaitExit(), 0);
    }
    EXPECT_EQ(FileVersionOf(InstalledCopy()), FileVersionOf(later_));
    EXPECT_EQ(NamedValue(HKEY_LOCAL_MACHINE, kAppsEntry, L"DisplayVersion"), DisplayVersionOf(later_));
    ExpectRegisteredAt(InstalledCopy(), Scope::Machine);
    ExpectTheVerbMakesTodaysFolder(Scope::Machine);
}

// A window of the old copy is open while the later build replaces it: that window goes on working,
// and what was set aside goes at the next start.
TEST_F(UpgradeTest, TheOldCopysOpenWindowGoesOnWorking) {
    ASSERT_EQ(Silently(ProgramPath(), L"/install /user"), 0);
    ScratchFolder clicked(L"Ouvert pendant la mise à jour");
    Program old(clicked.Parent(), CommandLine{ExplorerCommandLine(Verbs().front(), clicked.Path(), Scope::User)});
    HWND main = old.WaitMainWindow();
    ASSERT_TRUE(main);

    ASSERT_EQ(Silently(later_, L"/install /user"), 0);
    EXPECT_EQ(FileVersionOf(UserCopy()), FileVersionOf(later_));
    Click(main, IdOf(MainControl::OK));
    EXPECT_EQ(old.WaitExit(), 0);
    EXPECT_EQ(Entries(clicked.Path()), std::vector<std::wstring>{Now().monthDay});

    EXPECT_EQ(Silently(UserCopy(), L"/install /user"), 0);
    EXPECT_EQ(SetAsideIn(UserCopyFolder()), std::vector<std::wstring>{}) << "gone by the next start";
    ExpectTheVerbMakesTodaysFolder(Scope::User);
}

// "/log FILE": one line per step, appended, the exit code last.
TEST_F(UpgradeTest, TheLogSaysWhatWasFoundAndDone) {
    const std::wstring log = work_.Path() + L"\\zv.txt";
    ASSERT_EQ(Silently(ProgramPath(), L"/install /user /log \"" + log + L"\""), 0);
    ASSERT_EQ(Silently(later_, L"/install /user /log \"" + log + L"\""), 0);
    ASSERT_EQ(Silently(ProgramPath(), L"/install /user /log \"" + log + L"\""), kNewerInstalled);
    const std::string text = ReadAll(log);
    const std::string copy = Narrow(UserCopy());
    const std::string older = Narrow(FileVersionOf(ProgramPath())), later = Narrow(FileVersionOf(later_));
    for (const std::string& line : {
             "ZelVanor " + older + ": /install /user, the user's own installation\r\n",
             "found at " + copy + ": nothing\r\n",
             "copied: " + copy + "\r\n",
             std::string("exit code 0\r\n"),
             "ZelVanor " + later + ": /install /user",
             "found at " + copy + ": ZelVanor " + older + ", older than this build (" + later + ")\r\n",
             "replaced: " + copy + "\r\n",
             "found at " + copy + ": ZelVanor " + later + ", newer than this build (" + older + ")\r\n",
             std::string("exit code 1638\r\n"),
         })
        EXPECT_NE(text.find(line), std::string::npos) << line << "\nin:\n" << text;
    EXPECT_EQ(text.substr(text.size() - 17), " exit code 1638\r\n") << "the exit code is the last line";
    // Each line begins with its time: "2026-12-17 09:05:03 ".
    EXPECT_EQ(text.substr(4, 1) + text.substr(7, 1) + text.substr(13, 1), "--:");
}

// "/?" prints the switches for the console or the file that started it, and exits at once.
TEST_F(UpgradeTest, HelpGoesToTheStartersOutput) {
    const HelpOutput help = HelpIntoAFile(work_.Path());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_FALSE(help.showedAWindow);
    for (const char* part : {"/install /user", "/uninstall [/user]", "/log FICHIER", "1638", "740", "87", "1603"})
        EXPECT_NE(help.text.find(part), std::string::npos) << part << "\nin:\n" << help.text;
}

}  // namespace
}  // namespace zv::e2e
