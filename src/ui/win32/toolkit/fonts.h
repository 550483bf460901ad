// The fonts and colours the windows' descriptions name, made once for the whole program: both
// windows draw with the same 11-pixel font.
#pragma once

#include <windows.h>

#include <map>

#include "ui/window_description.h"

namespace zv::win {

class FontSet {
public:
    FontSet() = default;
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;
    // At the role's size for this scale; made on first use.
    HFONT Get(FontRole role, int dpi);

private:
    std::map<std::pair<FontRole, int>, HFONT> fonts_;
};

// CLR_INVALID for the system's window-text colour.
COLORREF ColourOf(ColourRole role);

// A brush that goes with its owner.
class OwnedBrush {
public:
    explicit OwnedBrush(COLORREF colour) : brush_(CreateSolidBrush(colour)) {}
    ~OwnedBrush() { DeleteObject(brush_); }
    OwnedBrush(const OwnedBrush&) = delete;
    OwnedBrush& operator=(const OwnedBrush&) = delete;
    HBRUSH Get() const { return brush_; }

private:
    HBRUSH brush_;
};

}  // namespace zv::win
