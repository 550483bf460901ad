// Installing, completing and removing, as the user meets them in real message boxes.
#include "e2e_support.h"
#include "platform/win32/wide.h"
#include "ui/control_ids.h"

namespace zv::e2e {
namespace {

// The break here is \n\r, while the removal messages below use \r\n; each text is written as its
// own box shows it, so the two must not be made uniform.
const std::wstring kQuestion = L"La config n'est pas complète.\n\rOn met à jour ?";

// The fixture installs nothing itself: a test that needs an installed program calls Install() or
// builds the state by hand, a copy without entries or entries without a sound copy. The state
// matters because the start chooses between the question and the main window by what it finds at
// the installed path.
class InstallationTest : public EndToEnd {
protected:
    void ExpectRegistered() { ExpectRegisteredAt(InstalledCopy()); }
    // The verbs and the machine's Apps entry are checked together, so a removal that stops
    // halfway, or a refused completion that has already written something, fails here.
    void ExpectNoVerb() {
        for (const std::wstring& verb : Verbs()) EXPECT_FALSE(KeyExists(verb)) << Narrow(verb);
        EXPECT_FALSE(KeyExists(kAppsEntry, HKEY_LOCAL_MACHINE));
    }
};

TEST_F(InstallationTest, FirstRunAcceptedInstallsWithoutTheMainWindow) {
    for (int answer : {ids::MessageYes, VK_RETURN, 0}) {
        // Both halves of the installation go at the top of each round; with the copy of the
        // previous round in place the program would open its main window and the question would
        // never come.
        RemoveInstalledCopy();
        RemoveRegistration();
        Program program(work_.Path());
        InstallFromTheFirstRun(program, answer);
        // No window is closed by the test here: after an accepted installation the program must
        // end by itself, and the empty working folder shows that it did not go on to create one.
        EXPECT_EQ(program.WaitExit(), 0);
        EXPECT_EQ(ReadAll(InstalledCopy()), ReadAll(ProgramPath()));
        ExpectRegistered();
        EXPECT_TRUE(Entries(work_.Path()).empty());
    }
}

// The task bar shows one button, "ZelVanor", for the whole program: the start-up boxes and the
// main window are owned by the program's task-bar window and get no button of their own.
TEST_F(InstallationTest, OneTaskBarWindowTitledZelVanorOwnsTheBoxesAndTheMainWindow) {
    Program program(work_.Path());
    HWND box = program.WaitMessageBox(L"Confirmation");
    ASSERT_TRUE(box);
    // The search is for a visible window although its width is zero: Windows gives a task-bar
    // button to a visible top-level window without an owner, unless it is a tool window. The
    // checks that follow take these conditions one by one.
    HWND application = FindVisibleWindow(program.Pid(), ids::kApplicationWindowClass);
    ASSERT_TRUE(application);
    EXPECT_EQ(Text(application), L"ZelVanor");
    EXPECT_EQ(GetWindow(application, GW_OWNER), nullptr);
    EXPECT_EQ(GetWindowLongW(application, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0) << "on the task bar";
    const RECT size = WindowRect(application);
    EXPECT_EQ(size.right - size.left, 0) << "nothing of it to see";
    EXPECT_EQ(GetWindow(box, GW_OWNER), application);
    // Declining is what brings the second box and then the main window in the same run, so the
    // owner of all three can be compared with one application window.
    AnswerBox(program, L"Confirmation", kQuestion, ids::MessageNo);
    HWND tooBad = program.WaitMessageBox(L"Information");
    ASSERT_TRUE(tooBad);
    EXPECT_EQ(GetWindow(tooBad, GW_OWNER), application);
    PressButton(tooBad, ids::MessageOk);
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    EXPECT_EQ(GetWindow(main, GW_OWNER), application);
    // An owned window normally gets no task-bar button, but WS_EX_APPWINDOW would force one, so
    // having the right owner is not enough.
    EXPECT_EQ(GetWindowLongW(main, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);

    // Activated from the task bar, it hands the activation to the main window.
    SetForegroundWindow(application);
    // The activation is passed on by another process handling its messages, so the foreground
    // window is polled rather than read once.
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main; }));
    // "Close window" on the task bar closes the main window.
    PostMessageW(application, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitExit(), 0);
    EXPECT_TRUE(Entries(work_.Path()).empty());
}

TEST_F(InstallationTest, FirstRunDeclinedThenCompletedFromTheButton) {
    Program program(work_.Path());
    AnswerBox(program, L"Confirmation", kQuestion, ids::MessageNo);
    AnswerBox(program, L"Information", L"Tant pis...", ids::MessageOk);
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    EXPECT_TRUE(IsVisible(main, IdOf(MainControl::Button2)));
    // The blank at the end belongs to the caption and the comparison is exact.
    EXPECT_EQ(ControlText(main, IdOf(MainControl::Button2)), L"Cliquez ici pour terminer l'installation. ");
    EXPECT_EQ(ControlRect(main, IdOf(MainControl::Button2)).left, 7);
    EXPECT_EQ(ControlRect(main, IdOf(MainControl::Button2)).top, 18);
    // The focus is checked before the key is sent because Enter goes to whatever control holds it;
    // on OK it would create a folder instead of completing.
    EXPECT_EQ(program.Focus(), Control(main, IdOf(MainControl::Button2)));
    // Nothing has been copied after "Non", so the copy compared at the end can only come from the
    // button.
    EXPECT_EQ(GetFileAttributesW(InstalledCopy().c_str()), INVALID_FILE_ATTRIBUTES);
    Key(program.Focus(), VK_RETURN);
    AnswerBox(program, L"Information",
              L"Parfait\n\rDésormais, vous trouverez ZelVanor dans le menu Clic de droite des dossiers\n\r",
              ids::MessageOk);
    EXPECT_EQ(program.WaitExit(), 0);
    ExpectRegistered();
    EXPECT_TRUE(Entries(work_.Path()).empty()) << "Enter completed; it created no folder";
    EXPECT_EQ(ReadAll(InstalledCopy()), ReadAll(ProgramPath())) << "the menu never points at a missing program";
}

TEST_F(InstallationTest, CompletionWithAFolderInPlaceOfTheCopyWritesNoMenuEntry) {
    // Something at the installed path is enough for the start to skip its question, so the main
    // window comes at once. The program cannot be copied over a folder, and any menu entry written
    // before that refusal would be caught by ExpectNoVerb.
    CreateDirectoryW(InstalledCopy().c_str(), nullptr);
    Program program(work_.Path());
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    CompleteAndExpectTheCopyRefused(program, main);
    ExpectNoVerb();
    EXPECT_TRUE(IsFolder(InstalledCopy()));
}

TEST_F(InstallationTest, AnOlderRegistrationIsCompletedToTheCurrentOne) {
    Install();
    // Only the entries go and the copy stays, so the start leads to the completion button and not
    // to the first-run question.
    RemoveRegistration();
    // Two verbs are written and the one for a folder's background is left out, so completing has
    // to correct commands that already exist as well as add the missing key.
    for (const wchar_t* verb : {L"Directory\\shell\\ZelVanor", L"Drive\\shell\\ZelVanor"}) {
        SetDefault(verb, L"ZelVanor");
        SetDefault(std::wstring(verb) + L"\\command", InstalledCopy());  // the bare path, no folder
    }
    Program program(work_.Path());
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    CompleteFromTheButton(program, main);
    ExpectRegistered();
    EXPECT_EQ(ReadAll(InstalledCopy()), ReadAll(ProgramPath()));
}

TEST_F(InstallationTest, AfterARemovalAnOkWithTheYearLeavesNoMenuKey) {
    Install(true);
    {
        Program program(work_.Path(), L"-u");
        AnswerBox(program, L"Confirmation", kRemovalQuestion, ids::MessageYes);
        AnswerBox(program, L"ZelVanor", L"ZelVanor a été désinstallé.", ids::MessageOk);
        EXPECT_EQ(program.WaitExit(), 0);
    }
    // The removal took the entries but not the copy, which is why this start opens the main window
    // without asking.
    Program program(work_.Path());
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    program.Select(main, IdOf(MainControl::RadioButtonAnnee));
    Click(main, IdOf(MainControl::OK));
    EXPECT_EQ(program.WaitExit(), 0);
    // Creating a registry key also creates its missing parents, so a year choice saved beneath the
    // verb would bring the menu key back without a command. The choice has to go to the user's own
    // key.
    EXPECT_FALSE(KeyExists(L"Directory\\shell\\ZelVanor"));
    EXPECT_EQ(DefaultValue(kUserYearKey, HKEY_CURRENT_USER), L"1") << "the choice is the user's";
    EXPECT_EQ(Entries(work_.Path()), std::vector<std::wstring>{Now().year + L"-" + Now().monthDay});
}

TEST_F(InstallationTest, CommandLineRemovalOnYesAndOnEscape) {
    Install(true);
    {
        Program program(work_.Path(), L"-u");
        // Escape counts as a refusal. The registration must survive it whole, since the second run
        // below removes that same one.
        AnswerBox(program, L"Confirmation", kRemovalQuestion, VK_ESCAPE);
        AnswerBox(program, L"ZelVanor", L"Désinstallation annulée", ids::MessageOk);
        EXPECT_EQ(program.WaitExit(), 0);
        ExpectRegistered();
    }
    // A further word after "-u" does not turn the removal into a normal start.
    Program program(work_.Path(), L"-u extra");
    AnswerBox(program, L"Confirmation", kRemovalQuestion, ids::MessageYes);
    AnswerBox(program, L"ZelVanor", L"ZelVanor a été désinstallé.", ids::MessageOk);
    EXPECT_EQ(program.WaitExit(), 0);
    ExpectNoVerb();
    EXPECT_TRUE(KeyExists(L"Directory\\shell")) << "only our own keys go";
    EXPECT_EQ(ReadAll(InstalledCopy()), ReadAll(ProgramPath())) << "the copy stays";
    EXPECT_TRUE(Entries(work_.Path()).empty());
}

// A file at the installed path that is not ZelVanor's (another program, a copy cut short with its
// version record) is never replaced, and the menu never points at it.
TEST_F(InstallationTest, AFileAtTheInstalledPathThatIsNotTheProgramIsNeverPointedAt) {
    const std::string program = ReadAll(ProgramPath());
    const std::string cutShort = program.substr(0, program.size() - 4096);
    // The order counts: the copy cut short comes last and stays at the installed path, where both
    // removals after the loop are checked against it.
    for (const std::string& other : {std::string("not the program: an older installed copy"), cutShort}) {
        WriteAll(InstalledCopy(), other);
        {
            Program program(work_.Path());  // incomplete: the completion button
            HWND main = program.WaitMainWindow();
            ASSERT_TRUE(main);
            CompleteAndExpectTheCopyRefused(program, main);
        }
        ExpectNoVerb();
        EXPECT_EQ(ReadAll(InstalledCopy()), other);
        {
            Program program(work_.Path());  // a normal run that creates a folder
            HWND main = program.WaitMainWindow();
            ASSERT_TRUE(main);
            Click(main, IdOf(MainControl::OK));
            EXPECT_EQ(program.WaitExit(), 0);
        }
        EXPECT_EQ(ReadAll(InstalledCopy()), other);
        // The next round's OK creates a folder of the same name, and it would fail if this one
        // were still there.
        RemoveTree(work_.Path() + L"\\" + Now().monthDay);
    }
    WriteRegistration(InstalledCopy());  // pointed at it by hand: the removals leave it alone all the same
    {
        Program program(work_.Path(), L"-u");
        AnswerBox(program, L"Confirmation", kRemovalQuestion, ids::MessageYes);
        AnswerBox(program, L"ZelVanor", L"ZelVanor a été désinstallé.", ids::MessageOk);
        EXPECT_EQ(program.WaitExit(), 0);
    }
    EXPECT_EQ(ReadAll(InstalledCopy()), cutShort);
    {
        // Nothing registers the program again after "-u", so this second removal starts with the
        // entries already gone and must still leave the file alone.
        Program program(work_.Path());  // removal from the about window
        HWND main = program.WaitMainWindow();
        ASSERT_TRUE(main);
        RemoveThroughTheAboutWindow(program, main);
        EXPECT_EQ(program.WaitExit(), 0);
    }
    EXPECT_EQ(ReadAll(InstalledCopy()), cutShort);
}

// A copy of this version with its version record whole and other bytes damaged is repaired: the
// start asks as for a missing copy, and "Oui" puts the program in its place.
TEST_F(InstallationTest, ADamagedCopyOfThisVersionIsRepaired) {
    WriteAll(InstalledCopy(), WithItsCodeZeroed(ReadAll(ProgramPath())));
    // The entries are complete and point at the right path, so the damage to the copy is the only
    // thing that can make the start ask.
    WriteRegistration(InstalledCopy());
    {
        Program program(work_.Path());
        InstallFromTheFirstRun(program);
        EXPECT_EQ(program.WaitExit(), 0);
    }
    EXPECT_EQ(ReadAll(InstalledCopy()), ReadAll(ProgramPath()));
    ExpectRegistered();
    // Searching backwards from position 0 matches only at the start of the name:
    // "zelvanor.exe.0-0.partial" gives 0 and fails, while "zelvanor.exe", without the last dot,
    // gives npos and passes.
    for (const std::wstring& name : Entries(WindowsDirectory()))
        EXPECT_NE(name.rfind(L"zelvanor.exe.", 0), 0u) << Narrow(name) << " left beside the copy";
}

// The copy's own temporary name is one nothing had: a file of any other name beside the installed
// path, read-only or not, stays exactly as it is.
TEST_F(InstallationTest, FilesBesideTheInstalledPathAreLeftAlone) {
    const std::wstring partial = InstalledCopy() + L".partial";
    const std::wstring readOnly = InstalledCopy() + L"." + L"0-0.partial";
    WriteAll(partial, "un fichier de quelqu'un d'autre");
    WriteAll(readOnly, "un autre, en lecture seule");
    // The attribute is a second witness: a program that cleared it to overwrite or delete the file
    // would be noticed below even if the contents were put back.
    SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY);
    {
        Program program(work_.Path());
        InstallFromTheFirstRun(program);
        EXPECT_EQ(program.WaitExit(), 0);
    }
    EXPECT_EQ(ReadAll(InstalledCopy()), ReadAll(ProgramPath()));
    EXPECT_EQ(GetFileAttributesW(InstalledCopy().c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    ExpectRegistered();
    EXPECT_EQ(ReadAll(partial), "un fichier de quelqu'un d'autre");
    EXPECT_EQ(ReadAll(readOnly), "un autre, en lecture seule");
    EXPECT_NE(GetFileAttributesW(readOnly.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    std::vector<std::wstring> left;
    // The dot at the end of the prefix keeps the installed copy itself out of the count, so the
    // two files planted above are all that may be found.
    for (const std::wstring& entry : Entries(WindowsDirectory()))
        if (entry.find(L"zelvanor.exe.") == 0) left.push_back(entry);
    EXPECT_EQ(left.size(), 2u) << "no temporary copy of the program's own left behind";
    // DeleteFileW refuses a read-only file, so the attribute has to go first.
    SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(readOnly.c_str());
    DeleteFileW(partial.c_str());
}

TEST_F(InstallationTest, AFolderNamedLikeTheCopyCountsAsInstalled) {
    CreateDirectoryW(InstalledCopy().c_str(), nullptr);
    Program program(work_.Path());
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main) << "no question asked";
    // The folder silences the question but does not make the installation complete: no entry was
    // written, so the button is still offered.
    EXPECT_TRUE(IsVisible(main, IdOf(MainControl::Button2)));
    CloseFromTitleBar(main);
    EXPECT_EQ(program.WaitExit(), 0);
    EXPECT_TRUE(IsFolder(InstalledCopy()));
}

// A link planted at the user's year key, pointing at a key that is not ours: no OK writes or
// deletes through it, and the removal leaves it. A link beneath a verb makes the removal refuse
// rather than follow it.
TEST_F(InstallationTest, ALinkAtOurKeysIsNeverFollowed) {
    const std::wstring target = L"ZelVanorCibleDuLien";
    SetDefault(target, L"à garder");
    // The subkey shows a deletion that goes down through the link, the default value a write that
    // does; one alone would miss the other.
    SetDefault(target + L"\\sous-clé", L"aussi");
    Install();
    ASSERT_TRUE(PlantLink(kUserYearKey, target, HKEY_CURRENT_USER));
    for (bool withYear : {false, true}) {
        // Each round has its own folder, because the name with the year differs from the one
        // without it and a shared folder would hold two entries in the second round.
        ScratchFolder folder;
        Program program(folder.Path());
        HWND main = program.WaitMainWindow();
        ASSERT_TRUE(main);
        EXPECT_FALSE(IsChecked(main, IdOf(MainControl::RadioButtonAnnee))) << "the link is no preference";
        if (withYear) {
            program.Select(main, IdOf(MainControl::RadioButtonAnnee));
        }
        Click(main, IdOf(MainControl::OK));
        EXPECT_EQ(program.WaitExit(), 0);
        EXPECT_EQ(Entries(folder.Path()).size(), 1u);
        EXPECT_EQ(DefaultValue(target), L"à garder") << withYear;
        EXPECT_EQ(DefaultValue(target + L"\\sous-clé"), L"aussi") << withYear;
    }
    // This link stands inside a verb's key, so the removal meets it while emptying that key. A
    // registry key that still has a subkey cannot be deleted, which is why the verb stays while
    // the others go.
    ASSERT_TRUE(PlantLink(L"Directory\\shell\\ZelVanor\\lannee", target));
    Program program(work_.Path(), L"-u");
    AnswerBox(program, L"Confirmation", kRemovalQuestion, ids::MessageYes);
    AnswerBox(program, L"ZelVanor", L"Désinstallation impossible.\r\nVous avez bidouillé quoi, là ?", ids::MessageOk);
    // A failed removal is told by its message only; the exit code is 0 as after a successful one.
    EXPECT_EQ(program.WaitExit(), 0);
    EXPECT_EQ(DefaultValue(target + L"\\sous-clé"), L"aussi");
    EXPECT_TRUE(KeyExists(L"Directory\\shell\\ZelVanor")) << "the key that holds the link stays";
    EXPECT_FALSE(KeyExists(L"Drive\\shell\\ZelVanor")) << "every other verb was removed all the same";
    EXPECT_FALSE(KeyExists(L"Directory\\Background\\shell\\ZelVanor"));
    EXPECT_TRUE(KeyExists(kUserYearKey, HKEY_CURRENT_USER)) << "a failed removal keeps the user's key";
    // The links go before their target, and as links, so that the clean-up does not work through
    // them either.
    DeleteLink(L"Directory\\shell\\ZelVanor\\lannee");
    DeleteLink(kUserYearKey, HKEY_CURRENT_USER);
    DeleteTree(target);
}

TEST_F(InstallationTest, UpperCaseSwitchIsNormalMode) {
    // With the program installed no question comes first, so the main window alone shows that "-U"
    // was not taken for "-u", and the registration at the end shows that nothing was removed.
    Install();
    Program program(work_.Path(), L"-U");
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    CloseFromTitleBar(main);
    EXPECT_EQ(program.WaitExit(), 0);
    ExpectRegistered();
}

}  // namespace
}  // namespace zv::e2e
