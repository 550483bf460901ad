// The windows at the display scale of the prefix (ZV_WINE_DPI, set by the test runner): every
// design value times dpi/96, texts whole in their scaled fonts, the widening's formula applied in
// design units. Wine gives every program the prefix's scale whatever its manifest says, and scales
// nothing itself: what is seen here is the program's own scaling. At 96 dpi the same checks hold
// the design's numbers.
#include "e2e_support.h"
#include "platform/win32/wide.h"
#include "ui/about/about_window_description.h"
#include "ui/control_ids.h"
#include "ui/main/main_window_description.h"
#include "ui/scale.h"
#include "ui/win32/toolkit/controls.h"
#include "ui/win32/toolkit/fonts.h"

namespace zv::e2e {
namespace {

int WidthOf(const RECT& r) { return r.right - r.left; }
int HeightOf(const RECT& r) { return r.bottom - r.top; }

int TextWidthAt(int dpi, int designHeight, const std::wstring& text) {
    HFONT font = win::MakeFont(win::SansSerifFace(dpi), Scaled(designHeight, dpi));
    const int width = TextWidthIn(font, text);
    DeleteObject(font);
    return width;
}

class ScaleTest : public EndToEnd {};

TEST_F(ScaleTest, EveryBoundIsTheDesignsScaled) {
    const int dpi = PrefixDpi();
    Install();
    const std::wstring folder = L"C:\\zv";  // a short path: the window keeps its design width
    CreateDirectoryW(folder.c_str(), nullptr);
    Program program(folder);
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    using GetDpi = UINT(WINAPI*)(HWND);
    const auto getDpi = reinterpret_cast<GetDpi>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpi) {
        EXPECT_EQ(static_cast<int>(getDpi(main)), dpi) << "the window is at the prefix's scale";
    }

    EXPECT_EQ(ClientRect(main).right, Scaled(396, dpi));
    EXPECT_EQ(ClientRect(main).bottom, Scaled(262, dpi));
    // Controls that keep their design size; the logic placed the buttons and the group for W = 402.
    struct Expected {
        MainControl control;
        int left;  // design units, after the start-up layout
    } placed[] = {
        {MainControl::OK, 209},       {MainControl::Cancel, 118},           {MainControl::ButtonAbout, 377},
        {MainControl::GroupBox2, 21}, {MainControl::GroupBox3, 29},         {MainControl::Edit2, 69},
        {MainControl::CheckBox2, 45}, {MainControl::RadioButtonNormal, 29}, {MainControl::RadioButtonAnnee, 133},
    };
    for (const auto& e : placed) {
        const auto& d = kMainWindow.Of(e.control);
        const RECT r = ControlRect(main, IdOf(d.control));
        SCOPED_TRACE(IdOf(d.control));
        EXPECT_EQ(r.left, Scaled(e.left, dpi));
        EXPECT_EQ(r.top, Scaled(kMainWindow.Top(e.control), dpi));
        EXPECT_EQ(WidthOf(r), Scaled(d.width, dpi));
        EXPECT_EQ(HeightOf(r), Scaled(d.height, dpi));
    }
    // Labels take their text's size in the scaled font.
    for (MainControl label : {MainControl::Label1, MainControl::Labelin, MainControl::Label4}) {
        const auto& d = kMainWindow.Of(label);
        const RECT r = ControlRect(main, IdOf(d.control));
        EXPECT_EQ(r.left, Scaled(d.left, dpi)) << IdOf(d.control);
        EXPECT_GE(WidthOf(r), TextWidthAt(dpi, 13, ControlText(main, IdOf(d.control)))) << IdOf(d.control);
    }
    const RECT heure = ControlRect(main, IdOf(MainControl::CheckBoxHeure));
    EXPECT_GE(WidthOf(heure), Scaled(13, dpi) + TextWidthAt(dpi, 11, Wide(Shown().WithTheHour))) << "the caption whole";
    EXPECT_LE(heure.right, ControlRect(main, IdOf(MainControl::GroupBox2)).right);

