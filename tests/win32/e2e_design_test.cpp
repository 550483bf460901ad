// Both windows as designed, at 96 dpi: every control's place and size, the colours it is painted
// in, and for each label its font, each number written here from the design itself and not from
// the program's own tables, so that a change to a coordinate, a font or a colour in those tables
// shows. A font cannot be read from another process (WM_GETFONT hands out a handle that is only
// good in the program's own, on Windows as under Wine): a label is sized to its text in its font,
// so its size, against the text measured here in the designed font, is what tells the font.
#include <map>

#include "e2e_support.h"
#include "platform/win32/wide.h"
#include "ui/control_ids.h"

namespace zv::e2e {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kNavy = RGB(0, 0, 128), kBlue = RGB(0, 0, 255),
                   kYellow = RGB(255, 255, 0);
constexpr COLORREF kAny = 0xFFFFFFFF;  // a colour the system chooses (a button's face, its text)
constexpr LONG kCentred = -10000;      // a left edge that follows the window's width, checked apart

struct Font {
    const wchar_t* face;
    int height;  // character height in pixels
    bool bold = false, italic = false, underline = false;
};
constexpr Font kLabelFont{L"MS Sans Serif", 13};
constexpr Font kLabelBold{L"MS Sans Serif", 13, true};

struct Designed {
    const char* name;
    int id;
    RECT bounds;  // in the window's client area; a label's size follows its text: right and bottom 0
    COLORREF text, background;
    Font font{};         // a label's, which sizes it
    bool grows = false;  // a check box wider than designed when its caption needs it
};

// The size of a text in the font, measured here.
SIZE TextSizeIn(const Font& font, const std::wstring& text) {
    HFONT handle = CreateFontW(-font.height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, font.italic, font.underline, 0,
                               DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               DEFAULT_PITCH | FF_DONTCARE, font.face);
    const SIZE size = e2e::TextSizeIn(handle, text);
    DeleteObject(handle);
    return size;
}

std::string Box(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}

std::string Hex(COLORREF c) {
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

void ExpectAsDesigned(HWND window, const std::vector<Designed>& controls) {
    for (const Designed& d : controls) {
        SCOPED_TRACE(d.name);
        HWND control = Control(window, d.id);
        ASSERT_TRUE(control);
        const RECT r = ControlRect(window, d.id);
        if (d.bounds.left != kCentred) {
            EXPECT_EQ(r.left, d.bounds.left);
        }
        EXPECT_EQ(r.top, d.bounds.top);
        if (d.grows) {
            EXPECT_GE(r.right, d.bounds.right);
            EXPECT_EQ(r.bottom, d.bounds.bottom);
        } else if (d.bounds.right) {
            EXPECT_EQ(r.right, d.bounds.right);
            EXPECT_EQ(r.bottom, d.bounds.bottom);
        } else {
            const SIZE text = TextSizeIn(d.font, Text(control));
            EXPECT_EQ(r.right - r.left, text.cx) << "the width of its text in " << Narrow(d.font.face);
            EXPECT_EQ(r.bottom - r.top, text.cy) << "the height of its text in " << Narrow(d.font.face);
        }
        if (d.background == kAny || !IsWindowVisible(control)) continue;
        const auto colours = ColoursIn(window, r);
        ASSERT_FALSE(colours.empty());
        EXPECT_EQ(Hex(colours[0].second), Hex(d.background)) << "the most used colour is the background";
        if (d.text == kAny) continue;
        ASSERT_GE(colours.size(), 2u) << "no text drawn";
        EXPECT_EQ(Hex(colours[1].second), Hex(d.text)) << "the next most used colour is the text's";
    }
}

class DesignTest : public EndToEnd {};

// A start in a short folder: the window at its design width of 402, the pair and "?" placed for it.
TEST_F(DesignTest, BothWindowsAtNinetySixDpiAsDesigned) {
    Install();
    RemoveRegistration();  // the completion button too, seen on its own first
    {
        Program program(work_.Path());
        HWND main = program.WaitMainWindow();
        ASSERT_TRUE(main);
        ExpectAsDesigned(main, {{"Button2", IdOf(MainControl::Button2), {7, 18, 401, 123}, kAny, kAny}});
        CloseFromTitleBar(main);
        EXPECT_EQ(program.WaitExit(), 0);
    }
    Install();
    Program program(work_.Path());
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    EXPECT_EQ(ClientRect(main).right, 396);
    EXPECT_EQ(ClientRect(main).bottom, 262);
    EXPECT_EQ(Hex(ScreenPixel(main, 2, 120)), Hex(kWhite)) << "the window's background";
    // clang-format off
    ExpectAsDesigned(main, {
        {"LabelZelVanor", IdOf(MainControl::LabelZelVanor), {kCentred, 8, 0, 0}, kNavy, kWhite, {L"Arial", 19, true, true}},
        {"Label1", IdOf(MainControl::Label1), {8, 40, 0, 0}, kBlack, kWhite, kLabelFont},
        {"Label2", IdOf(MainControl::Label2), {160, 40, 0, 0}, kNavy, kWhite, kLabelBold},
        {"Labelin", IdOf(MainControl::Labelin), {8, 56, 0, 0}, kBlack, kWhite, kLabelFont},
        {"Label4", IdOf(MainControl::Label4), {112, 56, 0, 0}, kBlue, kWhite, kLabelFont},
        {"Cancel", IdOf(MainControl::Cancel), {118, 88, 193, 113}, kAny, kAny},
        {"OK", IdOf(MainControl::OK), {209, 88, 284, 113}, kAny, kAny},
        {"ButtonAbout", IdOf(MainControl::ButtonAbout), {377, 0, 396, 17}, kAny, kAny},
        {"GroupBox2", IdOf(MainControl::GroupBox2), {21, 128, 382, 249}, kAny, kWhite},
        {"GroupBox3", IdOf(MainControl::GroupBox3), {29, 184, 294, 233}, kAny, kWhite},
        {"Edit2", IdOf(MainControl::Edit2), {69, 204, 286, 225}, kAny, kWhite},
        {"CheckBox2", IdOf(MainControl::CheckBox2), {45, 208, 67, 225}, kAny, kWhite},
        {"CheckBoxHeure", IdOf(MainControl::CheckBoxHeure), {293, 152, 374, 169}, kBlack, kWhite, {}, true},
        {"RadioButtonNormal", IdOf(MainControl::RadioButtonNormal), {29, 152, 118, 169}, kBlack, kWhite},
        {"RadioButtonAnnee", IdOf(MainControl::RadioButtonAnnee), {133, 152, 238, 169}, kBlack, kWhite},
    });
    // clang-format on
    // The product name stands centred on the window's outer width of 402.
    const RECT product = ControlRect(main, IdOf(MainControl::LabelZelVanor));
    EXPECT_EQ(product.left, 201 - (product.right - product.left) / 2);

    Click(main, IdOf(MainControl::ButtonAbout));
    HWND about = program.WaitAboutWindow();
    ASSERT_TRUE(about);
    Click(about, IdOf(AboutControl::Button1));
    ASSERT_TRUE(WaitUntil([&] { return ControlText(about, IdOf(AboutControl::Button1)) == L"Fermer"; }));
    program.Settle();
    EXPECT_EQ(ClientRect(about).right, 204);
    EXPECT_EQ(Hex(ScreenPixel(about, 2, 60)), Hex(kBlack)) << "the about window's background";
    // clang-format off
    ExpectAsDesigned(about, {
        {"Label1", IdOf(AboutControl::Label1), {62, 8, 0, 0}, kYellow, kBlack, {L"MS Sans Serif", 19}},
        {"Label2", IdOf(AboutControl::Label2), {54, 32, 0, 0}, kYellow, kBlack, {L"MS Sans Serif", 19}},
        {"Label4", IdOf(AboutControl::Label4), {38, 72, 0, 0}, kWhite, kBlack, {L"MS Sans Serif", 13, false, false, true}},
        {"Button1", IdOf(AboutControl::Button1), {64, 104, 139, 129}, kAny, kAny},
        {"Memo1", IdOf(AboutControl::Memo1), {10, 152, 193, 249}, kAny, kAny},
        {"ButtonUninstall", IdOf(AboutControl::ButtonUninstall), {38, 280, 167, 297}, kAny, kAny},
    });
    // clang-format on
    EXPECT_EQ(Box(ControlRect(about, IdOf(AboutControl::Image1))), "8,88 32x32") << "the icon at its natural size";
    EXPECT_EQ(Box(ControlRect(about, IdOf(AboutControl::Image2))), "8,16 33x40") << "the rising picture";
    CloseFromTitleBar(main);
    EXPECT_EQ(program.WaitExit(), 0);
}

}  // namespace
}  // namespace zv::e2e
