// The names of the main window's controls, as its logic and its description know them.
#pragma once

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

}  // namespace zv
