#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zv {

// The arguments after the program's name, split by the usual Windows rules: blanks and tabs
// separate, double quotes group, backslashes escape a quote only when they precede one.
std::vector<std::string> ArgumentsOf(std::string_view commandLine);

}  // namespace zv
