#include "naming/current_folder.h"

#include "naming/folder_path.h"

namespace zv {

std::string CurrentFolderFor(const std::vector<std::string>& arguments, FileSystem& files) {
    const std::string working = files.WorkingDirectory();
    return arguments.empty() ? working : FolderFromArgument(arguments.front(), working);
}

}  // namespace zv
