// Form1, the main window, as designed: 396 x 262 pixels of client area at 96 dpi.
#pragma once

#include "texts.h"
#include "ui/main/main_controls.h"
#include "ui/window_description.h"

namespace zv {

namespace main_window {

using C = MainControl;
using K = ControlKind;
using F = FontRole;
using Colour = ColourRole;

using E = MainEvent;

inline constexpr ControlDescription<MainControl, MainEvent> kControls[] = {
    // control, kind, parent, left, top, width, height, caption, font, colour, tab order, visible, event,
    // accessible name
    // The completion button comes first so that it lies above the labels and the pair it covers.
    {C::Button2, K::PushButton, C::Button2, -377, 18, 394, 105, &Texts::CompletionButton, F::Completion16, Colour::Red,
     0, false, E::Button2Click},
    {C::OK, K::PushButton, C::OK, 204, 88, 75, 25, &Texts::Ok, F::Window11, Colour::WindowText, 1, true, E::OKClick},
    {C::Cancel, K::PushButton, C::Cancel, 116, 88, 75, 25, &Texts::Cancel, F::Window11, Colour::WindowText, 2, true,
     E::CancelClick},
    {C::ButtonAbout, K::PushButton, C::ButtonAbout, 376, 0, 19, 17, texts::AboutButton, F::Window11, Colour::WindowText,
     3, true, E::ButtonAboutClick, &Texts::AboutHint},
    {C::Edit2, K::Edit, C::GroupBox3, 40, 20, 217, 21, "", F::Window11, Colour::WindowText, 0, true, E::Edit2Change,
     &Texts::AddTextName},
    {C::CheckBox2, K::CheckBox, C::GroupBox3, 16, 24, 22, 17, "", F::Window11, Colour::WindowText, 1, true,
     E::CheckBox2Click, &Texts::AddTextName},
    {C::CheckBoxHeure, K::CheckBox, C::GroupBox2, 272, 24, 81, 17, &Texts::WithTheHour, F::Window11, Colour::WindowText,
     1, true, E::CheckBoxHeureClick},
    {C::RadioButtonNormal, K::RadioButton, C::GroupBox2, 8, 24, 89, 17, "", F::Window11, Colour::WindowText, 2, true,
     E::RadioButtonAnneeClick},
    {C::RadioButtonAnnee, K::RadioButton, C::GroupBox2, 112, 24, 105, 17, "", F::Window11, Colour::WindowText, 3, true,
     E::RadioButtonAnneeClick},
    {C::GroupBox3, K::GroupBox, C::GroupBox2, 8, 56, 265, 49, &Texts::TextGroup, F::Window11, Colour::WindowText, 0,
     true, E::None},
    {C::GroupBox2, K::GroupBox, C::GroupBox2, 16, 128, 361, 121, &Texts::OptionsGroup, F::Window11, Colour::WindowText,
     4, true, E::None},
    {C::LabelZelVanor, K::Label, C::LabelZelVanor, 95, 8, 0, 0, texts::ProductName, F::Product19, Colour::Navy, -1,
     true, E::None},
    {C::Label1, K::Label, C::Label1, 8, 40, 0, 0, &Texts::CreateTheFolderNamed, F::Label13, Colour::WindowText, -1,
     true, E::None},
    {C::Label2, K::Label, C::Label2, 160, 40, 0, 0, "Label2", F::Label13Bold, Colour::Navy, -1, true, E::None},
    {C::Labelin, K::Label, C::Labelin, 8, 56, 0, 0, &Texts::InTheFolder, F::Label13, Colour::WindowText, -1, true,
     E::None},
    {C::Label4, K::Label, C::Label4, 112, 56, 0, 0, "", F::Label13, Colour::Blue, -1, true, E::None},
};

}  // namespace main_window

inline constexpr WindowDescription<MainControl, MainEvent> kMainWindow{396, 262, ColourRole::White, 101,
                                                                       main_window::kControls};

// The identifier of the control's window, as the tests find it.
constexpr int IdOf(MainControl control) { return kMainWindow.IdOf(control); }

// A control that can be checked, known to be one when the program is compiled.
struct CheckableControl {
    consteval CheckableControl(MainControl c) : control(c) {
        const ControlKind kind = kMainWindow.Of(c).kind;
        if (kind != ControlKind::CheckBox && kind != ControlKind::RadioButton)
            throw std::logic_error("only a check box or a radio button is checked");
    }
    MainControl control;
};

// A label: what sizes itself to a text in its font.
struct LabelControl {
    consteval LabelControl(MainControl c) : control(c) {
        if (kMainWindow.Of(c).kind != ControlKind::Label) throw std::logic_error("only a label measures a text");
    }
    MainControl control;
};

}  // namespace zv
