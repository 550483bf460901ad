// What the about window's logic does to the window. The Win32 window implements it; the tests use a
// recording one.
#pragma once

#include <string>

namespace zv {

enum class AboutPicture { Image1, Image2 };

class AboutWindowView {
public:
    virtual ~AboutWindowView() = default;

    // The full outer height, title bar and frame included; the top edge and width stay.
    virtual void SetWindowHeight(int height) = 0;
    virtual void SetButton1Caption(const std::string& caption) = 0;

    // Pictures keep their image's natural size (auto-size): nothing sets their height.
    virtual int PictureTop(AboutPicture picture) const = 0;
    virtual void SetPictureTop(AboutPicture picture, int top) = 0;
    virtual void SetPictureVisible(AboutPicture picture, bool visible) = 0;

    // False when the system cannot supply a timer.
    virtual bool StartTimer(int intervalMs) = 0;
    virtual void StopTimer() = 0;
    virtual void EnableDoubleBuffering() = 0;

    // Ends a modal showing with Cancel, otherwise hides the window.
    virtual void CloseWindow() = 0;
    virtual void FocusMainWindowCancel() = 0;
    virtual void ShellOpen(const std::string& target) = 0;
};

}  // namespace zv
