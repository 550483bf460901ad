// The one place the windows read the system's colours and whether a high-contrast theme is on.
#pragma once

#include "ui/palette.h"

namespace zv::win {

// The system's colours now, and whether a high-contrast theme is on.
SystemColours ReadSystemColours();

// Where the windows learn whether a high-contrast theme is on: the system's own state unless
// another reading is given (the tests that make windows in their own process give one that can
// say a theme is on, which Wine cannot); none gives the system's back.
using HighContrastReading = bool (*)();
void SetHighContrastReading(HighContrastReading reading);

// The system's colours now, with the given high-contrast state.
SystemColours SystemColoursWith(bool highContrast);

}  // namespace zv::win
