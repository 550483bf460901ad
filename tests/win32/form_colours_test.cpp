// Forms of the window layer in this process, where the test can change the system's colours
// (Wine hands another process its colours once, at its start) and say that a high-contrast theme
// is on (Wine keeps no such state): a form and its controls take the new colours at once when the
// system says they changed, and the program's two windows draw every control in the theme's pairs.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "e2e_support.h"
#include "in_process_windows.h"
#include "ui/control_ids.h"
#include "ui/win32/about_window.h"
#include "ui/win32/toolkit/form.h"
#include "ui/win32/toolkit/window_builder.h"

namespace zv::win {
namespace {

class ColouredForm : public Form {
public:
    bool Make() {
        const FormDescription description{.className = L"ZvColouredForm",
                                          .title = L"Couleurs",
                                          .style = WS_POPUP | WS_CAPTION,
                                          .exStyle = 0,
                                          .clientWidth = 200,
                                          .clientHeight = 80,
                                          .background = ColourRole::White,
                                          .owner = nullptr};
        if (!CreateForm(description)) return false;
        font_ = OwnedFont(MakeFont(L"MS Sans Serif", 13, true));
        const ControlArgs args{
            .parent = hwnd_,
            .id = 10,
            .text = L"MMMMMMMM",
            .left = 10,
            .top = 10,
            .look = ControlLook{.font = font_.Get(), .text = ColourRole::Navy, .onSystemWindow = false}};
        label_ = &Adopt(CreateControl(ControlKind::Label, args, true, false));
        Paint(*label_);
        return true;
    }
    HWND Label() const { return label_->Handle(); }

private:
    OwnedFont font_;  // goes just before the form's window, with nothing painted between
    Control* label_ = nullptr;
};

std::pair<COLORREF, COLORREF> BackgroundAndText(HWND form, HWND label) {
    RECT r;
    GetWindowRect(label, &r);
    MapWindowPoints(HWND_DESKTOP, form, reinterpret_cast<POINT*>(&r), 2);
    const auto colours = e2e::ColoursIn(form, r);
    if (colours.size() < 2) return {CLR_INVALID, CLR_INVALID};
    return {colours[0].second, colours[1].second};
}

TEST(FormColours, ATurnedOnThemeRepaintsTheFormInItsColoursAtOnce) {
    const int elements[] = {COLOR_WINDOW, COLOR_WINDOWTEXT};
    COLORREF saved[] = {GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT)};
    ColouredForm form;
    ASSERT_TRUE(form.Make());
    SetWindowPos(form.Handle(), HWND_TOP, 50, 50, 0, 0, SWP_NOSIZE);
    form.Show();
    e2e::PumpOwnMessages(200);
    EXPECT_EQ(BackgroundAndText(form.Handle(), form.Label()), std::make_pair(RGB(255, 255, 255), RGB(0, 0, 128)))
        << "the designed colours";

    // A dark high-contrast theme turned on: its colours, and the state that says it is on.
    const COLORREF dark[] = {RGB(0, 0, 0), RGB(255, 255, 255)};
    SetSysColors(2, elements, dark);
    e2e::SayHighContrastOn(true);
    SendMessageW(form.Handle(), WM_SYSCOLORCHANGE, 0, 0);
    e2e::PumpOwnMessages(200);
    EXPECT_EQ(BackgroundAndText(form.Handle(), form.Label()), std::make_pair(RGB(0, 0, 0), RGB(255, 255, 255)));

    // And off again, told by a setting change as Windows tells it.
    e2e::SayHighContrastOn(false);
    SetSysColors(2, elements, saved);
    SendMessageW(form.Handle(), WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
    e2e::PumpOwnMessages(200);
    EXPECT_EQ(BackgroundAndText(form.Handle(), form.Label()), std::make_pair(RGB(255, 255, 255), RGB(0, 0, 128)));
}

// The most used colour of a control is its background, the next its text (or its lines, which the
// theme draws in the text's colour).
void ExpectPainted(HWND window, int id, COLORREF background, COLORREF text) {
    const auto colours = e2e::ColoursIn(window, e2e::ControlRect(window, id));
    ASSERT_GE(colours.size(), 2u) << id;
    EXPECT_EQ(colours[0].second, background) << id;
    EXPECT_EQ(colours[1].second, text) << id;
}

void ShowAndSettle(Form& form) {
    SetWindowPos(form.Handle(), HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    form.Show();
    UpdateWindow(form.Handle());
    e2e::PumpOwnMessages(200);
}

// The program's windows as its entry makes them, on a machine of fakes: an incomplete registration
// shows the completion button, a complete one the labels below it and the about window.
TEST(WindowColours, UnderAHighContrastThemeBothWindowsDrawEveryControlInItsPairs) {
    using e2e::HighContrastDesktop;
    const HighContrastDesktop theme;
    const COLORREF window = HighContrastDesktop::kWindow, text = HighContrastDesktop::kWindowText;
    {
        e2e::InProcessMainWindow incomplete;
        ASSERT_TRUE(incomplete.Create("C:\\", false));
        ShowAndSettle(incomplete.window);
        for (MainControl c : {MainControl::LabelZelVanor, MainControl::GroupBox2, MainControl::GroupBox3,
                              MainControl::CheckBoxHeure, MainControl::RadioButtonNormal, MainControl::Button2})
            ExpectPainted(incomplete.window.Handle(), IdOf(c), window, text);
    }
    e2e::InProcessMainWindow main;
    ASSERT_TRUE(main.Create("C:\\", true));
    ShowAndSettle(main.window);
    for (MainControl c : {MainControl::Label1, MainControl::Label2, MainControl::Label4, MainControl::OK})
        ExpectPainted(main.window.Handle(), IdOf(c), window, text);

    AboutWindow about(
        main.window.Handle(), [] {}, main.fonts, [] {}, false);
    ASSERT_TRUE(about.Ready());
    ShowAndSettle(about);
    ExpectPainted(about.Handle(), IdOf(AboutControl::Label1), window, text);
    ExpectPainted(about.Handle(), IdOf(AboutControl::Label4), window, HighContrastDesktop::kHotTrack);
}

}  // namespace
}  // namespace zv::win
