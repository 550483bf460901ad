#pragma once

#include <string>
#include <vector>

namespace zv {

// Only the first argument counts, and only when it is exactly "-u".
inline bool IsRemovalMode(const std::vector<std::string>& arguments) {
    return !arguments.empty() && arguments.front() == "-u";
}

}  // namespace zv
