// The window layer's reading of the theme's state in the test programs, which make windows of that
// layer in their own process: Wine keeps no high-contrast state, so the test says whether a theme
// is on (HighContrastDesktop, while it lives). The colours are the system's, as the program reads them.
#include "e2e_support.h"
#include "ui/win32/toolkit/system_colours.h"

namespace zv {
namespace {

bool highContrastSaid = false;

}  // namespace

void e2e::SayHighContrastOn(bool on) { highContrastSaid = on; }

SystemColours win::ReadSystemColours() { return SystemColoursWith(highContrastSaid); }

}  // namespace zv
