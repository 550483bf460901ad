// What the windows of the test programs, made in their own process, hear of the theme's state:
// Wine keeps no high-contrast state, so the test says whether a theme is on (HighContrastDesktop,
// while it lives). The colours are the system's, as the program reads them.
#include "e2e_support.h"
#include "ui/win32/toolkit/system_colours.h"

namespace zv {
namespace {

bool ThemeSaidOn() { return true; }

}  // namespace

void e2e::SayHighContrastOn(bool on) { win::SetHighContrastReading(on ? &ThemeSaidOn : nullptr); }

}  // namespace zv
