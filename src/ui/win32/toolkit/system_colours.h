// The one place the windows read the system's colours and whether a high-contrast theme is on.
#pragma once

#include "ui/palette.h"

namespace zv::win {

// The system's colours now, and whether a high-contrast theme is on. Defined apart from the window
// layer, in the program's own sources: the tests of the window layer in their own process link one
// that can say a theme is on, which Wine cannot (tests/win32/theme_state.cpp).
SystemColours ReadSystemColours();

// The system's colours now, with the given high-contrast state.
SystemColours SystemColoursWith(bool highContrast);

}  // namespace zv::win
