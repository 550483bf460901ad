// Which folder the new folder goes into.
#pragma once

#include <optional>
#include <string>

#include "platform/ports.h"

namespace zv {

// The explorer starts a right-click command in the folder that holds the clicked one and passes
// the clicked folder as the first argument: an argument given is the folder, whether or not it
// exists (OK then fails and says so). Without one (a prompt, a shortcut) the working directory is.
std::string CurrentFolderFor(const std::optional<std::string>& clickedFolder, FileSystem& files);

}  // namespace zv
