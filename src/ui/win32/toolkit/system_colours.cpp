/*
 * Asks a replaceable, process-wide reading for the high-contrast state and joins it to fresh
 * colours; null puts the system query back, so the pointer can be called without a check.
 */
#include "ui/win32/toolkit/system_colours.h"

#include <windows.h>

namespace zv::win {
namespace {

bool HighContrastOn() {
    HIGHCONTRASTW state{};
    // The system call needs the structure's size filled in first; a query that fails counts as no
    // high contrast.
    state.cbSize = sizeof state;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof state, &state, 0) &&
           (state.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

HighContrastReading reading = &HighContrastOn;

}  // namespace

void SetHighContrastReading(HighContrastReading given) { reading = given ? given : &HighContrastOn; }

SystemColours ReadSystemColours() { return SystemColoursWith(reading()); }

}  // namespace zv::win
