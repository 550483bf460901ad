// For every user: the names a screen reader hears, the windows in a high-contrast theme's colours,
// and every action within reach of the keyboard with the focus in view.
#include <oleacc.h>

#include "e2e_support.h"
#include "platform/win32/wide.h"
#include "ui/control_ids.h"

namespace zv::e2e {
namespace {

// What Active Accessibility's standard proxy (or an annotation) calls the control.
std::wstring AccessibleName(HWND control) {
    IAccessible* accessible = nullptr;
    IDispatch* dispatch = nullptr;
    HRESULT made = AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IDispatch,
                                              reinterpret_cast<void**>(&dispatch));
    if (SUCCEEDED(made) && dispatch) {
        made = dispatch->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&accessible));
        dispatch->Release();
    }
    if (FAILED(made) || !accessible) {
        wchar_t code[32];
        swprintf(code, 32, L"<no object: %08lx>", static_cast<unsigned long>(made));
        return code;
    }
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    const HRESULT got = accessible->get_accName(self, &name);
    std::wstring text = SUCCEEDED(got) && name ? std::wstring(name) : L"";
    SysFreeString(name);
    accessible->Release();
    return text;
}

class AccessibilityTest : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    }
    void TearDown() override {
        CoUninitialize();
        EndToEnd::TearDown();
    }
    static bool CuesShown(HWND window) {
        return !(SendMessageW(window, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS);
    }
};

// The program hands its annotations over only once a client asks it for an accessible object: until
// then it has not loaded COM. Wine answers the annotation with E_NOTIMPL, and here its layer builds
// no object for another process's control (E_NOINTERFACE): the names the captions give are checked
// where Wine can build the object, the annotated ones natively.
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
    const std::wstring probe = AccessibleName(Control(main, IdOf(MainControl::OK)));
    RecordProperty("wine_object_of_another_process", Narrow(probe));
    if (probe.rfind(L"<no object", 0) != 0) {
        for (const auto& c : cases)
            EXPECT_EQ(Narrow(AccessibleName(Control(main, IdOf(c.control)))), Narrow(c.name))
                << static_cast<int>(c.control);
    }
    CloseFromTitleBar(main);
    EXPECT_EQ(program.WaitExit(), 0);
    if (probe.rfind(L"<no object", 0) == 0) GTEST_SKIP() << "Wine built no object for the program's controls: " << Narrow(probe);
}

// The system colours of Windows' dark high-contrast theme, set before the program starts; Wine keeps
// no high-contrast state, so the program is told that one is on. Wine hands a process the system
// colours once, when it starts: a change while the windows are open (which they paint again on
// WM_SYSCOLORCHANGE and WM_SETTINGCHANGE) cannot be shown here.
const int kElements[] = {COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_BTNFACE, COLOR_BTNTEXT, COLOR_HOTLIGHT};
const COLORREF kHighContrastBlack[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255),
                                       RGB(128, 128, 255)};

class SystemColoursSet {
public:
    explicit SystemColoursSet(const COLORREF* colours) {
        for (int element : kElements) saved_.push_back(GetSysColor(element));
        Set(colours);
    }
    ~SystemColoursSet() { Set(saved_.data()); }

private:
    static void Set(const COLORREF* colours) {
        SetSysColors(static_cast<int>(std::size(kElements)), kElements, colours);
    }
    std::vector<COLORREF> saved_;
};

TEST_F(AccessibilityTest, UnderAHighContrastThemeTheWindowsDrawInItsColours) {
    Install();
    const SystemColoursSet theme(kHighContrastBlack);
    Program program(work_.Path(), CommandLine{L"\"" + ProgramPath() + L"\""}, Token::Full, {L"ZELVANOR_HIGH_CONTRAST=1"});
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    program.Settle();
    auto expectPainted = [](HWND window, int id, COLORREF background, COLORREF text) {
        const auto colours = ColoursIn(window, ControlRect(window, id));
        ASSERT_GE(colours.size(), 2u) << id;
        EXPECT_EQ(colours[0].second, background) << id;
        EXPECT_EQ(colours[1].second, text) << id;
    };
    for (MainControl label : {MainControl::LabelZelVanor, MainControl::Label1, MainControl::Label2, MainControl::Label4})
        expectPainted(main, IdOf(label), RGB(0, 0, 0), RGB(255, 255, 255));
    Click(main, IdOf(MainControl::ButtonAbout));
    HWND about = program.WaitAboutWindow();
    ASSERT_TRUE(about);
    program.Settle();
    expectPainted(about, IdOf(AboutControl::Label1), RGB(0, 0, 0), RGB(255, 255, 255));
    expectPainted(about, IdOf(AboutControl::Label4), RGB(0, 0, 0), RGB(128, 128, 255));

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
    for (MainControl action : {MainControl::Button2, MainControl::OK, MainControl::Cancel, MainControl::ButtonAbout,
                               MainControl::Edit2, MainControl::CheckBox2, MainControl::CheckBoxHeure,
                               MainControl::RadioButtonNormal})
        EXPECT_NE(std::find(visited.begin(), visited.end(), IdOf(action)), visited.end()) << static_cast<int>(action);
    EXPECT_TRUE(CuesShown(main)) << "the keyboard was used";

    // Space on a focused check box ticks it.
    while (program.Focus() != Control(main, IdOf(MainControl::CheckBoxHeure))) {
        KeysWith(main, VK_TAB, false, false);
        program.Settle();
    }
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

}  // namespace
}  // namespace zv::e2e
