// The about window in real windows: its two heights, modal and modeless showing, removal.
#include "e2e_support.h"
#include "platform/win32/wide.h"
#include "ui/control_ids.h"

namespace zv::e2e {
namespace {

// Shared steps for cases that drive the program from outside, in its own process. What an input
// leads to is therefore waited for before it is checked.
class AboutWindowTest : public EndToEnd {
protected:
    // The installed program started in the work folder, its main window up and the about window
    // opened with "?": where most cases here begin.
    struct InstalledAndOpen {
        // The comma expression runs Install before the program is constructed; only the work
        // folder's path goes to its constructor.
        explicit InstalledAndOpen(AboutWindowTest& test) : program((test.Install(), test.work_.Path())) {
            main = program.WaitMainWindow();
            // Without a main window, about stays null, so a case that asserts about knows that
            // both windows are there.
            if (main) about = OpenModeless(program, main);
        }
        Program program;
        HWND main = nullptr;
        HWND about = nullptr;
    };

    static HWND OpenModeless(Program& program, HWND main) {
        Click(main, IdOf(MainControl::ButtonAbout));
        return program.WaitAboutWindow();
    }
    // The removal question answered "&Non", and what the program says then.
    static void DeclineRemoval(const Program& program) {
        // The second box comes only once the first is answered, so the order is fixed. The caller
        // must already have asked for the removal.
        AnswerBox(program, L"Confirmation", kRemovalQuestion, ids::MessageNo);
        AnswerBox(program, L"ZelVanor", L"Désinstallation annulée", ids::MessageOk);
    }
    // A click on a label or picture, as the window is told of it.
    static void ClickLabel(HWND about, int id) {
        // Posted, not sent, so the test does not wait for the handler, which may open something.
        // STN_CLICKED with the control's handle in lParam is what a static control tells its
        // parent; no mouse is involved.
        PostMessageW(about, WM_COMMAND, MAKEWPARAM(id, STN_CLICKED), reinterpret_cast<LPARAM>(Control(about, id)));
    }
    static void ExpectRegisteredStill() {
        for (const std::wstring& verb : Verbs()) EXPECT_TRUE(KeyExists(verb)) << Narrow(verb);
    }
    // The outer height, frame included, so it is not comparable with ClientRect's bottom. The
    // heights 168 and 333 below are of this kind.
    static int Height(HWND window) {
        const RECT r = WindowRect(window);
        return r.bottom - r.top;
    }
};

// Not part of the first picture, the about window is made, hidden, as soon as the program is
// idle: ready before the user can ask for it.
TEST_F(AboutWindowTest, MadeHiddenOnceTheMainWindowIsUp) {
    Install();
    Program program(work_.Path());
    ASSERT_TRUE(program.WaitMainWindow());
    HWND about = nullptr;
    // The search has to find a window that is not shown yet. The lambda keeps the handle it finds
    // in about for the checks after the wait.
    ASSERT_TRUE(WaitUntil([&] { return (about = FindAnyWindow(program.Pid(), ids::kAboutWindowClass)) != nullptr; }));
    EXPECT_FALSE(IsWindowVisible(about));
    EXPECT_TRUE(Control(about, IdOf(AboutControl::ButtonUninstall))) << "with its controls";
}

TEST_F(AboutWindowTest, OkGrowsFermerShrinksAndClosesReopeningIsShort) {
    InstalledAndOpen opened(*this);
    ASSERT_TRUE(opened.about);
    // The names refer to the members of opened and copy nothing: the program lives as long as
    // opened does.
    auto& [program, main, about] = opened;
    EXPECT_EQ(WindowRect(about).left, 0);
    EXPECT_EQ(WindowRect(about).top, 0);
    EXPECT_EQ(ClientRect(about).right, 204);
    EXPECT_EQ(ClientRect(about).bottom, 141);
    const int designHeight = Height(about);
    // The left edge is at 0, so the right edge is the width. It is kept to show that growing
    // changes the height alone.
    const int width = WindowRect(about).right;
    EXPECT_EQ(ControlText(about, IdOf(AboutControl::Button1)), L"OK");
    EXPECT_EQ(ControlText(about, IdOf(AboutControl::Label1)), L"ZelVanor");
    EXPECT_EQ(ControlText(about, IdOf(AboutControl::Label2)), L"Version 2.2");
    EXPECT_EQ(ControlText(about, IdOf(AboutControl::Label4)), L"Contact@ZelVanor.fr");
    EXPECT_EQ(ControlText(about, IdOf(AboutControl::ButtonUninstall)), L"Désinstaller Zelvanor");
    EXPECT_EQ(
        ControlText(about, IdOf(AboutControl::Memo1)),
        L"Créez un dossier portant le nom \r\nde la date du jour (v. options)\r\ngrâce à un clic de droite sur un "
        L"nom \r\nde dossier, dans l'explorateur \r\nWindows.\r\n\r\nZelVanor est un gratuiciel (freeware).");
    EXPECT_FALSE(IsVisible(about, IdOf(AboutControl::Image2)));
    EXPECT_EQ(program.Focus(), Control(about, IdOf(AboutControl::Button1)));
    EXPECT_EQ(GetWindowLongW(about, GWL_STYLE) & WS_SYSMENU, 0) << "no system menu, no close box";
    EXPECT_TRUE(IsWindowEnabled(main)) << "modeless";

    Click(about, IdOf(AboutControl::Button1));
    // One button has two jobs: as "OK" it grows the window, as "Fermer" it closes it. The new
    // caption is the sign that the first click was handled, so the next one will close.
    ASSERT_TRUE(WaitUntil([&] { return ControlText(about, IdOf(AboutControl::Button1)) == L"Fermer"; }));
    program.Settle();
    // The window grows downwards: 165 pixels more than the short height of 168, with the top still
    // at 0.
    EXPECT_EQ(Height(about), 333);
    EXPECT_EQ(WindowRect(about).top, 0);
    EXPECT_EQ(WindowRect(about).right, width);
    EXPECT_LT(ControlRect(about, IdOf(AboutControl::ButtonUninstall)).bottom, ClientRect(about).bottom)
        << "the removal button shows in the tall window";

    Click(about, IdOf(AboutControl::Button1));
    ASSERT_TRUE(program.WindowGone(about));
    program.Settle();
    // Closing only hides the window: its handle still answers, and it is already back to its short
    // height before anyone opens it again.
    EXPECT_EQ(Height(about), 168);
    // The focus lands on Cancel, not on the "?" button that opened the window.
    EXPECT_EQ(program.Focus(), Control(main, IdOf(MainControl::Cancel)));

    HWND again = OpenModeless(program, main);
    // The same handle as before: the window is reused, not made anew, so its caption and height
    // must have been reset.
    ASSERT_EQ(again, about);
    EXPECT_EQ(ControlText(about, IdOf(AboutControl::Button1)), L"OK");
    EXPECT_EQ(Height(about), 168);
    EXPECT_NE(designHeight, 0);
    // The about window is still up here: closing the main window is enough to end the program,
    // with exit code 0.
    CloseFromTitleBar(main);
    EXPECT_EQ(program.WaitExit(), 0);
}

TEST_F(AboutWindowTest, ShiftCommaShowsItModallyAndRefusesWhenAlreadyShown) {
    Install();
    Program program(work_.Path());
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    // 188 is VK_OEM_COMMA, a virtual-key code and not a character.
    KeysWithShift(main, 188);
    HWND about = program.WaitAboutWindow();
    ASSERT_TRUE(about);
    program.Settle();
    EXPECT_FALSE(IsWindowEnabled(main)) << "modal";
    Click(about, IdOf(AboutControl::Button1));
    ASSERT_TRUE(WaitUntil([&] { return ControlText(about, IdOf(AboutControl::Button1)) == L"Fermer"; }));
    Click(about, IdOf(AboutControl::Button1));
    ASSERT_TRUE(program.WindowGone(about));
    program.Settle();
    EXPECT_TRUE(IsWindowEnabled(main)) << "the modal showing ended";
    EXPECT_EQ(program.Focus(), Control(main, IdOf(MainControl::Cancel)));

    // Shown modeless this time, so that the shortcut meets a window that is already visible.
    ASSERT_EQ(OpenModeless(program, main), about);
    KeysWithShift(main, 188, true);  // with Ctrl too
    HWND box = program.WaitMessageBox(L"ZelVanor");
    ASSERT_TRUE(box);
    EXPECT_EQ(ControlText(box, ids::MessageText), L"Impossible de rendre modale une fenêtre visible.");
    EXPECT_TRUE(GetDlgItem(box, ids::MessageIcon)) << "an error icon";
    PressButton(box, ids::MessageOk);
    ASSERT_TRUE(program.WindowGone(box));
    program.Settle();
    // The refusal changes nothing: the about window stays up, still modeless, and the program goes
    // on.
    EXPECT_TRUE(IsWindowVisible(about));
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_TRUE(program.Running());
    CloseFromTitleBar(main);
    EXPECT_EQ(program.WaitExit(), 0);
}

// A box takes the whole program: real clicks on the other windows do nothing, and afterwards each
// window takes input again.
TEST_F(AboutWindowTest, WhileABoxIsUpNoWindowTakesInput) {
    Install();
    CreateDirectoryW((work_.Path() + L"\\" + Now().monthDay).c_str(), nullptr);  // OK will fail
    Program program(work_.Path());
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    HWND about = OpenModeless(program, main);
    ASSERT_TRUE(about);

    Click(about, IdOf(AboutControl::ButtonUninstall));  // the removal question, from the about window
    // The question was asked from the about window, yet both windows must be disabled while it is
    // up.
    HWND question = program.WaitMessageBox(L"Confirmation");
    ASSERT_TRUE(question);
    EXPECT_FALSE(IsWindowEnabled(main));
    EXPECT_FALSE(IsWindowEnabled(about));
    // A mouse click and not a message to the button: Windows keeps mouse input from a disabled
    // window, while a message addressed straight to the control would still be delivered.
    MouseClick(main, IdOf(MainControl::OK));
    program.Settle();
    EXPECT_TRUE(program.Running()) << "the main window's OK took no click";
    // The one entry is the folder made at the start of the case.
    EXPECT_EQ(Entries(work_.Path()).size(), 1u);
    DeclineRemoval(program);
    program.Settle();
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_TRUE(IsWindowEnabled(about));
    EXPECT_TRUE(IsWindowVisible(about));

    // The same rule from the other side: the folder of that name exists, so OK fails and its box
    // must disable the about window too.
    Click(main, IdOf(MainControl::OK));  // the failure box, from the main window
    HWND failure = program.WaitMessageBox(L"ZelVanor");
    ASSERT_TRUE(failure);
    EXPECT_FALSE(IsWindowEnabled(about));
    MouseClick(about, IdOf(AboutControl::Button1));
    program.Settle();
    // A click that got through would have grown the window and turned the caption into "Fermer".
    EXPECT_EQ(ControlText(about, IdOf(AboutControl::Button1)), L"OK") << "the about window took no click";
    PressButton(failure, ids::MessageOk);
    ASSERT_TRUE(program.WindowGone(failure));
    program.Settle();
    EXPECT_TRUE(IsWindowEnabled(about));
    EXPECT_TRUE(IsWindowEnabled(main));
    CloseFromTitleBar(main);
    EXPECT_EQ(program.WaitExit(), 0);
    // The removal was declined, so the registration must outlast the program.
    ExpectRegisteredStill();
}

// Only a showing or the focus coming from the main window resets the window: coming back from
// another program or from one of our boxes leaves it as it was.
TEST_F(AboutWindowTest, ComingBackFromElsewhereLeavesTheWindowAsItWas) {
    InstalledAndOpen opened(*this);
    ASSERT_TRUE(opened.about);
    auto& [program, main, about] = opened;
    // The case gives the window two things to lose in a reset: the tall state with "Fermer", and
    // the picture started from the name.
    Click(about, IdOf(AboutControl::Button1));
    ASSERT_TRUE(WaitUntil([&] { return ControlText(about, IdOf(AboutControl::Button1)) == L"Fermer"; }));
    ClickLabel(about, IdOf(AboutControl::Label1));
    ASSERT_TRUE(WaitUntil([&] { return IsVisible(about, IdOf(AboutControl::Image2)); }));

    // Another program's window takes the focus, then the about window gets it back.
    HWND other = CreateWindowExW(0, L"STATIC", L"autre programme", WS_POPUP | WS_VISIBLE, 600, 500, 100, 50, nullptr,
                                 nullptr, nullptr, nullptr);
    ASSERT_TRUE(other);
    // The window belongs to the test's process, so the activation really leaves the program.
    SetForegroundWindow(other);
    // Activation between processes takes time. Without this wait the about window might be given
    // the focus back before it had lost it, and the case would prove nothing.
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == other; }));
    SetForegroundWindow(about);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == about; }));
    program.Settle();
    // Destroyed only after the about window is in front again, so that its end does not move the
    // activation.
    DestroyWindow(other);
    EXPECT_TRUE(IsVisible(about, IdOf(AboutControl::Image2))) << "the rising picture goes on";

    Click(about, IdOf(AboutControl::ButtonUninstall));
    DeclineRemoval(program);
    program.Settle();
    // After a reset the button would read "OK", and this click would grow the window instead of
    // closing it.
    Click(about, IdOf(AboutControl::Button1));
    EXPECT_TRUE(program.WindowGone(about)) << "one click on \"Fermer\" closes";
    CloseFromTitleBar(main);
    EXPECT_EQ(program.WaitExit(), 0);
}

