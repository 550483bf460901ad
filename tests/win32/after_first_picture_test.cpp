// Work left for after the first picture, in this process's own message loop: it waits for the
// shown window's painting and for every message already in the queue, then runs once.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/win32/toolkit/after_first_picture.h"
#include "ui/win32/toolkit/form.h"

namespace zv::win {
namespace {

std::vector<std::string> happened;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        happened.push_back("painted");
        return 0;
    }
    if (message == WM_APP) {
        happened.push_back("posted");
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST(AfterFirstPictureTest, RunsOnceAfterThePaintingAndTheWaitingMessages) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ZvFirstPicture";
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(0, L"ZvFirstPicture", L"Image", WS_POPUP | WS_CAPTION, 10, 10, 200, 100, nullptr,
                                  nullptr, wc.hInstance, nullptr);
    ASSERT_TRUE(window);
    happened.clear();
    int runs = 0;
    AfterFirstPicture([&] {
        ++runs;
        happened.push_back("work");
    });
    ShowWindow(window, SW_SHOW);
    PostMessageW(window, WM_APP, 0, 0);

    // Ends when the work has run; a loop that never gets there is woken and stopped by a timer.
    const DWORD start = GetTickCount();
    const UINT_PTR timer = SetTimer(nullptr, 0, 5000, nullptr);
    RunMessageLoop([&] { return runs > 0 || GetTickCount() - start >= 5000; });
    KillTimer(nullptr, timer);
    ASSERT_EQ(runs, 1) << "the work never ran";
    EXPECT_EQ(happened, (std::vector<std::string>{"posted", "painted", "work"}));

    // Once only: a later idle loop finds nothing left to run.
    PostMessageW(window, WM_APP, 0, 0);
    RunMessageLoop([&] { return happened.size() == 4; });
    EXPECT_EQ(runs, 1);
    DestroyWindow(window);
}

}  // namespace
}  // namespace zv::win
