// What zelvanor.exe's windows cost at start with nothing of the program in them: the task-bar
// window, the main window with its controls as its description makes them, shown, and the about
// window with its controls, hidden; both laid out at the screen's scale as the program's are; the
// main window centred on the screen; the system's font, no colours, no pictures, no registry, no
// naming. What zelvanor.exe costs beyond this is its own doing.
#define WINVER 0x0A00  // GetDpiForWindow, AdjustWindowRectExForDpi
#define _WIN32_WINNT 0x0A00
#include <windows.h>

#include <string>

#include "ui/about/about_window_description.h"
#include "ui/main/main_window_description.h"
#include "ui/scale.h"
#include "ui/win32/toolkit/control_styles.h"

namespace {

HWND g_main = nullptr;  // closing it ends the program

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY && window == g_main) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The window and its controls at its owner's scale: at 150 % the program's windows have 2.25 times
// the pixels to show.
template <typename Name, typename Event>
HWND MakeWindow(HINSTANCE instance, const wchar_t* windowClass, HWND owner,
                const zv::WindowDescription<Name, Event>& description) {
    constexpr DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    constexpr DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
    const int dpi = static_cast<int>(GetDpiForWindow(owner));
    auto scaled = [dpi](int design) { return zv::Scaled(design, dpi); };
    RECT outer{0, 0, scaled(description.clientWidth), scaled(description.clientHeight)};
    AdjustWindowRectExForDpi(&outer, style, FALSE, exStyle, static_cast<UINT>(dpi));
    HWND window =
        CreateWindowExW(exStyle, windowClass, L"Floor", style, CW_USEDEFAULT, CW_USEDEFAULT, outer.right - outer.left,
                        outer.bottom - outer.top, owner, nullptr, instance, nullptr);
    for (const auto& c : description.controls) {
        const zv::win::ControlStyle made = zv::win::StyleOf(c.kind);
        // A label as large as its text would be, without measuring it.
        const bool label = c.kind == zv::ControlKind::Label;
        const int width = label ? 6 * static_cast<int>(std::char_traits<char>::length(c.caption.Get())) : c.width;
        const int height = label ? 16 : c.height;
        CreateWindowExW(made.exStyle, made.windowClass, L"Floor",
                        WS_CHILD | WS_CLIPSIBLINGS | made.style | (c.visible ? WS_VISIBLE : 0),
                        scaled(description.Left(c.control)), scaled(description.Top(c.control)), scaled(width),
                        scaled(height), window,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(description.IdOf(c.control))), instance, nullptr);
    }
    return window;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = L"ZvFloorWindow";
    RegisterClassW(&wc);
    wc.lpszClassName = L"ZvFloorAbout";
    RegisterClassW(&wc);
    // The program's window on the task bar: no size, owner of the main window.
    wc.lpszClassName = L"ZvFloorApplication";
    RegisterClassW(&wc);
    HWND application = CreateWindowExW(0, L"ZvFloorApplication", L"Floor", WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0,
                                       0, 0, nullptr, nullptr, instance, nullptr);
    ShowWindow(application, SW_SHOWNA);
    HWND main = g_main = MakeWindow(instance, L"ZvFloorWindow", application, zv::kMainWindow);
    MakeWindow(instance, L"ZvFloorAbout", main, zv::kAboutWindow);
    // Centred on the screen as the program's main window is: what lies under the mouse pointer
    // when it appears is part of what showing it costs.
    RECT r;
    GetWindowRect(main, &r);
    SetWindowPos(main, nullptr, (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(main, SW_SHOW);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
