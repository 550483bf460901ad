// Form2: the about window. Created hidden after the main window; AboutFormLogic decides, this
// window carries it out.
#pragma once

#include <functional>

#include "ui/about_form_logic.h"
#include "ui/win32/form.h"

namespace zv::win {

class MainWindow;

class AboutWindow : public Form, public AboutWindowView {
public:
    AboutWindow(MainWindow& main, std::function<void()> removal);
    ~AboutWindow() override;
    bool Create();

    // AboutWindowView
    void SetWindowHeight(int height) override;
    void SetButton1Caption(const std::string& caption) override;
    int PictureHeight(AboutPicture picture) const override;
    void SetPictureHeight(AboutPicture picture, int height) override;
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
    void OnShow() override { logic_.FormShow(); }
    void OnActivate(HWND previous) override;

private:
    void OnCommand(int id, int code);
    Picture& Get(AboutPicture picture) { return picture == AboutPicture::Image1 ? image1_ : image2_; }
    const Picture& Get(AboutPicture picture) const { return picture == AboutPicture::Image1 ? image1_ : image2_; }

    MainWindow& main_;
    AboutFormLogic logic_;
    HFONT windowFont_, titleFont_, mailFont_;
    HBRUSH black_;
    HBITMAP risingBitmap_ = nullptr;
    Label label1_, label2_, label4_;
    Picture image1_, image2_;
    PushButton button1_, buttonUninstall_;
    Memo memo1_;
    Tooltips tooltips_;
};

}  // namespace zv::win
