// The main window's behaviour as plain logic: the start-up sequence that runs while the window is
// built, the user's choice as one value, the rendering that derives every caption, the proposal
// and the layout from it, OK, completion, Cancel and the keyboard. The Win32 window reports its
// events with their values and implements MainWindowView.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ports.h"
#include "shell/installation_flows.h"
#include "shell/registration_store.h"
#include "ui/keys.h"
#include "ui/main/main_window_view.h"
#include "ui/main/run_state.h"

namespace zv {

// What the main window's logic works with; the program's entry builds them.
struct Services {
    RegistrationStore& store;
    InstallationFlows& flows;
    FileSystem& files;
    Dialogs& dialogs;
    Clock& clock;
};

// What the main window starts from: the folder the explorer's command named (none from a prompt or a
// shortcut) and the installation check's result.
struct StartState {
    std::optional<std::string> clickedFolder;
    InstallationCheck check;
};

// What the user chose in the window: everything the proposal is made of but the stamps.
struct Choice {
    bool withYear = false;
    bool withHour = false;
    bool withText = false;
    std::string text;
};

class MainFormLogic {
public:
    MainFormLogic(MainWindowView& view, Services services);

    // The start-up sequence, after the installation check.
    void FormCreate(const StartState& start);

    // The events, each with its value. The year choice's rules run only when the selection changes.
    void RadioButtonAnneeClick(bool withYear);
    void CheckBoxHeureClick(bool ticked);
    void CheckBox2Click(bool ticked);
    void Edit2Change(const std::string& text);
    void OKClick();
    void Button2Click();
    void CancelClick();
    void ButtonAboutClick();
    void FormKeyDown(int key, Modifiers modifiers);
    // A control's event, as the window's description names it, with what the control shows now.
    void Raise(MainEvent event, const MainEventArgs& args);

private:
    // From the choice, through the naming rules, to what the window shows; a control is written
    // only when what it shows changes. Ends by widening the window for the name.
    void RenderProposal();
    void Show(MainControl control, const std::string& text);
    void PlaceButtons(int outerWidth);
    void ApplyWidth(int outerWidth);
    void LayOutWindow();
    void WidenForName();

    MainWindowView& view_;
    Services services_;
    RunState state_;
    Choice choice_;
    std::map<MainControl, std::string> shown_;
};

}  // namespace zv
