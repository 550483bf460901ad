// The program's icon as its window classes carry it, loaded once for all of them.
#pragma once

#include <windows.h>

namespace zv::win {

struct ClassIcons {
    HICON large;  // Alt+Tab and the task bar
    HICON small;  // title bars
};

// Both sizes made from MAINICON once: a class registered without a small icon would have the
// system shrink the large one again for every class.
const ClassIcons& ProgramClassIcons();

}  // namespace zv::win
