/*
 * Ties a window to the C++ object behind it. CreateObjectWindow passes the object as the creation
 * parameter; WindowProc stores it on WM_NCCREATE, forwards messages to its Receive, and cuts the
 * tie on WM_NCDESTROY. All this happens inside CreateWindowExW for the first messages, so hwnd_ is
 * already set while that call is still running.
 */
#include "ui/win32/toolkit/window_object.h"

#include "ui/win32/toolkit/class_icons.h"

namespace zv::win {

bool WindowObject::CreateObjectWindow(const wchar_t* className, const wchar_t* title, DWORD style, DWORD exStyle, int x,
                                      int y, int width, int height, HWND owner) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &WindowObject::WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = className;
    wc.hIcon = ProgramClassIcons().large;
    wc.hIconSm = ProgramClassIcons().small;
    // A class made by an earlier window of the same kind is fine; any other failure is not.
    if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
    // WindowProc casts this untyped parameter back to WindowObject*, so exactly that pointer type
    // has to go in.
    CreateWindowExW(exStyle, className, title, style, x, y, width, height, owner, nullptr, instance,
                    static_cast<WindowObject*>(this));
    return hwnd_ != nullptr;  // set from its first message
}

LRESULT CALLBACK WindowObject::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<WindowObject*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        // Runs before Receive gets WM_NCCREATE itself, so a derived class can prepare here for its
        // first message.
        self->Attached();
    }
    auto* self = reinterpret_cast<WindowObject*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Windows can send a message such as WM_GETMINMAXINFO before WM_NCCREATE, when no object is
    // stored yet.
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // Detached still sees a valid hwnd_. It must not destroy the object, because hwnd_ is
        // written just afterwards. Receive does not get this last message.
        self->Detached();
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return self->Receive(message, wParam, lParam);
}

}  // namespace zv::win
