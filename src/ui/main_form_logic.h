// The main window's behaviour as plain logic: the start-up sequence that runs while the window is
// built, the naming handlers, OK, completion, Cancel and the keyboard. The Win32 window forwards
// its events here and implements MainWindowView.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/run_state.h"
#include "platform/ports.h"
#include "shell/installation_flows.h"
#include "shell/registration_store.h"
#include "ui/keys.h"
#include "ui/main_window_view.h"

namespace zv {

// What the main window's logic works with; the program's entry builds them.
struct Services {
    RegistrationStore& store;
    InstallationFlows& flows;
    FileSystem& files;
    Dialogs& dialogs;
    Clock& clock;
};

class MainFormLogic {
public:
    MainFormLogic(MainWindowView& view, Services services);

    // The start-up sequence; arguments are those after the program's name.
    void FormCreate(const std::vector<std::string>& arguments);

    // A radio button reported a click; the proposal rule runs only when the selection changed.
    void YearChoiceClicked();
    void RadioButtonAnneeClick();
    void CheckBoxHeureClick();
    void CheckBox2Click();
    void OKClick();
    void Button2Click();
    void CancelClick();
    void ButtonAboutClick();
    void FormKeyDown(int key, Modifiers modifiers);

    const RunState& State() const { return state_; }
    bool RemovalMode() const { return removalMode_; }

private:
    void SelectYearChoice(bool withYear);
    void PlaceButtons(int outerWidth);
    void LayOutWindow();
    void WidenForName();

    MainWindowView& view_;
    Services services_;
    RunState state_;
    bool removalMode_ = false;
    std::optional<bool> yearSelected_;
};

}  // namespace zv
