#include "naming/current_folder.h"

namespace zv {

std::string CurrentFolderFor(const std::vector<std::string>& arguments, FileSystem& files) {
    if (!arguments.empty()) {
        std::string clicked = files.ExistingFolder(arguments.front());
        if (!clicked.empty()) return clicked;
    }
    return files.WorkingDirectory();
}

std::string WithoutTrailingSeparator(std::string path) {
    auto isSeparator = [](char c) { return c == '\\' || c == '/'; };
    auto isDriveRoot = [&] { return path.size() == 3 && path[1] == ':' && isSeparator(path[2]); };
    while (path.size() > 1 && isSeparator(path.back()) && !isDriveRoot()) path.pop_back();
    return path;
}

}  // namespace zv
