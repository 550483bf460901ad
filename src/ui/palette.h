// Which colour every text and background of the windows takes. Without a high-contrast theme the
// windows keep their designed colours; with one, everything is drawn in the system's colours, the
// pairs the theme makes to be read together (window text on window, button text on button face,
// hot-track for a link). The system's colours are read in one place, the Win32 layer's.
#pragma once

#include <cstdint>

#include "ui/window_description.h"

namespace zv {

// A colour as Windows stores it: 0x00BBGGRR.
using Rgb = std::uint32_t;

constexpr Rgb MakeRgb(int red, int green, int blue) {
    return static_cast<Rgb>(red) | static_cast<Rgb>(green) << 8 | static_cast<Rgb>(blue) << 16;
}

struct SystemColours {
    bool highContrast = false;
    Rgb window = MakeRgb(255, 255, 255);
    Rgb windowText = MakeRgb(0, 0, 0);
    Rgb buttonFace = MakeRgb(240, 240, 240);
    Rgb buttonText = MakeRgb(0, 0, 0);
    Rgb hotTrack = MakeRgb(0, 102, 204);
};

// A text's colour and the background it stands on.
struct TextColours {
    Rgb text, background;
};

class Palette {
public:
    explicit Palette(const SystemColours& system) : system_(system) {}

    // A window's background: its designed colour, or the theme's window colour.
    Rgb Background(ColourRole window) const;
    // A control's text on its window's background.
    TextColours OnWindow(ColourRole text, ColourRole window) const;
    // A text on the system's window colour (a read-only text box).
    TextColours OnSystemWindow() const { return {system_.windowText, system_.window}; }
    // A message box's text on its button-face background.
    TextColours OnButtonFace() const;

private:
    Rgb Designed(ColourRole role) const;
    SystemColours system_;
};

}  // namespace zv
