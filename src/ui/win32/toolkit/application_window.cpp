#include "ui/win32/toolkit/application_window.h"

#include <algorithm>
#include "platform/win32/library_entry.h"
#include "platform/win32/owned_handle.h"
#include "platform/win32/wide.h"
#include "texts.h"

#include "ui/control_ids.h"
#include "ui/win32/toolkit/after_first_picture.h"

namespace zv::win {
namespace {

constexpr UINT kActivateLastWindow = WM_APP + 1;

// The window manager's thumbnail calls, looked up at start rather than linked, so that the import
// table keeps to the system's core libraries. Where they are missing, the task bar shows the icon.
constexpr DWORD kForceIconicRepresentation = 7;  // DWMWA_FORCE_ICONIC_REPRESENTATION
constexpr DWORD kHasIconicBitmap = 10;           // DWMWA_HAS_ICONIC_BITMAP
constexpr UINT kSendIconicThumbnail = 0x0323;    // WM_DWMSENDICONICTHUMBNAIL
constexpr UINT kSendIconicLivePreview = 0x0326;  // WM_DWMSENDICONICLIVEPREVIEWBITMAP

struct Dwm {
    HRESULT(WINAPI* setAttribute)(HWND, DWORD, LPCVOID, DWORD) = nullptr;
    HRESULT(WINAPI* setThumbnail)(HWND, HBITMAP, DWORD) = nullptr;
    HRESULT(WINAPI* setLivePreview)(HWND, HBITMAP, POINT*, DWORD) = nullptr;
};

const Dwm& DwmCalls() {
    static const Dwm dwm = [] {
        const HMODULE library = SystemLibrary(L"dwmapi.dll");
        Dwm d;
        d.setAttribute = EntryOf<decltype(d.setAttribute)>(library, "DwmSetWindowAttribute");
        d.setThumbnail = EntryOf<decltype(d.setThumbnail)>(library, "DwmSetIconicThumbnail");
        d.setLivePreview = EntryOf<decltype(d.setLivePreview)>(library, "DwmSetIconicLivePreviewBitmap");
        return d;
    }();
    return dwm;
}

// The window's picture at the given size, opaque, as the window manager takes it.
OwnedBitmap PictureOf(HWND window, int width, int height) {
    RECT r;
    GetWindowRect(window, &r);
    const int sourceWidth = r.right - r.left, sourceHeight = r.bottom - r.top;
    if (sourceWidth <= 0 || sourceHeight <= 0 || width <= 0 || height <= 0) return OwnedBitmap();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const WindowDC screen(nullptr);
    OwnedBitmap picture(CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!picture) return picture;
    {
        const OwnedMemoryDC target(CreateCompatibleDC(screen.Get()));
        const Selected intoTarget(target.Get(), picture.Get());
        if (width == sourceWidth && height == sourceHeight) {
            PrintWindow(window, target.Get(), 0);
        } else {
            const OwnedBitmap whole(CreateCompatibleBitmap(screen.Get(), sourceWidth, sourceHeight));
            const OwnedMemoryDC source(CreateCompatibleDC(screen.Get()));
            const Selected intoSource(source.Get(), whole.Get());
            PrintWindow(window, source.Get(), 0);
            SetStretchBltMode(target.Get(), HALFTONE);
            StretchBlt(target.Get(), 0, 0, width, height, source.Get(), 0, 0, sourceWidth, sourceHeight, SRCCOPY);
        }
        GdiFlush();
    }
    auto* pixel = static_cast<BYTE*>(bits);
    for (int i = 0; i < width * height; ++i) pixel[i * 4 + 3] = 0xFF;
    return picture;
}

}  // namespace

ApplicationWindow::~ApplicationWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
}

bool ApplicationWindow::Create() {
    const int x = GetSystemMetrics(SM_CXSCREEN) / 2, y = GetSystemMetrics(SM_CYSCREEN) / 2;
    if (!CreateObjectWindow(ids::kApplicationWindowClass, Wide(texts::ApplicationTitle).c_str(),
                            WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, 0, x, y, 0, 0, nullptr))
        return false;
    ShowWindow(hwnd_, SW_SHOWNA);  // on the task bar; with no size there is nothing to see
    // The task bar asks for a thumbnail only when the pointer rests on the program's button.
    AfterFirstPicture([this] { AskForThumbnails(); });
    return true;
}

void ApplicationWindow::AskForThumbnails() {
    const Dwm& dwm = DwmCalls();
    if (!hwnd_ || !dwm.setAttribute) return;
    const BOOL on = TRUE;
    dwm.setAttribute(hwnd_, kForceIconicRepresentation, &on, sizeof on);
    dwm.setAttribute(hwnd_, kHasIconicBitmap, &on, sizeof on);
}

LRESULT ApplicationWindow::Receive(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ACTIVATE:
            // After the activation has settled: the window the user last worked in takes it.
            if (LOWORD(wParam) != WA_INACTIVE) PostMessageW(hwnd_, kActivateLastWindow, 0, 0);
            return 0;
        case kActivateLastWindow: {
            HWND last = GetLastActivePopup(hwnd_);
            if (last && last != hwnd_ && IsWindowVisible(last)) SetForegroundWindow(last);
            return 0;
        }
        case WM_CLOSE:
            // "Close window" on the task bar closes the main window, unless a box or a modal
            // window is waiting for an answer.
            if (main_ && IsWindowEnabled(main_)) PostMessageW(main_, WM_CLOSE, 0, 0);
            return 0;
        case kSendIconicThumbnail: SendThumbnail(HIWORD(lParam), LOWORD(lParam)); return 0;
        case kSendIconicLivePreview: SendLivePreview(); return 0;
        default: return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

void ApplicationWindow::SendThumbnail(int maxWidth, int maxHeight) {
    HWND shown = GetLastActivePopup(hwnd_);
    const Dwm& dwm = DwmCalls();
    if (!dwm.setThumbnail || !shown || shown == hwnd_) return;
    RECT r;
    GetWindowRect(shown, &r);
    const int width = r.right - r.left, height = r.bottom - r.top;
    if (width <= 0 || height <= 0) return;
    // The window's proportions, within the size asked for.
    const double scale = std::min({1.0, double(maxWidth) / width, double(maxHeight) / height});
    if (const OwnedBitmap picture = PictureOf(shown, std::max(1, int(width * scale)), std::max(1, int(height * scale))))
        dwm.setThumbnail(hwnd_, picture.Get(), 0);
}

void ApplicationWindow::SendLivePreview() {
    HWND shown = GetLastActivePopup(hwnd_);
    const Dwm& dwm = DwmCalls();
    if (!dwm.setLivePreview || !shown || shown == hwnd_) return;
    RECT r;
    GetWindowRect(shown, &r);
    RECT own;
    GetWindowRect(hwnd_, &own);
    POINT offset{r.left - own.left, r.top - own.top};
    if (const OwnedBitmap picture = PictureOf(shown, r.right - r.left, r.bottom - r.top))
        dwm.setLivePreview(hwnd_, picture.Get(), &offset, 0);
}

}  // namespace zv::win
