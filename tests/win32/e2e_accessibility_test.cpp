// For every user: the names a screen reader hears, the windows in a high-contrast theme's colours,
// and every action within reach of the keyboard with the focus in view.
#include "e2e_support.h"
#include "platform/win32/wide.h"
#include "ui/control_ids.h"

namespace zv::e2e {
namespace {

class AccessibilityTest : public EndToEndWithCom {
protected:
    static bool CuesShown(HWND window) { return !(SendMessageW(window, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS); }
    // Tab, at most a round of the window's stops, until the control has the focus.
    static bool TabTo(const Program& program, HWND window, int id) {
        for (int i = 0; i < 12 && program.Focus() != Control(window, id); ++i) {
            KeysWith(window, VK_TAB, false, false);
            program.Settle();
        }
        return program.Focus() == Control(window, id);
    }
};

// The program hands its annotations over only once a client asks it for an accessible object: until
// then it has not loaded COM. Wine answers the annotation itself with E_NOTIMPL: the annotated names
// are checked natively, the names the captions give here, through Wine's accessibility layer.
TEST_F(AccessibilityTest, TheAnnotationsWaitForAClient) {
    Install();
    RemoveRegistration();  // the completion button too
    Program program(work_.Path());
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    program.Settle();
    EXPECT_FALSE(ModuleLoaded(program.Pid(), L"oleacc.dll")) << "no accessibility work at start";
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(main, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT), SMTO_ABORTIFHUNG, 5000, &answer);
    EXPECT_TRUE(WaitUntil([&] { return ModuleLoaded(program.Pid(), L"oleacc.dll"); }))
        << "asked for an object, the program hands its names over";
    CloseFromTitleBar(main);
    EXPECT_EQ(program.WaitExit(), 0);
}

TEST_F(AccessibilityTest, ACaptionIsTheName) {
    Install();
    RemoveRegistration();
    Program program(work_.Path());
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    program.Settle();
    struct Case {
        MainControl control;
        std::wstring name;
    } cases[] = {
        {MainControl::OK, L"OK"},
        {MainControl::Cancel, L"Annuler"},
        {MainControl::Button2, L"Cliquez ici pour terminer l'installation. "},
        {MainControl::CheckBoxHeure, L"Avec l'heure ?"},
        {MainControl::RadioButtonNormal, ControlText(main, IdOf(MainControl::RadioButtonNormal))},
        {MainControl::RadioButtonAnnee, ControlText(main, IdOf(MainControl::RadioButtonAnnee))},
        {MainControl::Label2, ControlText(main, IdOf(MainControl::Label2))},
        {MainControl::Label4, work_.Path()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Narrow(AccessibleName(Control(main, IdOf(c.control)))), Narrow(c.name))
            << static_cast<int>(c.control);
    // Where no caption can say it, Wine, which takes no annotation, names the check box and the text
    // box nothing and "?" "?": the names the program gives them are Windows' to show.
    for (MainControl c : {MainControl::CheckBox2, MainControl::Edit2, MainControl::ButtonAbout})
        RecordProperty("wine_name_" + std::to_string(static_cast<int>(c)),
                       Narrow(AccessibleName(Control(main, IdOf(c)))));
    CloseFromTitleBar(main);
    EXPECT_EQ(program.WaitExit(), 0);
}

// The completion button is the first stop, the mail link the about window's last; a window opened
// by the keyboard shows where the focus is; Enter and Space on the mail link open it.
TEST_F(AccessibilityTest, EveryActionIsReachedWithTheKeyboardAndTheFocusShows) {
    Install();
    RemoveRegistration();
    Program program(work_.Path());
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    ASSERT_TRUE(WaitUntil([&] { return program.Focus() == Control(main, IdOf(MainControl::Button2)); }));
    std::vector<int> visited;
    for (int i = 0; i < 9; ++i) {
        visited.push_back(GetDlgCtrlID(program.Focus()));
        const HWND before = program.Focus();
        KeysWith(main, VK_TAB, false, false);
        ASSERT_TRUE(WaitUntil([&] { return program.Focus() != before; }, 3000)) << "Tab moved nothing";
    }
    for (MainControl action :
         {MainControl::Button2, MainControl::OK, MainControl::Cancel, MainControl::ButtonAbout, MainControl::Edit2,
          MainControl::CheckBox2, MainControl::CheckBoxHeure, MainControl::RadioButtonNormal})
        EXPECT_NE(std::find(visited.begin(), visited.end(), IdOf(action)), visited.end()) << static_cast<int>(action);
    EXPECT_TRUE(CuesShown(main)) << "the keyboard was used";

    // Space on a focused check box ticks it.
    ASSERT_TRUE(TabTo(program, main, IdOf(MainControl::CheckBoxHeure)));
    KeysWith(main, VK_SPACE, false, false);
    ASSERT_TRUE(WaitUntil([&] { return IsChecked(main, IdOf(MainControl::CheckBoxHeure)); }));

    KeysWithShift(main, 188);  // the about window, modally, by the keyboard
    HWND about = program.WaitAboutWindow();
    ASSERT_TRUE(about);
    ASSERT_TRUE(WaitUntil([&] { return program.Focus() == Control(about, IdOf(AboutControl::Button1)); }));
    EXPECT_TRUE(CuesShown(about)) << "opened by the keyboard";
    const AboutControl order[] = {AboutControl::Memo1, AboutControl::ButtonUninstall, AboutControl::Label4,
                                  AboutControl::Button1};
    for (AboutControl next : order) {
        KeysWith(about, VK_TAB, false, false);
        ASSERT_TRUE(WaitUntil([&] { return program.Focus() == Control(about, IdOf(next)); }, 3000))
            << static_cast<int>(next);
    }
    for (int i = 0; i < 3; ++i) KeysWith(about, VK_TAB, false, false);
    ASSERT_TRUE(WaitUntil([&] { return program.Focus() == Control(about, IdOf(AboutControl::Label4)); }, 3000));
    EXPECT_FALSE(ModuleLoaded(program.Pid(), L"shell32.dll"));
    KeysWith(about, VK_SPACE, false, false);
    EXPECT_TRUE(WaitUntil([&] { return ModuleLoaded(program.Pid(), L"shell32.dll"); })) << "the mail link opened";
    program.Settle();
    EXPECT_EQ(program.Focus(), Control(about, IdOf(AboutControl::Label4)));
    EXPECT_TRUE(CuesShown(Control(about, IdOf(AboutControl::Label4)))) << "its focus rectangle shows";
    // Space on its button grows it, as a click does.
    KeysWith(about, VK_TAB, false, false);
    ASSERT_TRUE(WaitUntil([&] { return program.Focus() == Control(about, IdOf(AboutControl::Button1)); }, 3000));
    KeysWith(about, VK_SPACE, false, false);
    EXPECT_TRUE(WaitUntil([&] { return ControlText(about, IdOf(AboutControl::Button1)) == L"Fermer"; }));
    KeysWith(about, VK_RETURN, false, false);  // Fermer: the main window again, Cancel focused
    ASSERT_TRUE(program.WindowGone(about));
    ASSERT_TRUE(WaitUntil([&] { return program.Focus() == Control(main, IdOf(MainControl::Cancel)); }));
    KeysWith(main, VK_RETURN, false, false);  // Cancel
    EXPECT_EQ(program.WaitExit(), 0);
    EXPECT_TRUE(Entries(work_.Path()).empty());
}

// The year choice by the arrow keys: the focus moves within the pair and takes the selection with
// it, the proposal follows, and Tab comes back to the selected one.
TEST_F(AccessibilityTest, TheArrowKeysChooseTheYear) {
    Install();
    Program program(work_.Path());
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    const int normal = IdOf(MainControl::RadioButtonNormal), annee = IdOf(MainControl::RadioButtonAnnee);
    const int proposal = IdOf(MainControl::Label2);
    ASSERT_TRUE(IsChecked(main, normal));
    ASSERT_TRUE(TabTo(program, main, normal)) << "Tab reaches the selected year choice";

    struct Step {
        int key, chosen, other;
    };
    for (const Step& step : {Step{VK_DOWN, annee, normal}, Step{VK_UP, normal, annee}, Step{VK_RIGHT, annee, normal}}) {
        KeysWith(main, step.key, false, false);
        ASSERT_TRUE(WaitUntil([&] { return IsChecked(main, step.chosen); }, 3000)) << "key " << step.key;
        program.Settle();
        EXPECT_FALSE(IsChecked(main, step.other)) << "key " << step.key;
        EXPECT_EQ(program.Focus(), Control(main, step.chosen)) << "key " << step.key;
        EXPECT_EQ(ControlText(main, proposal), ControlText(main, step.chosen)) << "key " << step.key;
    }
    // Out of the pair and back: the selected choice is the pair's stop.
    KeysWith(main, VK_TAB, false, false);
    program.Settle();
    KeysWithShift(main, VK_TAB);
    ASSERT_TRUE(WaitUntil([&] { return program.Focus() == Control(main, annee); }, 3000));
    CloseFromTitleBar(main);
    EXPECT_EQ(program.WaitExit(), 0);
}

// Space on each push button, with the focus brought there by Tab alone, does what a click does.
TEST_F(AccessibilityTest, SpaceOnEachButtonIsItsClick) {
    struct Case {
        MainControl button;
        int tabs;  // from the first stop
    } cases[] = {
        {MainControl::Button2, 0}, {MainControl::OK, 1}, {MainControl::Cancel, 2}, {MainControl::ButtonAbout, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.button));
        Install();
        RemoveRegistration();
        Program program(work_.Path());
        HWND main = program.WaitMainWindow();
        ASSERT_TRUE(main);
        for (int i = 0; i < c.tabs; ++i) {
            const HWND before = program.Focus();
            KeysWith(main, VK_TAB, false, false);
            ASSERT_TRUE(WaitUntil([&] { return program.Focus() != before; }, 3000));
        }
        ASSERT_EQ(program.Focus(), Control(main, IdOf(c.button)));
        KeysWith(main, VK_SPACE, false, false);
        switch (c.button) {
            case MainControl::Button2:
                AnswerBox(program, L"Information",
                          L"Parfait\n\rDésormais, vous trouverez ZelVanor dans le menu Clic de droite des dossiers\n\r",
                          ids::MessageOk);
                EXPECT_EQ(program.WaitExit(), 0);
                ExpectRegisteredAt(InstalledCopy());
                break;
            case MainControl::OK:
                EXPECT_EQ(program.WaitExit(), 0);
                EXPECT_EQ(Entries(work_.Path()).size(), 1u) << "today's folder";
                break;
            case MainControl::Cancel:
                EXPECT_EQ(program.WaitExit(), 0);
                EXPECT_TRUE(Entries(work_.Path()).empty());
                break;
            default: {
                HWND about = program.WaitAboutWindow();
                ASSERT_TRUE(about);
                // Its removal button, reached by Tab too: Space asks the removal question.
                for (int i = 0; i < 2; ++i) KeysWith(about, VK_TAB, false, false);
                ASSERT_TRUE(WaitUntil(
                    [&] { return program.Focus() == Control(about, IdOf(AboutControl::ButtonUninstall)); }, 3000));
                KeysWith(about, VK_SPACE, false, false);
                AnswerBox(program, L"Confirmation",
                          L"Vous êtes sur le point de désinstaller \"ZelVanor\"\r\nVoulez-vous continuer ?",
                          ids::MessageNo);
                AnswerBox(program, L"ZelVanor", L"Désinstallation annulée", ids::MessageOk);
                CloseFromTitleBar(main);
                EXPECT_EQ(program.WaitExit(), 0);
            }
        }
        for (const std::wstring& entry : Entries(work_.Path())) RemoveTree(work_.Path() + L"\\" + entry);
    }
}

}  // namespace
}  // namespace zv::e2e
