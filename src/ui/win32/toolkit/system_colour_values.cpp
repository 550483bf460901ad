/*
 * Takes a fresh snapshot of the system's colours on each call and passes the high-contrast flag
 * through unchanged, so the caller settles that state and nothing here queries it.
 */
#include <windows.h>

#include "ui/win32/toolkit/system_colours.h"

namespace zv::win {

SystemColours SystemColoursWith(bool highContrast) {
    return SystemColours{.highContrast = highContrast,
                         .window = GetSysColor(COLOR_WINDOW),
                         .windowText = GetSysColor(COLOR_WINDOWTEXT),
                         .buttonFace = GetSysColor(COLOR_BTNFACE),
                         .buttonText = GetSysColor(COLOR_BTNTEXT),
                         .hotTrack = GetSysColor(COLOR_HOTLIGHT)};
}

}  // namespace zv::win
