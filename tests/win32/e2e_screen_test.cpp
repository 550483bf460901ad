// What the windows show: a widened window drawn whole and kept on its screen, a long message that
// fits the screen, and every caption whole in the font the program names. The scale runs repeat
// them at 120, 144, 192 and 288 dpi.
#include "e2e_support.h"
#include "platform/win32/wide.h"
#include "ui/control_ids.h"
#include "ui/scale.h"
#include "ui/win32/toolkit/controls.h"
#include "ui/win32/toolkit/fonts.h"

namespace zv::e2e {
namespace {

class ScreenTest : public EndToEnd {
protected:
    static bool Inside(const RECT& inner, const RECT& outer) {
        return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
               inner.bottom <= outer.bottom;
    }
};

TEST_F(ScreenTest, EachWideningShowsWhatAFullRepaintDraws) {
    Install();
    Program program(work_.Path());
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    program.Toggle(main, IdOf(MainControl::CheckBox2));
    // Above the options: the proposal, the folder, the buttons and "?" (the text box's caret blinks).
    const int width = ClientRect(main).right;
    for (const wchar_t* text : {L"un", L" texte", L" qui pousse le nom bien au-delà du bord de la fenêtre"}) {
        program.Type(Control(main, IdOf(MainControl::Edit2)), text);
        const RECT top{0, 0, ClientRect(main).right, ControlRect(main, IdOf(MainControl::GroupBox2)).top};
        const std::string typed = ScreenPixels(main, top);
        RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        program.Settle();
        EXPECT_TRUE(typed == ScreenPixels(main, top)) << "after typing \"" << Narrow(text) << "\"";
    }
    EXPECT_GT(ClientRect(main).right, width) << "the window did widen";
    CloseFromTitleBar(main);
    EXPECT_EQ(program.WaitExit(), 0);
}

TEST_F(ScreenTest, AWidenedWindowAndALongMessageStayOnTheScreen) {
    Install();
    Program program(work_.Path());
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    const RECT work = WorkArea(main);
    const int left = WindowRect(main).left;
    program.Toggle(main, IdOf(MainControl::CheckBox2));
    SetWindowTextW(Control(main, IdOf(MainControl::Edit2)), std::wstring(300, L'm').c_str());
    program.Settle();
    EXPECT_TRUE(Inside(WindowRect(main), work));
    EXPECT_LT(WindowRect(main).left, left) << "moved left just enough";
    EXPECT_TRUE(Inside(WindowRect(Control(main, IdOf(MainControl::ButtonAbout))), work));

    // One unbroken word of 30,000 characters: the name is too long, and the failure box says so.
    SetWindowTextW(Control(main, IdOf(MainControl::Edit2)), std::wstring(30000, L'x').c_str());
    program.Settle();
    EXPECT_TRUE(Inside(WindowRect(main), work));
    Click(main, IdOf(MainControl::OK));
    HWND box = program.WaitMessageBox(L"ZelVanor");
    ASSERT_TRUE(box);
    EXPECT_TRUE(Inside(WindowRect(box), work));
    EXPECT_TRUE(Inside(WindowRect(Control(box, ids::MessageOk)), work));
    PressButton(box, ids::MessageOk);
    ASSERT_TRUE(program.WindowGone(box));
    CloseFromTitleBar(main);
    EXPECT_EQ(program.WaitExit(), 0);
    EXPECT_TRUE(Entries(work_.Path()).empty());
}

// The fonts the program names, measured here as the program makes them.
struct Caption {
    int id;
    int pixelHeight;
    enum Kind { Push, Check, Group, Label } kind;
};

TEXTMETRICW MetricsOf(HFONT font) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    DeleteDC(dc);
    return metrics;
}

std::wstring FaceOf(HFONT font) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    SelectObject(dc, old);
    DeleteDC(dc);
    return face;
}

// Room a control leaves its caption: a push button its frame and focus rectangle, a check box or
// radio button its 13-pixel mark and half a digit of gap (how the system's button draws it), a
// group box its line on each side.
int Room(HWND window, const Caption& c, HFONT font, int dpi) {
    const RECT r = ControlRect(window, c.id);
    const int width = r.right - r.left;
    switch (c.kind) {
        case Caption::Push: return width - Scaled(8, dpi);
        case Caption::Check: return width - Scaled(13, dpi) - TextWidthIn(font, L"0") / 2 - Scaled(1, dpi);
        case Caption::Group: return width - Scaled(16, dpi);
        case Caption::Label: return width;
    }
    return width;
}

// The program's sans-serif face at the window's scale.
HFONT SansSerif(int designHeight, int dpi) { return win::MakeFont(win::SansSerifFace(dpi), Scaled(designHeight, dpi)); }

