// Form1: the main window. It creates its controls, forwards their events to MainFormLogic and
// carries out what the logic asks through MainWindowView.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/main_form_logic.h"
#include "ui/win32/form.h"

namespace zv::win {

class AboutWindow;

class MainWindow : public Form, public MainWindowView {
public:
    MainWindow(Services services, Lifecycle& lifecycle);
    ~MainWindow() override;

    // Builds the window hidden, owned by the program's task-bar window, and runs the start-up
    // sequence inside its creation.
    bool Create(const std::vector<std::string>& arguments, HWND owner);
    void SetAboutWindow(AboutWindow* about) { about_ = about; }
    // The first showing, centred on the screen.
    void ShowCentred();
    HWND CancelButton() const { return cancel_.Handle(); }

    // MainWindowView
    std::string Caption(MainControl control) const override;
    void SetCaption(MainControl control, const std::string& text) override;
    void SetTooltip(MainControl control, const std::string& text) override;
    int Left(MainControl control) const override;
    void SetLeft(MainControl control, int left) override;
    int Width(MainControl control) const override;
    void SetWidth(MainControl control, int width) override;
    void SetVisible(MainControl control, bool visible) override;
    int TextWidth(MainControl fontOf, const std::string& text) const override;
    bool IsChecked(MainControl control) const override;
    void SetChecked(MainControl control, bool checked) override;
    int OuterWidth() const override;
    void SetOuterWidth(int width) override;
    int MaxOuterWidth() const override;
    void Close() override { Form::Close(); }
    void ShowAboutModeless() override;
    void ShowAboutModal() override;

    bool KeyPreview() const override { return true; }
    void FormKeyDown(int key, Modifiers modifiers) override { logic_.FormKeyDown(key, modifiers); }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnClose() override { DestroyWindow(hwnd_); }

private:
    void CreateControls();
    void OnCommand(int id, int code);
    Control& Get(MainControl control);
    const Control& Get(MainControl control) const;

    Lifecycle& lifecycle_;
    MainFormLogic logic_;
    AboutWindow* about_ = nullptr;

    HFONT windowFont_, labelFont_, labelBoldFont_, productFont_, completionFont_;
    HBRUSH white_;
    Label labelZelVanor_, label1_, label2_, labelin_, label4_, labelNomDuDossier_;
    PushButton cancel_, ok_, button2_, buttonAbout_;
    GroupBox groupBox2_, groupBox3_;
    Edit edit2_;
    CheckBox checkBox2_, checkBoxHeure_;
    RadioButton radioButtonNormal_, radioButtonAnnee_;
    Tooltips tooltips_;
    // What GroupBox2 holds, moved with it.
    std::vector<Control*> groupMembers_;
};

}  // namespace zv::win