TEST_F(AboutWindowTest, TheIconIsTransparentOnTheBlack) {
    InstalledAndOpen opened(*this);
    ASSERT_TRUE(opened.about);
    auto& [program, main, about] = opened;
    // The two points are offsets within the icon's 32 by 32 pixels: (1, 1) is masked, so the
    // window's black shows through, and (10, 15) lies in the drawing.
    const RECT icon = ControlRect(about, IdOf(AboutControl::Image1));
    EXPECT_EQ(ScreenPixel(about, icon.left + 1, icon.top + 1), RGB(0, 0, 0)) << "a masked pixel of the icon";
    EXPECT_EQ(ScreenPixel(about, icon.left + 10, icon.top + 15), RGB(255, 200, 40)) << "the folder itself";
    CloseFromTitleBar(main);
    EXPECT_EQ(program.WaitExit(), 0);
}

// With the focus in the text box, Shift and the key of code 188 open the about window modally;
// the text box then gets the character the keyboard made with the key, once.
TEST_F(AboutWindowTest, ShiftCommaGivesTheTextBoxTheShiftedCharacterOnce) {
    Install();
    Program program(work_.Path());
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    MouseClick(main, IdOf(MainControl::Edit2));
    // The character can only reach the text box if it has the focus before the keys are pressed.
    ASSERT_TRUE(WaitUntil([&] { return program.Focus() == Control(main, IdOf(MainControl::Edit2)); }));
    KeysWithShift(main, VK_OEM_COMMA);
    HWND about = program.WaitAboutWindow();
    ASSERT_TRUE(about);
    Click(about, IdOf(AboutControl::Button1));
    ASSERT_TRUE(WaitUntil([&] { return ControlText(about, IdOf(AboutControl::Button1)) == L"Fermer"; }));
    Click(about, IdOf(AboutControl::Button1));
    ASSERT_TRUE(program.WindowGone(about));
    program.Settle();
    // The expected character is worked out from the keyboard layout in use, since the shifted
    // comma key gives "<" on a US layout and "?" on a French one. The high bit, 0x80, marks Shift
    // as held down.
    BYTE shifted[256] = {};
    shifted[VK_SHIFT] = 0x80;
    wchar_t expected[4] = {};
    // A result of 1 means exactly one character; a dead key would give a negative number and stop
    // the case here.
    ASSERT_EQ(ToUnicode(VK_OEM_COMMA, MapVirtualKeyW(VK_OEM_COMMA, MAPVK_VK_TO_VSC), shifted, expected, 4, 0), 1);
    // Comparing the whole text checks the count too: a lost character leaves it empty, a repeated
    // one makes it two long.
    EXPECT_EQ(ControlText(main, IdOf(MainControl::Edit2)), std::wstring(1, expected[0]));
    CloseFromTitleBar(main);
    EXPECT_EQ(program.WaitExit(), 0);
}

