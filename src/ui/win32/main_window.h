// Form1: the main window, made from the main window's description. It forwards its controls'
// events to MainFormLogic and carries out what the logic asks through MainWindowView.
#pragma once

#include <string>
#include <vector>

#include "ui/main/main_form_logic.h"
#include "ui/main/main_window_description.h"
#include "ui/win32/toolkit/described_form.h"

namespace zv::win {

class AboutWindow;

class MainWindow : public DescribedForm<MainControl, MainEvent>, public MainWindowView {
public:
    MainWindow(Services services, Lifecycle& lifecycle, FontSet& fonts);

    // Builds the window hidden, owned by the program's task-bar window, and runs the start-up
    // sequence inside its creation. False when the window or a control cannot be made.
    bool Create(const StartState& start, HWND owner);
    void SetAboutWindow(AboutWindow* about) { about_ = about; }
    // The first showing, centred on the screen.
    void ShowCentred();
    HWND CancelButton() const { return Get(MainControl::Cancel).Handle(); }

    // MainWindowView
    std::string Caption(MainControl control) const override;
    void SetCaption(MainControl control, const std::string& text) override;
    void SetTooltip(MainControl control, const std::string& text) override;
    int Left(MainControl control) const override;
    void SetLeft(MainControl control, int left) override;
    int Width(MainControl control) const override;
    void SetWidth(MainControl control, int width) override;
    void SetVisible(MainControl control, bool visible) override;
    void SetShield(MainControl control) override;
    void SetEnabled(MainControl control, bool enabled) override;
    int TextWidth(LabelControl fontOf, const std::string& text) const override;
    bool IsChecked(CheckableControl control) const override;
    void SetChecked(CheckableControl control, bool checked) override;
    int ClientWidth() const override { return clientWidth_; }
    void SetClientWidth(int width) override;
    int MaxClientWidth() const override;
    void Close() override { Form::Close(); }
    void ShowAboutModeless() override;
    void ShowAboutModal() override;

    bool KeyPreview() const override { return true; }
    void FormKeyDown(int key, Modifiers modifiers) override { logic_.FormKeyDown(key, modifiers); }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnClose() override { DestroyWindow(hwnd_); }
    void OnEvent(const Row& row) override;
    void OnRescaled() override { ApplyWidth(); }

private:
    // A label's new text, a check box grown to its caption: their design size follows.
    void TakeMeasuredSize(MainControl control);
    void KeepInsideItsBox(MainControl control);
    SIZE ChosenOuterSize() const;  // in pixels, for the width the layout chose
    void ApplyWidth();

    // The description names these kinds; the window made them so.
    CheckBox& Checkable(CheckableControl c) { return static_cast<CheckBox&>(Get(c.control)); }
    const CheckBox& Checkable(CheckableControl c) const { return static_cast<const CheckBox&>(Get(c.control)); }
    const Label& LabelOf(LabelControl c) const { return static_cast<const Label&>(Get(c.control)); }

    Lifecycle& lifecycle_;
    MainFormLogic logic_;
    AboutWindow* about_ = nullptr;
    int clientWidth_ = kMainWindow.clientWidth;  // in design units
};

}  // namespace zv::win
