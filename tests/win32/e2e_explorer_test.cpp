// The program started as the explorer starts a right-click entry: the verb's command read from the
// registry with the clicked folder in place of its placeholder, in the folder that holds the
// clicked one (where today's explorer puts a verb's working directory).
//
// Wine's own ShellExecuteExW with the verb "ZelVanor" on a folder is not used: under Wine 8 it did
// not return within a minute here and started nothing, so the tests do what the shell does.
#include "e2e_support.h"
#include "platform/win32/wide.h"
#include "ui/control_ids.h"

namespace zv::e2e {
namespace {

std::wstring ScratchDrive() {
    wchar_t drive[8] = {};
    GetEnvironmentVariableW(L"ZV_SCRATCH_DRIVE", drive, 8);
    return drive[0] ? std::wstring(drive) + L"\\" : L"";
}

class ExplorerTest : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        Install();
        clicked_ = work_.Path() + L"\\dossier cliqué";
        ASSERT_TRUE(CreateDirectoryW(clicked_.c_str(), nullptr));
    }

    // Starts the verb's command for a click on the folder, checks the folder the window names,
    // and presses OK.
    void OkThrough(const std::wstring& verb, const std::wstring& clicked, const std::wstring& workingFolder) {
        Program program(workingFolder, CommandLine{ExplorerCommandLine(verb, clicked)});
        HWND main = program.WaitMainWindow();
        ASSERT_TRUE(main) << Narrow(verb);
        EXPECT_EQ(ControlText(main, IdOf(MainControl::Label4)), clicked) << Narrow(verb);
        EXPECT_FALSE(IsVisible(main, IdOf(MainControl::Button2))) << "the registration is complete";
        Click(main, IdOf(MainControl::OK));
        EXPECT_EQ(program.WaitExit(), 0);
    }

    std::wstring clicked_;
};

TEST_F(ExplorerTest, TheFolderLandsInsideTheClickedFolder) {
    const std::wstring drive = ScratchDrive();
    ASSERT_FALSE(drive.empty()) << "the test runner provides a scratch drive";
    ASSERT_TRUE(IsFolder(drive));
    const std::vector<std::wstring> driveBefore = Entries(drive);
    struct Case {
        const wchar_t* verb;
        std::wstring clicked, workingFolder;
    } cases[] = {
        {L"Directory\\shell\\ZelVanor", clicked_, work_.Path()},
        {L"Directory\\Background\\shell\\ZelVanor", clicked_, work_.Path()},
        {L"Drive\\shell\\ZelVanor", drive, work_.Path()},  // "R:\" must survive the quoting
    };
    const std::wstring name = Now().monthDay;
    for (const auto& c : cases) {
        const std::vector<std::wstring> before = Entries(c.clicked);
        OkThrough(c.verb, c.clicked, c.workingFolder);
        std::vector<std::wstring> expected = before;
        expected.push_back(name);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Entries(c.clicked), expected) << Narrow(c.verb);
        EXPECT_EQ(Entries(work_.Path()), std::vector<std::wstring>{L"dossier cliqué"}) << "nothing beside it";
        EXPECT_EQ(Entries(work_.Parent()), std::vector<std::wstring>{L"travail"});
        RemoveDirectoryW((c.clicked + (c.clicked.back() == L'\\' ? L"" : L"\\") + name).c_str());
    }
    EXPECT_EQ(Entries(drive), driveBefore);
    EXPECT_EQ(ReadAll(InstalledCopy()), ReadAll(ProgramPath()));
}

TEST_F(ExplorerTest, AFailureNamesTheClickedFolder) {
    ASSERT_TRUE(CreateDirectoryW((clicked_ + L"\\" + Now().monthDay).c_str(), nullptr));
    Program program(work_.Path(), CommandLine{ExplorerCommandLine(L"Directory\\shell\\ZelVanor", clicked_)});
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    Click(main, IdOf(MainControl::OK));
    AnswerBox(program, L"ZelVanor",
              L"Impossible de créer le dossier " + Now().monthDay + L"\r\n\r\ndans le dossier " + clicked_ +
                  L"\r\n\r\nVérifiez-moi tout ça...",
              ids::MessageOk);
    EXPECT_TRUE(IsWindowVisible(main));
    CloseFromTitleBar(main);
    EXPECT_EQ(program.WaitExit(), 0);
    EXPECT_EQ(Entries(work_.Path()), std::vector<std::wstring>{L"dossier cliqué"});
}

TEST_F(ExplorerTest, OnlyWithoutAnArgumentTheWorkingDirectoryIsTheFolder) {
    struct Case {
        std::wstring arguments, shown;
    } cases[] = {
        {L"", clicked_},
        {L"\"" + work_.Path() + L"\\absent.\"", work_.Path() + L"\\absent"},
        {L"-U", clicked_ + L"\\-U"},  // typed at a prompt: a folder of that name here
    };
    for (const Case& c : cases) {
        Program program(clicked_, c.arguments);
        HWND main = program.WaitMainWindow();
        ASSERT_TRUE(main) << Narrow(c.arguments);
        EXPECT_EQ(ControlText(main, IdOf(MainControl::Label4)), c.shown) << Narrow(c.arguments);
        CloseFromTitleBar(main);
        EXPECT_EQ(program.WaitExit(), 0);
    }
}