// The shell, loaded for the mail link, stays loaded: it may still be working on threads of its own.
TEST_F(AboutWindowTest, TheMailLinkKeepsTheShellLoaded) {
    InstalledAndOpen opened(*this);
    ASSERT_TRUE(opened.about);
    auto& [program, main, about] = opened;
    // The shell must not be loaded before the link is used, or the wait below would succeed
    // without the click having done anything.
    EXPECT_FALSE(ModuleLoaded(program.Pid(), L"shell32.dll"));
    ClickLabel(about, IdOf(AboutControl::Label4));
    ASSERT_TRUE(WaitUntil([&] { return ModuleLoaded(program.Pid(), L"shell32.dll"); }));
    program.Settle();
    // An unloading that must not happen cannot be waited for, so the case leaves it half a second
    // to show itself.
    Sleep(500);
    EXPECT_TRUE(ModuleLoaded(program.Pid(), L"shell32.dll"));
    EXPECT_TRUE(ModuleLoaded(program.Pid(), L"ole32.dll"));
    CloseFromTitleBar(main);
    EXPECT_EQ(program.WaitExit(), 0);
}

TEST_F(AboutWindowTest, RemovalFromTheAboutWindow) {
    Install(true);
    {
        Program program(work_.Path());
        HWND main = program.WaitMainWindow();
        ASSERT_TRUE(main);
        HWND about = OpenModeless(program, main);
        ASSERT_TRUE(about);
        Click(about, IdOf(AboutControl::Button1));
        ASSERT_TRUE(WaitUntil([&] { return ControlText(about, IdOf(AboutControl::Button1)) == L"Fermer"; }));
        Click(about, IdOf(AboutControl::ButtonUninstall));
        DeclineRemoval(program);
        program.Settle();
        EXPECT_TRUE(IsWindowVisible(about));
        EXPECT_TRUE(program.Running());
        // After the refusal the command must still have its full value, the installed copy's, and
        // not merely exist.
        EXPECT_EQ(DefaultValue(L"Drive\\shell\\ZelVanor\\command"), MenuCommand(InstalledCopy()));

        // No window is closed by the test after this: the removal itself ends the program, with
        // exit code 0.
        RemoveFromTheAboutWindow(program, about);
        EXPECT_EQ(program.WaitExit(), 0);
    }
    for (const std::wstring& verb : Verbs()) EXPECT_FALSE(KeyExists(verb)) << Narrow(verb);
    // The removal takes the registry keys and leaves the installed file in place, its contents
    // unchanged.
    EXPECT_EQ(ReadAll(InstalledCopy()), ReadAll(ProgramPath()));
    EXPECT_TRUE(Entries(work_.Path()).empty());
}

