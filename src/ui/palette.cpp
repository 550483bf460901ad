/*
 * Picks text and background colours by one switch, the system's high-contrast flag. When it is
 * off, roles go through Designed; when it is on, the pairs come from the system's colours, and the
 * window's role no longer matters.
 */
#include "ui/palette.h"

namespace zv {

Rgb Palette::Designed(ColourRole role) const {
    switch (role) {
        // The one role that follows the system even without high contrast; the others are fixed.
        case ColourRole::WindowText: return system_.windowText;
        case ColourRole::Navy: return MakeRgb(0, 0, 128);
        case ColourRole::Blue: return MakeRgb(0, 0, 255);
        case ColourRole::Yellow: return MakeRgb(255, 255, 0);
        case ColourRole::White:
        case ColourRole::MailLink: return MakeRgb(255, 255, 255);
        case ColourRole::Black: return MakeRgb(0, 0, 0);
        case ColourRole::Red: return MakeRgb(255, 0, 0);
    }
    // Reached only by a value outside the listed roles.
    return system_.windowText;
}

Rgb Palette::Background(ColourRole window) const { return system_.highContrast ? system_.window : Designed(window); }

TextColours Palette::OnWindow(ColourRole text, ColourRole window) const {
    if (!system_.highContrast) return {Designed(text), Designed(window)};
    // A theme whose hot-track colour is its window colour would hide the link: it reads as text.
    if (text == ColourRole::MailLink && system_.hotTrack != system_.window) return {system_.hotTrack, system_.window};
    return {system_.windowText, system_.window};
}

TextColours Palette::OnButtonFace() const {
    return {system_.highContrast ? system_.buttonText : system_.windowText, system_.buttonFace};
}

}  // namespace zv
