// A window with a C++ object behind it, as every window of the program has: the object comes with
// CreateWindowEx's last parameter, is kept in GWLP_USERDATA and hears each of the window's messages
// through Receive until the window is gone.
#pragma once

#include <windows.h>

namespace zv::win {

class WindowObject {
public:
    WindowObject() = default;
    WindowObject(const WindowObject&) = delete;
    WindowObject& operator=(const WindowObject&) = delete;
    HWND Handle() const { return hwnd_; }

protected:
    virtual ~WindowObject() = default;
    // The window procedure of every class whose windows are made with their object.
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // The window is the object's from its first message (WM_NCCREATE) to its last (WM_NCDESTROY).
    virtual void Attached() {}
    virtual void Detached() {}

    HWND hwnd_ = nullptr;
};

}  // namespace zv::win
