// Text for whoever started the program from a command line: a windowed program has no console of
// its own.
#pragma once

#include <string_view>

namespace zv::win {

// Written where the starter reads it: its redirected output (a file, a pipe), else the console of
// the process that started the program. False when there is neither (a double-click, a shortcut).
bool WriteForTheStarter(std::string_view text);

}  // namespace zv::win
