// A form of the window layer in this process, where the test can change the system's colours
// (Wine hands another process its colours once, at its start): the form and its controls take the
// new colours at once when the system says they changed.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "e2e_support.h"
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
        font_ = MakeFont(L"MS Sans Serif", 13, true);
        const ControlArgs args{.parent = hwnd_,
                               .id = 10,
                               .text = L"MMMMMMMM",
                               .left = 10,
                               .top = 10,
                               .look = ControlLook{.font = font_, .text = ColourRole::Navy, .onSystemWindow = false}};
        label_ = CreateControl(ControlKind::Label, args, true, false);
        Paint(*label_);
        return true;
    }
    ~ColouredForm() override {
        DestroyForm();
        DeleteObject(font_);
    }
    HWND Label() const { return label_->Handle(); }

private:
    std::unique_ptr<Control> label_;
    HFONT font_ = nullptr;
};

void Pump() {
    for (int i = 0; i < 20; ++i) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        Sleep(10);
    }
}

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
    Pump();
    EXPECT_EQ(BackgroundAndText(form.Handle(), form.Label()),
              std::make_pair(RGB(255, 255, 255), RGB(0, 0, 128)))
        << "the designed colours";

    // A dark high-contrast theme turned on: its colours, and the state that says it is on.
    const COLORREF dark[] = {RGB(0, 0, 0), RGB(255, 255, 255)};
    SetSysColors(2, elements, dark);
    SetEnvironmentVariableW(L"ZELVANOR_HIGH_CONTRAST", L"1");
    SendMessageW(form.Handle(), WM_SYSCOLORCHANGE, 0, 0);
    Pump();
    EXPECT_EQ(BackgroundAndText(form.Handle(), form.Label()), std::make_pair(RGB(0, 0, 0), RGB(255, 255, 255)));

    // And off again, told by a setting change as Windows tells it.
    SetEnvironmentVariableW(L"ZELVANOR_HIGH_CONTRAST", nullptr);
    SetSysColors(2, elements, saved);
    SendMessageW(form.Handle(), WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
    Pump();
    EXPECT_EQ(BackgroundAndText(form.Handle(), form.Label()),
              std::make_pair(RGB(255, 255, 255), RGB(0, 0, 128)));
}

}  // namespace
}  // namespace zv::win
