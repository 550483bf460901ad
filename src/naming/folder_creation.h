// Making the one new folder inside the current folder, and the message when that fails.
#pragma once

#include <string>
#include <string_view>

#include "platform/ports.h"

namespace zv {

// The name inside the folder; a drive root already ends with its separator.
std::string PathInFolder(std::string_view folder, std::string_view name);

// A name with a separator would reach a folder elsewhere (the text "..\x" climbs out), and Windows
// drops the blanks and dots that end a name (the folder "06-05 fin" would stand for "06-05 fin. ",
// and ".." would become the bare date): both are refused like any name the file system refuses.
// Everything else goes to the system unchanged.
bool CreateFolderIn(FileSystem& files, const std::string& folder, const std::string& folderName);

// Names the folder by the proposal label's caption, which keeps the blank of an empty text.
std::string FolderCreationFailureMessage(std::string_view label2Caption, std::string_view currentFolder);

}  // namespace zv
