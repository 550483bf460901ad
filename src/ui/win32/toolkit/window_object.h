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
    // Makes the window with this object behind it, in a class of the program's (registered on first
    // use with the program's icons and the arrow, and no background brush: the window paints its
    // own). False when the class or the window cannot be made.
    bool CreateObjectWindow(const wchar_t* className, const wchar_t* title, DWORD style, DWORD exStyle, int x, int y,
                            int width, int height, HWND owner);
    virtual LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // The window is the object's from its first message (WM_NCCREATE) to its last (WM_NCDESTROY).
    virtual void Attached() {}
    virtual void Detached() {}

    HWND hwnd_ = nullptr;

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};

}  // namespace zv::win
