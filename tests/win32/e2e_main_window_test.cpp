// The main window in real windows: naming, OK, keys, layout.
#include <cstdlib>

#include "e2e_support.h"
#include "platform/win32/wide.h"
#include "ui/control_ids.h"

namespace zv::e2e {
namespace {

// Drives the built program through its real main window and checks the proposed folder name, the
// keys, the layout and the hints. Tests start from Install() and a Program opened on a folder, and
// wait for the main window before they send it any input. Results are then read in three places:
// the control texts and positions, the entries of the folder, and the user's registry key for the
// year. The exit is awaited before the folder or the registry is read for the outcome of OK, since
// the program does that work in its own process. Expected names come from the clock through Now(),
// so nothing here depends on a fixed date.
class MainWindowTest : public EndToEnd {};

TEST_F(MainWindowTest, TypicalRunCreatesTheFolderWithTheHourAndEnds) {
    Install();
    // The clock is read on both sides of the start, because the time may change while the program
    // opens. The name with the hour may then match either stamp.
    const LocalStamp before = Now();
    Program program(work_.Path());
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    const LocalStamp after = Now();
    // Saved while the window is up: the year-less OK must delete it.
    SetDefault(kUserYearKey, L"1", HKEY_CURRENT_USER);
    // Without this check the last expectation of the test would also pass if the key had never
    // been written.
    ASSERT_TRUE(KeyExists(kUserYearKey, HKEY_CURRENT_USER));
    EXPECT_EQ(ControlText(main, IdOf(MainControl::Label2)), before.monthDay);
    EXPECT_EQ(ControlText(main, IdOf(MainControl::RadioButtonNormal)), before.monthDay);
    EXPECT_EQ(ControlText(main, IdOf(MainControl::RadioButtonAnnee)), before.year + L"-" + before.monthDay);
    EXPECT_EQ(ControlText(main, IdOf(MainControl::Label4)), work_.Path());
    EXPECT_TRUE(IsChecked(main, IdOf(MainControl::RadioButtonNormal)));
    EXPECT_FALSE(IsVisible(main, IdOf(MainControl::Button2)));
    EXPECT_EQ(program.Focus(), Control(main, IdOf(MainControl::OK)));

    program.Toggle(main, IdOf(MainControl::CheckBoxHeure));
    const std::wstring expected = ControlText(main, IdOf(MainControl::Label2));
    EXPECT_TRUE(expected == before.monthDay + L"-" + before.time || expected == after.monthDay + L"-" + after.time)
        << Narrow(expected);
    EXPECT_EQ(ControlText(main, IdOf(MainControl::RadioButtonAnnee)), before.year + L"-" + expected);

    Key(program.Focus(), VK_RETURN);
    EXPECT_EQ(program.WaitExit(), 0);
    // Comparing the whole list, and not just looking for the name, also shows that OK created
    // nothing else.
    EXPECT_EQ(Entries(work_.Path()), std::vector<std::wstring>{expected});
    EXPECT_TRUE(IsFolder(work_.Path() + L"\\" + expected));
    EXPECT_FALSE(KeyExists(kUserYearKey, HKEY_CURRENT_USER));
}

}  // namespace
}  // namespace zv::e2e

