// The program's own window on the task bar, as an application object has one: titled with the
// application title and the program's icon, with no size of its own, and owner of the program's
// windows and boxes, so that the task bar shows one button "ZelVanor" for the whole program and no
// box gets a button of its own. Activating it hands the activation to the window the user last
// worked in; its thumbnail is that window's picture.
#pragma once

#include <windows.h>

namespace zv::win {

class ApplicationWindow {
public:
    ApplicationWindow() = default;
    ~ApplicationWindow();
    ApplicationWindow(const ApplicationWindow&) = delete;
    ApplicationWindow& operator=(const ApplicationWindow&) = delete;

    bool Create();
    HWND Handle() const { return hwnd_; }
    // The window that closing the program's task-bar button closes.
    void SetMainWindow(HWND main) { main_ = main; }

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // The picture of the window the user works in, rather than the icon, when the task bar shows the
    // program's thumbnail.
    void AskForThumbnails();
    void SendThumbnail(int maxWidth, int maxHeight);
    void SendLivePreview();

    HWND hwnd_ = nullptr;
    HWND main_ = nullptr;
};

}  // namespace zv::win
