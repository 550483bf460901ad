// The names of the main window's controls and of the events they raise, as its logic and its
// description know them.
#pragma once

#include <string>

namespace zv {

enum class MainControl {
    LabelZelVanor,
    Label1,
    Label2,
    Labelin,
    Label4,
    Cancel,
    OK,
    Button2,
    ButtonAbout,
    GroupBox2,
    GroupBox3,
    Edit2,
    CheckBox2,
    CheckBoxHeure,
    RadioButtonNormal,
    RadioButtonAnnee,
};

// The handler a control's click (an edit's change) runs; both radio buttons run the year choice's.
enum class MainEvent {
    None,
    OKClick,
    CancelClick,
    Button2Click,
    ButtonAboutClick,
    CheckBox2Click,
    CheckBoxHeureClick,
    RadioButtonAnneeClick,
    Edit2Change,
};

// What the control that raised an event shows now.
struct MainEventArgs {
    MainControl sender;
    bool checked = false;  // a check box or radio button
    std::string text;      // an edit
};

}  // namespace zv
