// Form2, the about window, as designed: 204 x 141 pixels of client area at 96 dpi, on black.
#pragma once

#include "texts.h"
#include "ui/about/about_controls.h"
#include "ui/about/about_form_logic.h"
#include "ui/window_description.h"

namespace zv {

namespace about_window {

using C = AboutControl;
using K = ControlKind;
using F = FontRole;
using Colour = ColourRole;

using E = AboutEvent;

inline constexpr ControlDescription<AboutControl, AboutEvent> kControls[] = {
    // control, kind, parent, left, top, width, height, caption, font, colour, tab order, visible, event,
    // accessible name
    {C::Label1, K::Label, C::Label1, 62, 8, 0, 0, texts::ProductName, F::Title19, Colour::Yellow, -1, true,
     E::Label1Click},
    {C::Label2, K::Label, C::Label2, 54, 32, 0, 0, &Texts::Version, F::Title19, Colour::Yellow, -1, true, E::None},
    {C::Image1, K::Icon, C::Image1, 8, 88, 32, 32, "MAINICON", F::Window11, Colour::WindowText, -1, true,
     E::Label1Click, texts::ProductName},
    {C::Image2, K::Bitmap, C::Image2, 8, 16, 33, 40, "RISING", F::Window11, Colour::WindowText, -1, false, E::None},
    {C::Button1, K::PushButton, C::Button1, 64, 104, 75, 25, &Texts::Ok, F::Window11, Colour::WindowText, 0, true,
     E::Button1Click},
    {C::Memo1, K::Memo, C::Memo1, 10, 152, 183, 97, &Texts::Description, F::Window11, Colour::WindowText, 1, true,
     E::None, &Texts::DescriptionName},
    {C::ButtonUninstall, K::PushButton, C::ButtonUninstall, 38, 280, 129, 17, &Texts::Uninstall, F::Window11,
     Colour::Red, 2, true, E::ButtonUninstallClick},
    // The mail link is the last stop of the tab order: Tab reaches it, Enter or Space opens it.
    {C::Label4, K::Label, C::Label4, 38, 72, 0, 0, texts::AuthorMailAddress, F::Mail13, Colour::MailLink, 3, true,
     E::Label4Click},
};

}  // namespace about_window

inline constexpr WindowDescription<AboutControl, AboutEvent> kAboutWindow{204, 141, ColourRole::Black, 201,
                                                                          about_window::kControls};

// The identifier of the control's window, as the tests find it.
constexpr int IdOf(AboutControl control) { return kAboutWindow.IdOf(control); }

}  // namespace zv
