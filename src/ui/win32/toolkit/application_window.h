// The program's own window on the task bar, as an application object has one: titled with the
// application title and the program's icon, with no size of its own, and owner of the program's
// windows and boxes, so that the task bar shows one button "ZelVanor" for the whole program and no
// box gets a button of its own. Activating it hands the activation to the window the user last
// worked in; its thumbnail is that window's picture.
#pragma once

#include "ui/win32/toolkit/window_object.h"

namespace zv::win {

class ApplicationWindow : public WindowObject {
public:
    ApplicationWindow() = default;
    ~ApplicationWindow() override;

    bool Create();
    // The window that closing the program's task-bar button closes.
    void SetMainWindow(HWND main) { main_ = main; }

private:
    LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The picture of the window the user works in, rather than the icon, when the task bar shows the
    // program's thumbnail.
    void AskForThumbnails();
    void SendThumbnail(int maxWidth, int maxHeight);
    void SendLivePreview();

    HWND main_ = nullptr;
};

}  // namespace zv::win