namespace zv::e2e {
namespace {

// Width on which the layout expectations are based: a client area 396 wide gives 402, the design
// width.
int OuterWidth(HWND main) { return ClientRect(main).right + 6; }

TEST_F(MainWindowTest, OkOnAnExistingNameShowsTheFailureAndChangesNothing) {
    Install();
    const LocalStamp now = Now();
    // Today's folder has to exist before the program starts, so that the default name collides
    // when OK is clicked.
    CreateDirectoryW((work_.Path() + L"\\" + now.monthDay).c_str(), nullptr);
    // The file inside would reveal a folder that was deleted and made again, which the list of
    // entries alone could not show.
    WriteAll(work_.Path() + L"\\" + now.monthDay + L"\\dedans.txt", "contenu");
    Program program(work_.Path());
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    Click(main, IdOf(MainControl::OK));
    HWND box = program.WaitMessageBox(L"ZelVanor");
    ASSERT_TRUE(box);
    EXPECT_EQ(ControlText(box, ids::MessageText), L"Impossible de créer le dossier " + now.monthDay +
                                                      L"\r\n\r\ndans le dossier " + work_.Path() +
                                                      L"\r\n\r\nVérifiez-moi tout ça...");
    EXPECT_FALSE(GetDlgItem(box, ids::MessageIcon)) << "a plain box has no icon";
    EXPECT_EQ(ControlText(box, ids::MessageOk), L"OK");
    PressButton(box, ids::MessageOk);
    // The box must be gone before the main window is judged: the point is that the program
    // outlives the failure, with its window still up.
    ASSERT_TRUE(program.WindowGone(box));
    EXPECT_TRUE(program.Running());
    EXPECT_TRUE(IsWindowVisible(main));
    EXPECT_EQ(Entries(work_.Path()), std::vector<std::wstring>{now.monthDay});
    EXPECT_EQ(ReadAll(work_.Path() + L"\\" + now.monthDay + L"\\dedans.txt"), "contenu");
    EXPECT_EQ(ControlText(main, IdOf(MainControl::Label2)), now.monthDay);
    // A failed OK does not end the program, so the test closes the window itself.
    CloseFromTitleBar(main);
    EXPECT_EQ(program.WaitExit(), 0);
}

TEST_F(MainWindowTest, YearChoiceSavedByOkIsSelectedAtTheNextStart) {
    Install();
    const LocalStamp now = Now();
    {
        Program program(work_.Path());
        HWND main = program.WaitMainWindow();
        ASSERT_TRUE(main);
        program.Toggle(main, IdOf(MainControl::RadioButtonAnnee));
        EXPECT_EQ(ControlText(main, IdOf(MainControl::Label2)), now.year + L"-" + now.monthDay);
        Click(main, IdOf(MainControl::OK));
        // The registry and the folder are read after this exit, when the first run has finished
        // its work. The inner block also ends that Program before the second one starts.
        EXPECT_EQ(program.WaitExit(), 0);
    }
    EXPECT_EQ(DefaultValue(kUserYearKey, HKEY_CURRENT_USER), L"1");
    EXPECT_TRUE(IsFolder(work_.Path() + L"\\" + now.year + L"-" + now.monthDay));
    Program again(work_.Path());
    HWND main = again.WaitMainWindow();
    ASSERT_TRUE(main);
    EXPECT_TRUE(IsChecked(main, IdOf(MainControl::RadioButtonAnnee)));
    EXPECT_FALSE(IsChecked(main, IdOf(MainControl::RadioButtonNormal)));
    EXPECT_EQ(ControlText(main, IdOf(MainControl::Label2)), now.year + L"-" + now.monthDay);
    EXPECT_FALSE(IsVisible(main, IdOf(MainControl::Button2))) << "the year key does not disturb the registration";
    // Today's folder with the year already exists from the first run. Leaving with Escape avoids
    // the failure box that a second OK would bring.
    Key(again.Focus(), VK_ESCAPE);
    EXPECT_EQ(again.WaitExit(), 0);
}

TEST_F(MainWindowTest, EscapeAndEnterInTheTextBox) {
    Install();
    const LocalStamp now = Now();
    {
        Program program(work_.Path());
        HWND main = program.WaitMainWindow();
        ASSERT_TRUE(main);
        program.Toggle(main, IdOf(MainControl::CheckBox2));
        program.Type(Control(main, IdOf(MainControl::Edit2)), L"a,b");
        // The typed text follows the date after one blank, and the label keeps up with the typing:
        // a date of 03-15 would give "03-15 a,b".
        EXPECT_EQ(ControlText(main, IdOf(MainControl::Label2)), now.monthDay + L" a,b");
        Key(Control(main, IdOf(MainControl::Edit2)), VK_ESCAPE);
        EXPECT_EQ(program.WaitExit(), 0);
    }
    // Escape in the text box must cancel the whole window. An empty folder here also lets the
    // second run, in the same place, check its exact list of entries.
    EXPECT_TRUE(Entries(work_.Path()).empty());
    Program program(work_.Path());
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    program.Toggle(main, IdOf(MainControl::CheckBox2));
    // The accented letter exists in the Western code page 1252 but the Greek ones do not, so a
    // name converted through that code page would not match below.
    program.Type(Control(main, IdOf(MainControl::Edit2)), L"réunion Ελληνικά");
    Key(Control(main, IdOf(MainControl::Edit2)), VK_RETURN);
    EXPECT_EQ(program.WaitExit(), 0);
    EXPECT_EQ(Entries(work_.Path()), std::vector<std::wstring>{now.monthDay + L" réunion Ελληνικά"});
}

TEST_F(MainWindowTest, EnterOnAFocusedButtonIsThatButtons) {
    Install();
    Program program(work_.Path());
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    Key(program.Focus(), VK_TAB);  // OK -> Cancel
    // Lets the program handle the Tab before the focus is read.
    program.Settle();
    // An assertion and not an expectation: with the focus still on OK, the Enter that follows
    // would create the folder.
    ASSERT_EQ(program.Focus(), Control(main, IdOf(MainControl::Cancel)));
    Key(program.Focus(), VK_RETURN);
    EXPECT_EQ(program.WaitExit(), 0);
    EXPECT_TRUE(Entries(work_.Path()).empty()) << "Cancel, not OK";
}

TEST_F(MainWindowTest, TabVisitsEveryControlInOrder) {
    Install();
    Program program(work_.Path());
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    // The list begins and ends with OK to prove that the cycle closes. Of the two year choices
    // only the selected one is listed, since Tab stops once in a group of radio buttons.
    const int order[] = {IdOf(MainControl::OK),
                         IdOf(MainControl::Cancel),
                         IdOf(MainControl::ButtonAbout),
                         IdOf(MainControl::Edit2),
                         IdOf(MainControl::CheckBox2),
                         IdOf(MainControl::CheckBoxHeure),
                         IdOf(MainControl::RadioButtonNormal),
                         IdOf(MainControl::OK)};
    for (int id : order) {
        // The focus moves in the other process some time after the key is sent, so it is polled
        // for up to three seconds. Going on too early would send the next Tab to the wrong
        // control.
        ASSERT_TRUE(WaitUntil([&] { return program.Focus() == Control(main, id); }, 3000)) << "control " << id;
        Key(program.Focus(), VK_TAB);
    }
    CloseFromTitleBar(main);
    EXPECT_EQ(program.WaitExit(), 0);
}

// Enter runs OK from every control but a push button, and also from a push button when Shift or
// Ctrl is held (the button takes only a plain Enter).
TEST_F(MainWindowTest, EnterRunsOkFromACheckBoxARadioButtonAndWithAModifierFromAButton) {
    Install();
    struct Case {
        const char* what;
        // Counted along the Tab order checked in the previous test: 1 reaches Cancel, 4 reaches
        // CheckBox2 and 6 reaches RadioButtonNormal. A change in that order changes these numbers
        // too.
        int tabs;  // from OK
        bool shift, ctrl;
    } cases[] = {
        {"check box", 4, false, false},
        {"radio button", 6, false, false},
        {"Shift+Enter on Cancel", 1, true, false},
        {"Ctrl+Enter on Cancel", 1, false, true},
    };
    for (const auto& c : cases) {
        // A new folder for each case: all of them create the same name, today's date, and a shared
        // folder would make the second one fail as already existing.
        ScratchFolder folder;
        Program program(folder.Path());
        HWND main = program.WaitMainWindow();
        ASSERT_TRUE(main) << c.what;
        for (int i = 0; i < c.tabs; ++i) Key(program.Focus(), VK_TAB);
        program.Settle();
        if (c.shift || c.ctrl)
            KeysWith(main, VK_RETURN, c.shift, c.ctrl);
        else
            Key(program.Focus(), VK_RETURN);
        EXPECT_EQ(program.WaitExit(), 0) << c.what;
        EXPECT_EQ(Entries(folder.Path()), std::vector<std::wstring>{Now().monthDay}) << c.what;
    }
}

TEST_F(MainWindowTest, ShortPathLaysOutAtTheDesignWidth) {
    ScratchFolder shortFolder(L"c");
    Install();
    // A folder near the root keeps the path narrow.
    const std::wstring folder = L"C:\\zv";
    CreateDirectoryW(folder.c_str(), nullptr);
    Program program(folder);
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    // The fixed positions below follow from this width. Half of 402 is 201, so Cancel is at 201 -
    // 83 = 118, OK 91 further at 209, and GroupBox2 at 201 - 180 = 21. ButtonAbout keeps to the
    // right edge, at 402 - 25 = 377.
    EXPECT_EQ(OuterWidth(main), 402);
    EXPECT_EQ(ClientRect(main).bottom, 262);
    EXPECT_EQ(ControlRect(main, IdOf(MainControl::Cancel)).left, 118);
    EXPECT_EQ(ControlRect(main, IdOf(MainControl::OK)).left, 209);
    EXPECT_EQ(ControlRect(main, IdOf(MainControl::ButtonAbout)).left, 377);
    EXPECT_EQ(ControlRect(main, IdOf(MainControl::GroupBox2)).left, 21);
    EXPECT_EQ(ControlRect(main, IdOf(MainControl::RadioButtonNormal)).left, 21 + 8)
        << "the group's members move with it";
    const RECT product = ControlRect(main, IdOf(MainControl::LabelZelVanor));
    // The product label is centred on 201, half the design width, whatever the width of its text.
    EXPECT_EQ(product.left, 201 - (product.right - product.left) / 2);
    // Centred on the screen at its first showing.
    const RECT frame = WindowRect(main);
    EXPECT_EQ(frame.left, (GetSystemMetrics(SM_CXSCREEN) - (frame.right - frame.left)) / 2);
    CloseFromTitleBar(main);
    EXPECT_EQ(program.WaitExit(), 0);
    // RemoveDirectoryW takes only an empty folder, which this one still is because the window was
    // closed without OK.
    RemoveDirectoryW(folder.c_str());
}

TEST_F(MainWindowTest, WidePathWidensTheWindowAtStart) {
    ScratchFolder wide(L"un dossier au nom vraiment très long pour que le chemin dépasse la fenêtre");
    Install();
    Program program(wide.Path());
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    const RECT path = ControlRect(main, IdOf(MainControl::Label4));
    // The width at which the path starts to push the window: 112 + 268 + 22 = 402. A narrower path
    // would leave the design width and the formula below would not apply.
    ASSERT_GT(path.right - path.left, 268);
    // For a path 300 wide, w is 434: Cancel is then at 134, OK at 225, ButtonAbout at 409 and
    // GroupBox2 at 37. Halves are whole-number divisions, so an odd w rounds down.
    const int w = 112 + (path.right - path.left) + 22;
    EXPECT_EQ(OuterWidth(main), w);
    EXPECT_EQ(ControlRect(main, IdOf(MainControl::Cancel)).left, w / 2 - 83);
    EXPECT_EQ(ControlRect(main, IdOf(MainControl::OK)).left, w / 2 - 83 + 91);
    EXPECT_EQ(ControlRect(main, IdOf(MainControl::ButtonAbout)).left, w - 25);
    EXPECT_EQ(ControlRect(main, IdOf(MainControl::GroupBox2)).left, w / 2 - 180);
    EXPECT_EQ(ControlText(main, IdOf(MainControl::Label4)), wide.Path());
    CloseFromTitleBar(main);
    EXPECT_EQ(program.WaitExit(), 0);
}

TEST_F(MainWindowTest, LongTextWidensAndTheWindowNeverNarrows) {
    Install();
    const std::wstring folder = L"C:\\zv";
    CreateDirectoryW(folder.c_str(), nullptr);
    Program program(folder);
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    // Taken before the text is typed, because this label is the exception: the buttons and the
    // group move with the new width and it does not.
    const RECT productBefore = ControlRect(main, IdOf(MainControl::LabelZelVanor));
    program.Toggle(main, IdOf(MainControl::CheckBox2));
    program.Type(Control(main, IdOf(MainControl::Edit2)), L"un texte assez long pour pousser le nom au-delà du bord");
    const RECT name = ControlRect(main, IdOf(MainControl::Label2));
    // The name starts at 160 and keeps 8 free on its right, so it must be wider than 234 to push
    // the window past 402. A name 300 wide gives 468.
    const int w = 160 + (name.right - name.left) + 8;
    ASSERT_GT(w, 402);
    EXPECT_EQ(OuterWidth(main), w);
    EXPECT_EQ(ControlRect(main, IdOf(MainControl::Cancel)).left, w / 2 - 83);
    EXPECT_EQ(ControlRect(main, IdOf(MainControl::OK)).left, w / 2 - 83 + 91);
    EXPECT_EQ(ControlRect(main, IdOf(MainControl::ButtonAbout)).left, w - 25);
    EXPECT_EQ(ControlRect(main, IdOf(MainControl::GroupBox2)).left, w / 2 - 180);
    const RECT productAfter = ControlRect(main, IdOf(MainControl::LabelZelVanor));
    EXPECT_EQ(productAfter.left, productBefore.left) << "the product label stays";
    EXPECT_EQ(name.left, 160);
    SetWindowTextW(Control(main, IdOf(MainControl::Edit2)), L"");
    program.Settle();
    EXPECT_EQ(ControlText(main, IdOf(MainControl::Label2)), Now().monthDay + L" ")
        << "a ticked empty text keeps its blank";
    // The name is short again, yet the width reached with the long text remains.
    EXPECT_EQ(OuterWidth(main), w);
    CloseFromTitleBar(main);
    EXPECT_EQ(program.WaitExit(), 0);
    RemoveDirectoryW(folder.c_str());
}

TEST_F(MainWindowTest, HintsComeWithTheMouseOnAControlThatHasOne) {
    Install();
    // The mouse away from where the window opens: one left on a control by an earlier test would
    // bring the hints at start.
    SetCursorPos(0, 0);
    Program program(work_.Path());
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    // Looks the window up anew at each call, so the same lambda serves for polling and for
    // fetching the handle afterwards.
    const auto hint = [&] { return FindVisibleWindow(program.Pid(), L"tooltips_class32"); };
    // The hints are made only when needed, and the shell is loaded only for the mail link.
    EXPECT_FALSE(FindAnyWindow(program.Pid(), L"tooltips_class32"));
    EXPECT_FALSE(ModuleLoaded(program.Pid(), L"shell32.dll"));

    PointAt(main, IdOf(MainControl::Label1));  // no hint there
    program.Settle();
    // Expected to run out: the full 1.5 seconds pass to show that no hint comes.
    EXPECT_FALSE(WaitUntil(hint, 1500));
    EXPECT_FALSE(FindAnyWindow(program.Pid(), L"tooltips_class32"));

    PointAt(main, IdOf(MainControl::ButtonAbout));
    // Has to stop the test on failure, since the rectangle of the hint is read next.
    ASSERT_TRUE(WaitUntil(hint, 5000)) << "no hint for the about button";
    const RECT tip = WindowRect(hint());
    const RECT button = WindowRect(Control(main, IdOf(MainControl::ButtonAbout)));
    EXPECT_LT(std::abs(tip.top - button.bottom), 60) << "the hint shows beside the mouse";
    CloseFromTitleBar(main);
    EXPECT_EQ(program.WaitExit(), 0);
}

}  // namespace
}  // namespace zv::e2e
