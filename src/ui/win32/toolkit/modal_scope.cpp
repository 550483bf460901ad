/*
 * Gathers the thread's other visible, enabled windows in full before disabling any of them, so
 * that Restore re-enables just the ones that were switched off here.
 */
#include "ui/win32/toolkit/modal_scope.h"

namespace zv::win {
namespace {

struct Collect {
    HWND except;
    std::vector<HWND>* windows;
};

BOOL CALLBACK CollectEnabledWindow(HWND window, LPARAM p) {
    auto* collect = reinterpret_cast<Collect*>(p);
    // A window that is already disabled stays out of the list, so an inner scope does not give
    // input back to what an outer one disabled.
    if (window != collect->except && IsWindowVisible(window) && IsWindowEnabled(window))
        collect->windows->push_back(window);
    return TRUE;
}

}  // namespace

ProgramWindowsDisabled::ProgramWindowsDisabled(HWND except) {
    Collect collect{except, &disabled_};
    EnumThreadWindows(GetCurrentThreadId(), &CollectEnabledWindow, reinterpret_cast<LPARAM>(&collect));
    for (HWND window : disabled_) EnableWindow(window, FALSE);
}

void ProgramWindowsDisabled::Restore() {
    // A window may have been destroyed in the meantime, so each handle is checked first.
    for (HWND window : disabled_)
        if (IsWindow(window)) EnableWindow(window, TRUE);
    // With the list empty, the destructor's Restore does nothing after an explicit one.
    disabled_.clear();
}

}  // namespace zv::win