TEST_F(AboutWindowTest, TabReachesTheUnseenRemovalButtonOfTheShortWindow) {
    InstalledAndOpen opened(*this);
    ASSERT_TRUE(opened.about);
    auto& [program, main, about] = opened;
    // The button's top lies below the client area, so no part of it can be seen, yet it must keep
    // its place in the tab order.
    ASSERT_GT(ControlRect(about, IdOf(AboutControl::ButtonUninstall)).top, ClientRect(about).bottom)
        << "outside the short window";
    // Each key goes to the control that has the focus at that moment, so every step waits for the
    // focus to arrive before the next key is sent.
    Key(program.Focus(), VK_TAB);
    ASSERT_TRUE(WaitUntil([&] { return program.Focus() == Control(about, IdOf(AboutControl::Memo1)); }));
    Key(program.Focus(), VK_TAB);
    ASSERT_TRUE(WaitUntil([&] { return program.Focus() == Control(about, IdOf(AboutControl::ButtonUninstall)); }));
    // Enter on the unseen button must ask the same removal question as a click on it.
    Key(program.Focus(), VK_RETURN);
    DeclineRemoval(program);
    EXPECT_TRUE(KeyExists(L"Directory\\shell\\ZelVanor\\command"));
    CloseFromTitleBar(main);
    EXPECT_EQ(program.WaitExit(), 0);
}