// Windows keeps names that end in a dot or a blank; the system's name trimming must not turn the
// clicked "Fin." into its neighbour "Fin".
TEST_F(ExplorerTest, ANameEndingInADotOrABlankIsThatFolderAndNotItsNeighbour) {
    const std::wstring neighbour = work_.Path() + L"\\Fin";
    ASSERT_TRUE(CreateDirectoryW(neighbour.c_str(), nullptr));
    for (const std::wstring& name : {std::wstring(L"Fin."), std::wstring(L"Fin ")}) {
        const std::wstring clicked = work_.Path() + L"\\" + name;
        ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + clicked).c_str(), nullptr)) << Narrow(name);
        OkThrough(L"Directory\\shell\\ZelVanor", clicked, work_.Path());
        EXPECT_EQ(Entries(L"\\\\?\\" + clicked), std::vector<std::wstring>{Now().monthDay}) << Narrow(name);
        EXPECT_TRUE(Entries(neighbour).empty()) << Narrow(name);
    }
}

// The folder was removed or renamed since the explorer opened its menu, or the argument names a
// file: the window names it, OK says it cannot, and nothing is created anywhere.
TEST_F(ExplorerTest, AFolderThatIsNotThereIsNamedAndNothingIsCreated) {
    WriteAll(work_.Path() + L"\\note.txt", "x");
    for (const std::wstring& clicked : {work_.Path() + L"\\parti", work_.Path() + L"\\note.txt"}) {
        Program program(work_.Path(), CommandLine{ExplorerCommandLine(L"Directory\\shell\\ZelVanor", clicked)});
        HWND main = program.WaitMainWindow();
        ASSERT_TRUE(main);
        EXPECT_EQ(ControlText(main, IdOf(MainControl::Label4)), clicked);
        Click(main, IdOf(MainControl::OK));
        AnswerBox(program, L"ZelVanor",
                  L"Impossible de créer le dossier " + Now().monthDay + L"\r\n\r\ndans le dossier " + clicked +
                      L"\r\n\r\nVérifiez-moi tout ça...",
                  ids::MessageOk);
        CloseFromTitleBar(main);
        EXPECT_EQ(program.WaitExit(), 0);
        EXPECT_EQ(Entries(work_.Path()), (std::vector<std::wstring>{L"dossier cliqué", L"note.txt"}))
            << Narrow(clicked);
        EXPECT_EQ(Entries(work_.Parent()), std::vector<std::wstring>{L"travail"});
    }
}

// The explorer is told of the new folder, so that a view of the clicked one (a network folder's
// too) shows it at once: Wine's trace of the shell's change notification names it.
TEST_F(ExplorerTest, TheExplorerIsToldOfTheNewFolder) {
    {
        Program program(work_.Path(), CommandLine{ExplorerCommandLine(L"Directory\\shell\\ZelVanor", clicked_)},
                        Token::Full, {L"WINEDEBUG=trace+shell"});
        HWND main = program.WaitMainWindow();
        ASSERT_TRUE(main);
        Click(main, IdOf(MainControl::OK));
        EXPECT_EQ(program.WaitExit(), 0);
    }
    const std::string traces = WineTraces();
    const std::size_t told = traces.find("SHChangeNotify");
    ASSERT_NE(told, std::string::npos) << "the shell was told";
    EXPECT_NE(traces.find(AsWineTraces(clicked_ + L"\\" + Now().monthDay), told), std::string::npos)
        << traces.substr(told, 400);
}

// Past MAX_PATH Windows wants the \\?\ form; Wine takes a long plain path too, so the test also
// reads, in Wine's trace, the path the program handed CreateDirectoryW.
TEST_F(ExplorerTest, AFolderDeeperThanMaxPathWorksInTheLongForm) {
    std::wstring deep = clicked_;
    while (deep.size() < 320) {
        deep += L"\\" + std::wstring(60, L'p');
        ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + deep).c_str(), nullptr));
    }
    {
        Program program(work_.Path(), CommandLine{ExplorerCommandLine(L"Directory\\shell\\ZelVanor", deep)},
                        Token::Full, {L"WINEDEBUG=trace+file"});
        HWND main = program.WaitMainWindow();
        ASSERT_TRUE(main);
        EXPECT_EQ(ControlText(main, IdOf(MainControl::Label4)), deep) << "shown in its ordinary form";
        Click(main, IdOf(MainControl::OK));
        EXPECT_EQ(program.WaitExit(), 0);
    }
    EXPECT_EQ(Entries(L"\\\\?\\" + deep), std::vector<std::wstring>{Now().monthDay});
    const std::string traces = WineTraces();
    ASSERT_NE(traces.find("trace:file:"), std::string::npos) << "Wine traced the program";
    EXPECT_NE(traces.find("CreateDirectoryW L\"" + AsWineTraces(L"\\\\?\\" + deep.substr(0, 100))), std::string::npos);
    EXPECT_EQ(traces.find("CreateDirectoryW L\"" + AsWineTraces(deep.substr(0, 100))), std::string::npos)
        << "never the plain form";
}

}  // namespace
}  // namespace zv::e2e
