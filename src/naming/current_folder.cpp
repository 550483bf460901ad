/*
 * Makes a clicked folder's path absolute against the working directory, which itself serves when
 * none was clicked.
 */
#include "naming/current_folder.h"

#include "naming/folder_path.h"

namespace zv {

std::string CurrentFolderFor(const std::optional<std::string>& clickedFolder, FileSystem& files) {
    const std::string working = files.WorkingDirectory();
    return clickedFolder ? FolderFromArgument(*clickedFolder, working) : working;
}

}  // namespace zv
