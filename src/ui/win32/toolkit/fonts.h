// The fonts the windows' descriptions name, made once for the whole program: both windows draw
// with the same 11-pixel font.
#pragma once

#include <windows.h>

#include <map>

#include "platform/win32/owned_handle.h"
#include "ui/window_description.h"

namespace zv::win {

class FontSet {
public:
    FontSet() = default;
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;
    // At the role's size for this scale; made on first use.
    HFONT Get(FontRole role, int dpi);

private:
    std::map<std::pair<FontRole, int>, OwnedFont> fonts_;
};

// The face the windows' "MS Sans Serif" texts take at this scale.
const wchar_t* SansSerifFace(int dpi);

}  // namespace zv::win
