/*
 * Answers questions of scale and size in two steps: the per-window calls where user32.dll has
 * them, else the older system-wide ones. Both entry points are looked up together, once, and then
 * shared by DpiOf and OuterSizeAt; WorkAreaOf needs neither.
 */
#include "ui/win32/toolkit/dpi.h"
#include "platform/win32/library_entry.h"
#include "platform/win32/owned_handle.h"

namespace zv::win {
namespace {

struct DpiCalls {
    UINT(WINAPI* dpiForWindow)(HWND) = nullptr;
    BOOL(WINAPI* adjustForDpi)(LPRECT, DWORD, BOOL, DWORD, UINT) = nullptr;
};

const DpiCalls& Calls() {
    static const DpiCalls calls = [] {
        DpiCalls c;
        HMODULE user = GetModuleHandleW(L"user32.dll");
        c.dpiForWindow = EntryOf<decltype(c.dpiForWindow)>(user, "GetDpiForWindow");
        c.adjustForDpi = EntryOf<decltype(c.adjustForDpi)>(user, "AdjustWindowRectExForDpi");
        return c;
    }();
    return calls;
}

int SystemDpi() {
    const WindowDC screen(nullptr);
    const int dpi = GetDeviceCaps(screen.Get(), LOGPIXELSY);
    return dpi > 0 ? dpi : 96;
}

}  // namespace

int DpiOf(HWND window) {
    if (window && Calls().dpiForWindow) {
        const UINT dpi = Calls().dpiForWindow(window);
        if (dpi) return static_cast<int>(dpi);
    }
    return SystemDpi();
}

RECT WorkAreaOf(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

SIZE OuterSizeAt(int dpi, DWORD style, DWORD exStyle, int clientWidth, int clientHeight) {
    RECT r{0, 0, clientWidth, clientHeight};
    if (!Calls().adjustForDpi || !Calls().adjustForDpi(&r, style, FALSE, exStyle, static_cast<UINT>(dpi)))
        AdjustWindowRectEx(&r, style, FALSE, exStyle);
    // The rectangle grows outwards from the client area, so left and top can turn negative: a
    // client 400 wide with borders of 8 runs from -8 to 408, a width of 416.
    return SIZE{r.right - r.left, r.bottom - r.top};
}

}  // namespace zv::win
