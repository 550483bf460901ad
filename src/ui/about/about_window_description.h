// Form2, the about window, as designed: 204 x 141 pixels of client area at 96 dpi, on black.
#pragma once

#include "texts.h"
#include "ui/about/about_form_logic.h"
#include "ui/control_ids.h"
#include "ui/window_description.h"

namespace zv {

enum class AboutControl { Label1, Label2, Label4, Image1, Image2, Button1, Memo1, ButtonUninstall };

namespace about_window {

using C = AboutControl;
using K = ControlKind;
using F = FontRole;
using Colour = ColourRole;

inline constexpr ControlDescription<AboutControl> kControls[] = {
    {C::Label1, ids::AboutLabel1, K::Label, C::Label1, 62, 8, 0, 0, texts::ProductName, F::Title19, Colour::Yellow, -1, true},
    {C::Label2, ids::AboutLabel2, K::Label, C::Label2, 54, 32, 0, 0, texts::Version, F::Title19, Colour::Yellow, -1,
     true},
    {C::Label4, ids::AboutLabel4, K::Label, C::Label4, 38, 72, 0, 0, kAuthorMailAddress, F::Mail13, Colour::White, -1, true},
    {C::Image1, ids::AboutImage1, K::Icon, C::Image1, 8, 88, 32, 32, "MAINICON", F::Window11, Colour::WindowText, -1,
     true},
    {C::Image2, ids::AboutImage2, K::Bitmap, C::Image2, 8, 16, 33, 40, "RISING", F::Window11, Colour::WindowText, -1,
     false},
    {C::Button1, ids::AboutButton1, K::PushButton, C::Button1, 64, 104, 75, 25, texts::Ok, F::Window11, Colour::WindowText,
     0, true},
    {C::Memo1, ids::AboutMemo1, K::Memo, C::Memo1, 10, 152, 183, 97, texts::Description, F::Window11, Colour::WindowText, 1,
     true},
    {C::ButtonUninstall, ids::AboutButtonUninstall, K::PushButton, C::ButtonUninstall, 38, 280, 129, 17,
     texts::Uninstall, F::Window11, Colour::Red, 2, true},
};

}  // namespace about_window

inline constexpr WindowDescription<AboutControl> kAboutWindow{204, 141, about_window::kControls};

}  // namespace zv
