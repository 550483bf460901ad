// The program's two windows made in this process, at 96 dpi, then told that they moved to a monitor
// at 150 % (WM_DPICHANGED, which Wine never sends between its monitors): every control stands at its
// place scaled, sized so unless it is a label (whose size is its text's in the new font), and the
// windows' client areas are their widths scaled.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "e2e_support.h"
#include "in_process_windows.h"
#include "ui/scale.h"
#include "ui/win32/about_window.h"
#include "ui/win32/toolkit/dpi.h"

namespace zv::win {
namespace {

constexpr int kNewDpi = 144;

template <typename Description>
std::map<int, RECT> PlacesOf(HWND window, const Description& description) {
    std::map<int, RECT> places;
    for (const auto& row : description.controls) {
        const int id = description.IdOf(row.control);
        places[id] = e2e::ControlRect(window, id);
    }
    return places;
}

// Moved to the new scale, a window at 96 dpi shows each control at its design bounds scaled.
template <typename Description>
void ExpectRescaled(HWND window, const Description& description) {
    ASSERT_EQ(DpiOf(window), 96) << "the test's prefix is at 96 dpi";
    const std::map<int, RECT> before = PlacesOf(window, description);
    const int clientBefore = e2e::ClientRect(window).right;
    RECT window96;
    GetWindowRect(window, &window96);
    RECT suggested{window96.left + 10, window96.top + 10, window96.right, window96.bottom};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(kNewDpi, kNewDpi), reinterpret_cast<LPARAM>(&suggested));
    e2e::PumpOwnMessages(100);
    for (const auto& row : description.controls) {
        const int id = description.IdOf(row.control);
        const RECT& was = before.at(id);
        const RECT now = e2e::ControlRect(window, id);
        EXPECT_EQ(now.left, Scaled(was.left, kNewDpi)) << id;
        EXPECT_EQ(now.top, Scaled(was.top, kNewDpi)) << id;
        if (row.kind == ControlKind::Label) continue;
        EXPECT_EQ(now.right - now.left, Scaled(was.right - was.left, kNewDpi)) << id;
        EXPECT_EQ(now.bottom - now.top, Scaled(was.bottom - was.top, kNewDpi)) << id;
    }
    EXPECT_EQ(e2e::ClientRect(window).right, Scaled(clientBefore, kNewDpi));
    RECT moved;
    GetWindowRect(window, &moved);
    EXPECT_EQ(moved.left, suggested.left);
    EXPECT_EQ(moved.top, suggested.top);
}

TEST(DescribedForms, AtANewScaleEveryControlStandsAtItsPlaceScaled) {
    e2e::InProcessMainWindow main;
    ASSERT_TRUE(main.Create("C:\\", true));
    main.window.ShowCentred();
    e2e::PumpOwnMessages(100);
    AboutWindow about(
        main.window.Handle(), [] {}, main.fonts, [] {}, false);
    ASSERT_TRUE(about.Ready());
    about.Show();
    e2e::PumpOwnMessages(100);
    ExpectRescaled(main.window.Handle(), kMainWindow);
    ExpectRescaled(about.Handle(), kAboutWindow);
}

// What the form keeps for its window (the property that marks it as a form) is let go when the
// window ends, whichever way it ends: closed by the user, or gone with the form.
std::vector<std::pair<HWND, bool>> ended;  // each window's end, and whether its mark was gone then
LRESULT CALLBACK AfterEachProcedure(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && message->message == WM_NCDESTROY)
        ended.emplace_back(message->hwnd, GetPropW(message->hwnd, L"ZelVanor.Form") == nullptr);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(DescribedForms, AWindowsEndLetsGoOfWhatTheFormKeptForIt) {
    const HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROCRET, &AfterEachProcedure, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(hook);
    ended.clear();
    HWND closed = nullptr, withTheForm = nullptr;
    {
        e2e::InProcessMainWindow main;
        ASSERT_TRUE(main.Create("C:\\", true));
        {
            AboutWindow about(
                main.window.Handle(), [] {}, main.fonts, [] {}, false);
            ASSERT_TRUE(about.Ready());
            withTheForm = about.Handle();
            ASSERT_TRUE(Form::FromHandle(withTheForm));
        }
        closed = main.window.Handle();
        DestroyWindow(closed);  // as the user's close ends it, the form still there
        EXPECT_EQ(main.window.Handle(), nullptr);
    }
    UnhookWindowsHookEx(hook);
    std::erase_if(ended, [&](const auto& end) { return end.first != withTheForm && end.first != closed; });
    EXPECT_EQ(ended, (std::vector<std::pair<HWND, bool>>{{withTheForm, true}, {closed, true}}));
}

}  // namespace
}  // namespace zv::win
