#include "ui/win32/toolkit/after_first_picture.h"

#include <windows.h>

#include <vector>

namespace zv::win {
namespace {

constexpr int kAttempts = 8;

std::vector<std::function<void()>>& Waiting() {
    static std::vector<std::function<void()>> waiting;
    return waiting;
}

}  // namespace

void AfterFirstPicture(std::function<void()> work) { Waiting().push_back(std::move(work)); }

bool RunWorkAfterFirstPictureWhenIdle() {
    if (Waiting().empty()) return false;
    // A window that still has to paint, a sent or posted message or input goes first. When none
    // is waiting, a wait that returns at once tells the system that the program is idle, as
    // GetMessage would by blocking (Wine counts it idle, for WaitForInputIdle, only when it waits
    // on its queue); Wine's display driver may take events from the X server in that wait and end
    // it early, so the question is asked again, a few times at most.
    for (int attempt = 0;; ++attempt) {
        MSG pending;
        if (attempt == kAttempts || PeekMessageW(&pending, nullptr, 0, 0, PM_NOREMOVE)) return false;
        if (MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, MWMO_INPUTAVAILABLE) == WAIT_TIMEOUT) break;
    }
    std::vector<std::function<void()>> work;
    work.swap(Waiting());
    for (const auto& run : work) run();
    return true;
}

}  // namespace zv::win
