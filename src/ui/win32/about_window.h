// Form2: the about window. Made hidden after the main window from the about window's description,
// once the main window's first picture is on the screen; AboutFormLogic decides, this window
// carries it out.
#pragma once

#include <functional>

#include "ui/about/about_form_logic.h"
#include "ui/about/about_window_description.h"
#include "ui/win32/toolkit/described_form.h"

namespace zv::win {

class AboutWindow : public DescribedForm<AboutControl, AboutEvent>, public AboutWindowView {
public:
    // owner: the main window, which owns it; focusOwnersCancel: what "Fermer" asks of it.
    // removalElevates: the removal button shows Windows' shield, its removal will ask for elevation.
    AboutWindow(HWND owner, std::function<void()> focusOwnersCancel, FontSet& fonts, std::function<void()> removal,
                bool removalElevates);
    // The window is no part of the program's first picture: it is made right after it, or when it
    // is asked for sooner. failed() runs when it cannot be made.
    void CreateAfterFirstPicture(std::function<void()> failed);
    // Made now if it was not yet; false when the window or a control cannot be made.
    bool Ready();

    // AboutWindowView
    void SetWindowHeight(int height) override;
    void SetButton1Caption(const std::string& caption) override;
    int PictureTop(AboutPicture picture) const override;
    void SetPictureTop(AboutPicture picture, int top) override;
    void SetPictureVisible(AboutPicture picture, bool visible) override;
    bool StartTimer(int intervalMs) override;
    void StopTimer() override;
    void EnableDoubleBuffering() override;
    void CloseWindow() override { Close(); }
    void FocusMainWindowCancel() override;
    void ShellOpen(const std::string& target) override;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnShow() override;
    void OnActivate(HWND previous) override;
    void OnEvent(const Row& row) override { logic_.Raise(row.event); }
    void OnRescaled() override;

private:
    bool Create();
    // The pictures at the window's scale: made when the window is first shown, not at start.
    void DrawPictures();
    static AboutControl Of(AboutPicture picture) {
        return picture == AboutPicture::Image1 ? AboutControl::Image1 : AboutControl::Image2;
    }

    HWND owner_;
    std::function<void()> focusOwnersCancel_;
    AboutFormLogic logic_;
    bool removalElevates_;
    int outerHeight_ = 0;  // once the logic has set one, in design units
    int picturesAt_ = 0;   // the scale the pictures are drawn at; none before the first showing
    enum class Making { NotYet, Made, Failed } making_ = Making::NotYet;
    std::function<void()> failed_;
};

}  // namespace zv::win