TEST_F(AboutWindowTest, ClickOnTheNameStartsTheRisingPicture) {
    InstalledAndOpen opened(*this);
    ASSERT_TRUE(opened.about);
    auto& [program, main, about] = opened;
    const RECT icon = ControlRect(about, IdOf(AboutControl::Image1));
    EXPECT_EQ(icon.right - icon.left, 32);
    EXPECT_EQ(icon.bottom - icon.top, 32);
    ClickLabel(about, IdOf(AboutControl::Label1));
    ASSERT_TRUE(WaitUntil([&] { return IsVisible(about, IdOf(AboutControl::Image2)); }));
    // The picture is 40 high, so with its top at -41 its bottom is at -1: it has left the client
    // area completely. The rise takes many steps, hence the longer limit of 15 seconds.
    ASSERT_TRUE(WaitUntil([&] { return ControlRect(about, IdOf(AboutControl::Image2)).top == -41; }, 15000));
    // A timer still running would move the picture past -41 in this time.
    Sleep(300);
    const RECT risen = ControlRect(about, IdOf(AboutControl::Image2));
    EXPECT_EQ(risen.top, -41) << "the timer stopped";
    EXPECT_EQ(risen.right - risen.left, 33);
    EXPECT_EQ(risen.bottom - risen.top, 40);
    EXPECT_NE(GetWindowLongW(about, GWL_EXSTYLE) & WS_EX_COMPOSITED, 0) << "double-buffered from the first start";
    CloseFromTitleBar(main);
    EXPECT_EQ(program.WaitExit(), 0);
}

}  // namespace
}  // namespace zv::e2e
