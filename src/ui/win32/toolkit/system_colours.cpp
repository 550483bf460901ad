#include "ui/win32/toolkit/system_colours.h"

#include <windows.h>

namespace zv::win {
namespace {

bool HighContrastOn() {
    HIGHCONTRASTW state{};
    state.cbSize = sizeof state;
    if (SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof state, &state, 0) && (state.dwFlags & HCF_HIGHCONTRASTON))
        return true;
    wchar_t value[4];
    const DWORD length = GetEnvironmentVariableW(L"ZELVANOR_HIGH_CONTRAST", value, 4);
    return length == 1 && value[0] == L'1';
}

}  // namespace

SystemColours ReadSystemColours() {
    return SystemColours{.highContrast = HighContrastOn(),
                         .window = GetSysColor(COLOR_WINDOW),
                         .windowText = GetSysColor(COLOR_WINDOWTEXT),
                         .buttonFace = GetSysColor(COLOR_BTNFACE),
                         .buttonText = GetSysColor(COLOR_BTNTEXT),
                         .hotTrack = GetSysColor(COLOR_HOTLIGHT)};
}

}  // namespace zv::win