void ExpectCaptionsWhole(HWND window, std::initializer_list<Caption> captions) {
    const int dpi = PrefixDpi();
    for (const Caption& c : captions) {
        HFONT font = SansSerif(c.pixelHeight, dpi);
        const std::wstring text = ControlText(window, c.id);
        EXPECT_LE(TextWidthIn(font, text), Room(window, c, font, dpi)) << "\"" << Narrow(text) << "\" is cut";
        DeleteObject(font);
    }
}

TEST_F(ScreenTest, EveryCaptionShowsWholeInTheRealFont) {
    const int dpi = PrefixDpi();
    HFONT probe = SansSerif(11, dpi);
    if (dpi == 96) {
        ASSERT_EQ(FaceOf(probe), L"MS Sans Serif") << "the prefix has Wine's own fonts";
    } else {
        // A scalable face, its letters as tall as asked: not a bitmap size picked below the request.
        const TEXTMETRICW metrics = MetricsOf(probe);
        EXPECT_TRUE(metrics.tmPitchAndFamily & TMPF_TRUETYPE);
        EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, Scaled(11, dpi));
    }
    DeleteObject(probe);
    Install();
    RemoveRegistration();  // the completion button too
    Program program(work_.Path());
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    program.Toggle(main, IdOf(MainControl::CheckBoxHeure));  // the longest captions of the year choices
    program.Select(main, IdOf(MainControl::RadioButtonAnnee));
    ExpectCaptionsWhole(main, {{IdOf(MainControl::OK), 11, Caption::Push},
                               {IdOf(MainControl::Cancel), 11, Caption::Push},
                               {IdOf(MainControl::ButtonAbout), 11, Caption::Push},
                               {IdOf(MainControl::Button2), 16, Caption::Push},
                               {IdOf(MainControl::CheckBoxHeure), 11, Caption::Check},
                               {IdOf(MainControl::RadioButtonNormal), 11, Caption::Check},
                               {IdOf(MainControl::RadioButtonAnnee), 11, Caption::Check},
                               {IdOf(MainControl::GroupBox2), 11, Caption::Group},
                               {IdOf(MainControl::GroupBox3), 11, Caption::Group},
                               {IdOf(MainControl::Label1), 13, Caption::Label},
                               {IdOf(MainControl::Labelin), 13, Caption::Label},
                               {IdOf(MainControl::Label4), 13, Caption::Label}});
    // A label takes its text's height: the letters are as tall as the layout's scale expects.
    for (MainControl label : {MainControl::Label1, MainControl::Label2, MainControl::Labelin, MainControl::Label4}) {
        const RECT r = ControlRect(main, IdOf(label));
        EXPECT_GE(r.bottom - r.top, Scaled(13, dpi)) << static_cast<int>(label);
    }
    const RECT heure = ControlRect(main, IdOf(MainControl::CheckBoxHeure));
    EXPECT_LE(heure.right, ControlRect(main, IdOf(MainControl::GroupBox2)).right) << "within its group";
    EXPECT_LE(ControlRect(main, IdOf(MainControl::RadioButtonNormal)).right,
              ControlRect(main, IdOf(MainControl::RadioButtonAnnee)).left);
    EXPECT_LE(ControlRect(main, IdOf(MainControl::RadioButtonAnnee)).right, heure.left);
    // Each label ends before what follows it on its line.
    EXPECT_LE(ControlRect(main, IdOf(MainControl::Label1)).right, ControlRect(main, IdOf(MainControl::Label2)).left);
    EXPECT_LE(ControlRect(main, IdOf(MainControl::Labelin)).right, ControlRect(main, IdOf(MainControl::Label4)).left);

    Click(main, IdOf(MainControl::ButtonAbout));
    HWND about = program.WaitAboutWindow();
    ASSERT_TRUE(about);
    Click(about, IdOf(AboutControl::Button1));
    ASSERT_TRUE(WaitUntil([&] { return ControlText(about, IdOf(AboutControl::Button1)) == Wide(Shown().Close); }));
    ExpectCaptionsWhole(about, {{IdOf(AboutControl::Button1), 11, Caption::Push},
                                {IdOf(AboutControl::ButtonUninstall), 11, Caption::Push}});
    // The description has no scroll bar: every line of it must stand in the box.
    HWND memo = Control(about, IdOf(AboutControl::Memo1));
    const LRESULT lines = SendMessageW(memo, EM_GETLINECOUNT, 0, 0);
    HFONT font = SansSerif(11, dpi);
    const TEXTMETRICW metrics = MetricsOf(font);
    DeleteObject(font);
    EXPECT_LE(lines * metrics.tmHeight, ClientRect(memo).bottom) << lines << " lines of " << metrics.tmHeight;
    RecordProperty("memo_lines", static_cast<int>(lines));
    CloseFromTitleBar(main);
    EXPECT_EQ(program.WaitExit(), 0);
}

}  // namespace
}  // namespace zv::e2e