    // The widening: need = 160 + the name's width + 8, in design units, but never past the work area.
    program.Toggle(main, IdOf(MainControl::CheckBox2));
    program.Type(Control(main, IdOf(MainControl::Edit2)), L"un texte assez long pour pousser le nom au-delà du bord");
    const int nameWidth = Unscaled(WidthOf(ControlRect(main, IdOf(MainControl::Label2))), dpi);
    const int frame = WidthOf(WindowRect(main)) - ClientRect(main).right;
    const int widest = UnscaledWithin(WidthOf(WorkArea(main)) - frame, dpi) + 6;
    const int w = std::min(160 + nameWidth + 8, widest);
    EXPECT_LE(WidthOf(WindowRect(main)), WidthOf(WorkArea(main)));
    ASSERT_GT(w, 402);
    EXPECT_EQ(ClientRect(main).right, Scaled(w - 6, dpi));
    EXPECT_EQ(ControlRect(main, IdOf(MainControl::Cancel)).left, Scaled(w / 2 - 83, dpi));
    EXPECT_EQ(ControlRect(main, IdOf(MainControl::ButtonAbout)).left, Scaled(w - 25, dpi));

    Click(main, IdOf(MainControl::ButtonAbout));
    HWND about = program.WaitAboutWindow();
    ASSERT_TRUE(about);
    EXPECT_EQ(ClientRect(about).right, Scaled(204, dpi));
    EXPECT_EQ(ClientRect(about).bottom, Scaled(141, dpi));
    for (const auto& d : kAboutWindow.controls) {
        if (d.kind == ControlKind::Label) continue;
        const RECT r = ControlRect(about, IdOf(d.control));
        SCOPED_TRACE(IdOf(d.control));
        EXPECT_EQ(r.left, Scaled(d.left, dpi));
        EXPECT_EQ(r.top, Scaled(d.top, dpi));
        EXPECT_EQ(WidthOf(r), Scaled(d.width, dpi)) << "pictures too, drawn at the scaled size";
        EXPECT_EQ(HeightOf(r), Scaled(d.height, dpi));
    }
    Click(about, IdOf(AboutControl::Button1));
    ASSERT_TRUE(WaitUntil([&] { return ControlText(about, IdOf(AboutControl::Button1)) == Wide(Shown().Close); }));
    program.Settle();
    EXPECT_EQ(HeightOf(WindowRect(about)), Scaled(333, dpi));
    CloseFromTitleBar(main);
    EXPECT_EQ(program.WaitExit(), 0);
    RemoveDirectoryW(folder.c_str());
}

// A box at the scale: its buttons and its text stand inside it at their scaled sizes.
TEST_F(ScaleTest, TheBoxesLayOutAtTheScale) {
    const int dpi = PrefixDpi();
    Program program(work_.Path());
    HWND box = program.WaitMessageBox(Wide(Shown().ConfirmationTitle));
    ASSERT_TRUE(box);
    const RECT yes = ControlRect(box, ids::MessageYes);
    EXPECT_EQ(WidthOf(yes), Scaled(75, dpi));
    EXPECT_EQ(HeightOf(yes), Scaled(23, dpi));
    EXPECT_EQ(WidthOf(ControlRect(box, ids::MessageIcon)), Scaled(32, dpi));
    const RECT client = ClientRect(box);
    EXPECT_LE(ControlRect(box, ids::MessageNo).right, client.right);
    EXPECT_LE(ControlRect(box, ids::MessageText).right, client.right);
    AnswerBox(program, Wide(Shown().ConfirmationTitle), Wide(Shown().UpdateQuestion), ids::MessageNo);
    AnswerBox(program, Wide(Shown().InformationTitle), Wide(Shown().TooBad), ids::MessageOk);
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    CloseFromTitleBar(main);
    EXPECT_EQ(program.WaitExit(), 0);
}

}  // namespace
}  // namespace zv::e2e
