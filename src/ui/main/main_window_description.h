// Form1, the main window, as designed: 396 x 262 pixels of client area at 96 dpi.
#pragma once

#include "texts.h"
#include "ui/control_ids.h"
#include "ui/main/main_controls.h"
#include "ui/window_description.h"

namespace zv {

namespace main_window {

using C = MainControl;
using K = ControlKind;
using F = FontRole;
using Colour = ColourRole;

inline constexpr ControlDescription<MainControl> kControls[] = {
    // The completion button comes first so that it lies above the labels and the pair it covers.
    {C::Button2, ids::Button2, K::PushButton, C::Button2, -377, 18, 394, 105,
     texts::CompletionButton, F::Completion16, Colour::Red, 0, false},
    {C::OK, ids::OK, K::PushButton, C::OK, 204, 88, 75, 25, texts::Ok, F::Window11, Colour::WindowText, 1, true},
    {C::Cancel, ids::Cancel, K::PushButton, C::Cancel, 116, 88, 75, 25, texts::Cancel, F::Window11, Colour::WindowText, 2,
     true},
    {C::ButtonAbout, ids::ButtonAbout, K::PushButton, C::ButtonAbout, 376, 0, 19, 17, texts::AboutButton, F::Window11,
     Colour::WindowText, 3, true},
    {C::Edit2, ids::Edit2, K::Edit, C::GroupBox3, 40, 20, 217, 21, "", F::Window11, Colour::WindowText, 0, true},
    {C::CheckBox2, ids::CheckBox2, K::CheckBox, C::GroupBox3, 16, 24, 22, 17, "", F::Window11, Colour::WindowText, 1,
     true},
    {C::CheckBoxHeure, ids::CheckBoxHeure, K::CheckBox, C::GroupBox2, 272, 24, 81, 17, texts::WithTheHour, F::Window11,
     Colour::WindowText, 1, true},
    {C::RadioButtonNormal, ids::RadioButtonNormal, K::RadioButton, C::GroupBox2, 8, 24, 89, 17, "", F::Window11,
     Colour::WindowText, 2, true},
    {C::RadioButtonAnnee, ids::RadioButtonAnnee, K::RadioButton, C::GroupBox2, 112, 24, 105, 17, "", F::Window11,
     Colour::WindowText, 3, true},
    {C::GroupBox3, ids::GroupBox3, K::GroupBox, C::GroupBox2, 8, 56, 265, 49, texts::TextGroup,
     F::Window11, Colour::WindowText, 0, true},
    {C::GroupBox2, ids::GroupBox2, K::GroupBox, C::GroupBox2, 16, 128, 361, 121, texts::OptionsGroup, F::Window11,
     Colour::WindowText, 4, true},
    {C::LabelZelVanor, ids::LabelZelVanor, K::Label, C::LabelZelVanor, 95, 8, 0, 0, texts::ProductName, F::Product19,
     Colour::Navy, -1, true},
    {C::Label1, ids::Label1, K::Label, C::Label1, 8, 40, 0, 0, texts::CreateTheFolderNamed, F::Label13,
     Colour::WindowText, -1, true},
    {C::Label2, ids::Label2, K::Label, C::Label2, 160, 40, 0, 0, "Label2", F::Label13Bold, Colour::Navy, -1, true},
    {C::Labelin, ids::Labelin, K::Label, C::Labelin, 8, 56, 0, 0, texts::InTheFolder, F::Label13, Colour::WindowText,
     -1, true},
    {C::Label4, ids::Label4, K::Label, C::Label4, 112, 56, 0, 0, "", F::Label13, Colour::Blue, -1, true},
};

}  // namespace main_window

inline constexpr WindowDescription<MainControl> kMainWindow{396, 262, main_window::kControls};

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
