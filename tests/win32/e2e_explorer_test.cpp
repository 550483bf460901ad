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
        EXPECT_EQ(ControlText(main, ids::Label4), clicked) << Narrow(verb);
        EXPECT_FALSE(IsVisible(main, ids::Button2)) << "the registration is complete";
        Click(main, ids::OK);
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
    Click(main, ids::OK);
    AnswerBox(program, L"ZelVanor",
              L"Impossible de créer le dossier " + Now().monthDay + L"\r\n\r\ndans le dossier " + clicked_ +
                  L"\r\n\r\nVérifiez-moi tout ça...",
              ids::MessageOk);
    EXPECT_TRUE(IsWindowVisible(main));
    CloseFromTitleBar(main);
    EXPECT_EQ(program.WaitExit(), 0);
    EXPECT_EQ(Entries(work_.Path()), std::vector<std::wstring>{L"dossier cliqué"});
}

TEST_F(ExplorerTest, WithoutAFolderArgumentTheWorkingDirectoryIsTheFolder) {
    for (const std::wstring& arguments : std::vector<std::wstring>{L"", L"\"" + work_.Path() + L"\\absent.\"", L"-U"}) {
        Program program(clicked_, arguments);
        HWND main = program.WaitMainWindow();
        ASSERT_TRUE(main) << Narrow(arguments);
        EXPECT_EQ(ControlText(main, ids::Label4), clicked_) << Narrow(arguments);
        CloseFromTitleBar(main);
        EXPECT_EQ(program.WaitExit(), 0);
    }
}

}  // namespace
}  // namespace zv::e2e
