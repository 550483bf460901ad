// Making the one new folder inside the current folder, and the message when that fails.
#pragma once

#include <string>
#include <string_view>

#include "platform/ports.h"

namespace zv {

// The name inside the folder; a drive root already ends with its separator.
std::string PathInFolder(std::string_view folder, std::string_view name);

// A name with a separator would reach a folder elsewhere (the text "..\x" climbs out), a name that
// ends in a blank or a dot would show another name in the explorer than the one proposed (".."
// would become the bare date), and the characters Windows forbids in a name (on NTFS "a:b" would
// make a hidden stream of the file "a" instead of a folder): all are refused like any name the
// file system refuses. Everything else goes to the system unchanged, in the form that takes any
// name and any length.
bool CreateFolderIn(FileSystem& files, const std::string& folder, const std::string& folderName);

// What Windows refuses in a name: < > : " / \ | ? * and the control characters.
bool HasForbiddenCharacter(std::string_view name);

// Names the folder by the proposal label's caption, which keeps the blank of an empty text.
std::string FolderCreationFailureMessage(std::string_view label2Caption, std::string_view currentFolder);

}  // namespace zv
