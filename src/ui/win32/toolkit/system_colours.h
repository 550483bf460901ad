// The one place the windows read the system's colours and whether a high-contrast theme is on.
#pragma once

#include "ui/palette.h"

namespace zv::win {

// ZELVANOR_HIGH_CONTRAST=1 in the environment makes the program take the system's colours as a
// high-contrast theme's: Wine has no high-contrast state to turn on, and the tests and pictures
// need one.
SystemColours ReadSystemColours();

}  // namespace zv::win
