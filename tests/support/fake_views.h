// Plain recording windows for the main and about window logic.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ui/about/about_window_description.h"
#include "ui/about/about_window_view.h"
#include "ui/main/main_window_view.h"

namespace zv::test {

// The main window's description, its controls at their places in the client area; a label's width
// is its text's width, 6 pixels a character unless a width is given for that text.
class FakeMainWindow : public MainWindowView {
public:
    FakeMainWindow();

    std::string Caption(MainControl control) const override;
    void SetCaption(MainControl control, const std::string& text) override;
    void SetTooltip(MainControl control, const std::string& text) override { tooltips[control] = text; }
    // at() throws for a control the description lacks, whereas the setters use operator[] and
    // would add it.
    int Left(MainControl control) const override { return controls.at(control).left; }
    void SetLeft(MainControl control, int left) override;
    int Width(MainControl control) const override { return controls.at(control).width; }
    // On a label this lasts until the next SetCaption, which sets the width from the text again.
    void SetWidth(MainControl control, int width) override { controls[control].width = width; }
    void SetVisible(MainControl control, bool visible) override { controls[control].visible = visible; }
    void SetEnabled(MainControl control, bool enabled) override { controls[control].enabled = enabled; }
    void SetShield(MainControl control) override { controls[control].shield = true; }
    // The label whose font is meant is ignored, so a text is equally wide on all labels.
    int TextWidth(LabelControl fontOf, const std::string& text) const override;
    bool IsChecked(CheckableControl control) const override { return controls.at(control.control).checked; }
    void SetChecked(CheckableControl control, bool checked) override;
    int ClientWidth() const override { return clientWidth; }
    // Stored as given: MaxClientWidth is only reported, and keeping to it is left to the caller.
    void SetClientWidth(int width) override { clientWidth = width; }
    int MaxClientWidth() const override { return maxClientWidth; }
    // 1048576 pixels, in effect no limit, until a test lowers it.
    int maxClientWidth = 1 << 20;
    // W, the outer width the layout's rules speak of: the client width and a 3-pixel frame a side.
    int OuterWidth() const { return clientWidth + 6; }
    // Closing only counts, so the controls can still be inspected afterwards.
    void Close() override { ++closes; }
    void ShowAboutModeless() override { ++aboutModeless; }
    void ShowAboutModal() override { ++aboutModal; }

    int TextWidthOf(const std::string& text) const;

    // What a user does: the logic is told as the window would tell it.
    void Type(const std::string& text) { controls[MainControl::Edit2].caption = text; }

    struct Control {
        int left = 0;
        int width = 0;
        std::string caption;
        bool visible = true;
        bool enabled = true;
        bool checked = false;
        bool isLabel = false;
        bool shield = false;
    };
    std::map<MainControl, Control> controls;
    std::map<MainControl, std::string> tooltips;
    // Looked up when a caption is set or a text measured, so an entry has to be in place before
    // the caption it is meant for; adding one leaves existing widths alone. An entry of 50 for
    // "abc" replaces 6 * 3 = 18.
    std::map<std::string, int> textWidths;  // overrides by text
    std::vector<std::string> label2History;
    // Counts SetCaption calls, repeats of the same text included. The constructor's captions and
    // those set by Type are not counted, so a test sees just what went through SetCaption.
    std::map<MainControl, int> captionWrites;
    int clientWidth = 396;
    int closes = 0;
    int aboutModeless = 0;
    int aboutModal = 0;
};

// Keeps what the about window's logic sets as plain fields. No timer fires here: a test that wants
// a tick has to call the logic itself.
class FakeAboutWindow : public AboutWindowView {
public:
    void SetWindowHeight(int height) override { windowHeight = height; }
    void SetButton1Caption(const std::string& caption) override { button1Caption = caption; }
    int PictureTop(AboutPicture picture) const override {
        return picture == AboutPicture::Image1 ? image1Top : image2Top;
    }
    void SetPictureTop(AboutPicture picture, int top) override {
        (picture == AboutPicture::Image1 ? image1Top : image2Top) = top;
    }
    // Only Image2's visibility is recorded; a call for Image1 changes nothing.
    void SetPictureVisible(AboutPicture picture, bool visible) override {
        if (picture == AboutPicture::Image2) image2Visible = visible;
    }
    // The attempt and its interval are recorded before the refusal, so with timersAvailable false
    // one call leaves timerStarts at 1 and does not set timerRunning.
    bool StartTimer(int intervalMs) override {
        ++timerStarts;
        timerInterval = intervalMs;
        if (!timersAvailable) return false;
        timerRunning = true;
        return true;
    }
    void StopTimer() override { timerRunning = false; }
    void EnableDoubleBuffering() override { doubleBuffered = true; }
    void CloseWindow() override { ++closes; }
    void FocusMainWindowCancel() override { ++cancelFocused; }
    void ShellOpen(const std::string& target) override { opened.push_back(target); }

    int windowHeight = 141 + 27;
    std::string button1Caption = "OK";
    int image1Top = kAboutWindow.Of(AboutControl::Image1).top;
    int image2Top = kAboutWindow.Of(AboutControl::Image2).top;
    bool image2Visible = false;
    bool timersAvailable = true;
    bool timerRunning = false;
    int timerStarts = 0;
    int timerInterval = 0;
    bool doubleBuffered = false;
    int closes = 0;
    int cancelFocused = 0;
    std::vector<std::string> opened;
};

}  // namespace zv::test
