// A standard account under UAC, as the explorer starts the program there: with the limited half of
// the token. The machine-wide steps go to an elevated copy of the program; Wine leaves that copy's
// token limited and refuses none of its writes, so what is seen here is the hand-over and what the
// copy did; the prompt and the elevation themselves are Windows' part.
#include "e2e_support.h"
#include "platform/win32/wide.h"
#include "ui/control_ids.h"

namespace zv::e2e {
namespace {

class StandardAccountTest : public EndToEnd {
protected:
    // Started limited, as Wine's token makes a limited run.
    void ExpectLimited(const Program& program) {
        EXPECT_FALSE(TokenIsElevated(program.Process())) << "the test must see a run under UAC";
    }
};

TEST_F(StandardAccountTest, TheFirstRunHandsTheInstallationToOneElevatedCopy) {
    Program program(work_.Path(), L"", Token::Limited);
    ExpectLimited(program);
    InstallFromTheFirstRun(program);
    EXPECT_EQ(program.WaitExit(), 0);
    EXPECT_EQ(program.ProcessesStarted(), 2) << "the run and its elevated copy";
    EXPECT_EQ(ReadAll(InstalledCopy()), ReadAll(ProgramPath()));
    ExpectRegisteredAt(InstalledCopy());
    EXPECT_EQ(NamedValue(HKEY_LOCAL_MACHINE, kAppsEntry, L"UninstallString"), L"\"C:\\windows\\zelvanor.exe\" -u");
    EXPECT_FALSE(KeyExists(L"Software\\ZelVanor", HKEY_CURRENT_USER)) << "nothing of the user's";
    EXPECT_EQ(GetFileAttributesW((InstalledCopy() + L".partial").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(Entries(work_.Path()).empty());
}

TEST_F(StandardAccountTest, CompletionAndRemovalGoThroughAnElevatedCopyWithTheSameMessages) {
    ASSERT_TRUE(CopyFileW(ProgramPath().c_str(), InstalledCopy().c_str(), FALSE));
    {
        Program program(work_.Path(), L"", Token::Limited);
        ExpectLimited(program);
        HWND main = program.WaitMainWindow();
        ASSERT_TRUE(main);
        CompleteFromTheButton(program, main);
        EXPECT_EQ(program.ProcessesStarted(), 2);
    }
    ExpectRegisteredAt(InstalledCopy());
    SetDefault(kUserYearKey, L"1", HKEY_CURRENT_USER);
    {
        Program program(work_.Path(), L"-u", Token::Limited);
        AnswerBox(program, L"Confirmation", kRemovalQuestion, ids::MessageYes);
        AnswerBox(program, L"ZelVanor", L"ZelVanor a été désinstallé.", ids::MessageOk);
        EXPECT_EQ(program.WaitExit(), 0);
        EXPECT_EQ(program.ProcessesStarted(), 2);
    }
    for (const std::wstring& verb : Verbs()) EXPECT_FALSE(KeyExists(verb)) << Narrow(verb);
    EXPECT_FALSE(KeyExists(kAppsEntry, HKEY_LOCAL_MACHINE)) << "gone from Settings, Apps";
    EXPECT_FALSE(KeyExists(L"Software\\ZelVanor", HKEY_CURRENT_USER)) << "the remover's own key goes too";
    EXPECT_EQ(ReadAll(InstalledCopy()), ReadAll(ProgramPath())) << "the copy stays";
}

TEST_F(StandardAccountTest, TheAboutWindowsRemovalGoesThroughAnElevatedCopy) {
    Install();
    Program program(work_.Path(), L"", Token::Limited);
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    RemoveThroughTheAboutWindow(program, main);
    EXPECT_EQ(program.WaitExit(), 0);
    EXPECT_EQ(program.ProcessesStarted(), 2);
    EXPECT_FALSE(KeyExists(Verbs().front()));
    EXPECT_FALSE(KeyExists(kAppsEntry, HKEY_LOCAL_MACHINE));
}

// The explorer's start: the year choice is saved and cleared for the user, with no second process.
TEST_F(StandardAccountTest, FromTheMenuTheYearChoiceIsKeptPerUser) {
    Install();
    ScratchFolder clicked(L"Projets");
    const CommandLine asTheExplorer{ExplorerCommandLine(Verbs().front(), clicked.Path())};
    {
        Program program(clicked.Parent(), asTheExplorer, Token::Limited);
        ExpectLimited(program);
        HWND main = program.WaitMainWindow();
        ASSERT_TRUE(main);
        program.Select(main, IdOf(MainControl::RadioButtonAnnee));
        Click(main, IdOf(MainControl::OK));
        EXPECT_EQ(program.WaitExit(), 0);
        EXPECT_EQ(program.ProcessesStarted(), 1) << "nothing to elevate";
    }
    EXPECT_EQ(DefaultValue(kUserYearKey, HKEY_CURRENT_USER), L"1");
    EXPECT_FALSE(KeyExists(L"Directory\\shell\\ZelVanor\\lannee")) << "nothing beneath the menu's key";
    const std::wstring withYear = Now().year + L"-" + Now().monthDay;
    EXPECT_EQ(Entries(clicked.Path()), std::vector<std::wstring>{withYear});
    {
        Program program(clicked.Parent(), asTheExplorer, Token::Limited);
        HWND main = program.WaitMainWindow();
        ASSERT_TRUE(main);
        EXPECT_TRUE(IsChecked(main, IdOf(MainControl::RadioButtonAnnee)));
        EXPECT_EQ(ControlText(main, IdOf(MainControl::Label2)), withYear) << "the next start proposes the year";
        program.Select(main, IdOf(MainControl::RadioButtonNormal));
        Click(main, IdOf(MainControl::OK));
        EXPECT_EQ(program.WaitExit(), 0);
        EXPECT_EQ(program.ProcessesStarted(), 1);
    }
    EXPECT_FALSE(KeyExists(kUserYearKey, HKEY_CURRENT_USER));
}

// The elevated copy's own command line: anything but the one fixed argument does nothing, and it
// acts on the machine's installation alone (it may run as another account than the user's).
TEST_F(StandardAccountTest, TheElevatedCopyRefusesAnyOtherArgumentAndShowsNoWindow) {
    for (const wchar_t* arguments : {L"--zelvanor-etape=installer-machine C:\\ailleurs", L"--zelvanor-etape=tout",
                                     L"--zelvanor-etape=installer", L"--zelvanor-etape=installer-utilisateur",
                                     L"--zelvanor-etape=installer-machine --zelvanor-etape=installer-machine"}) {
        Program program(work_.Path(), arguments);
        // Ended by itself: a box or a window would wait for an answer that never comes.
        EXPECT_EQ(program.WaitExit(), 0x5A560010L) << Narrow(arguments);
        EXPECT_EQ(GetFileAttributesW(InstalledCopy().c_str()), INVALID_FILE_ATTRIBUTES) << Narrow(arguments);
        EXPECT_FALSE(KeyExists(Verbs().front())) << Narrow(arguments);
    }
    Program program(work_.Path(), L"--zelvanor-etape=installer-machine");
    EXPECT_EQ(program.WaitExit(), 0x5A560000L) << "done";
    EXPECT_EQ(program.ProcessesStarted(), 1) << "it never asks for elevation itself";
    ExpectRegisteredAt(InstalledCopy());
}

}  // namespace
}  // namespace zv::e2e
