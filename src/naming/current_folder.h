// Which folder the new folder goes into.
#pragma once

#include <string>
#include <vector>

#include "platform/ports.h"

namespace zv {

// The explorer starts a right-click command in the folder that holds the clicked one and passes
// the clicked folder as the first argument. An argument that names an existing folder therefore
// wins; without one (a prompt, a shortcut) the working directory is the folder.
std::string CurrentFolderFor(const std::vector<std::string>& arguments, FileSystem& files);

// "C:\iso\" and "C:\iso" are one folder; a drive root keeps its "C:\".
std::string WithoutTrailingSeparator(std::string path);

}  // namespace zv
