#include "naming/folder_creation.h"

#include "naming/folder_path.h"
#include "texts.h"

namespace zv {

std::string PathInFolder(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);  // the working directory, as a relative name
    std::string path(folder);
    // "C:\" and "06-05" give "C:\06-05"; "C:\Projets" gets the separator first.
    if (path.back() != '\\' && path.back() != '/') path += '\\';
    path += name;
    return path;
}

bool HasForbiddenCharacter(std::string_view name) {
    // The cast matters where char is signed: the bytes of an accented letter would be negative
    // there and pass for control characters.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos)
            return true;
    return false;
}

bool CreateFolderIn(FileSystem& files, const std::string& folder, const std::string& folderName) {
    if (HasForbiddenCharacter(folderName)) return false;
    if (!folderName.empty() && (folderName.back() == ' ' || folderName.back() == '.')) return false;
    // A folder in a system form that names no drive and no share: nothing is made there.
    if (!folder.empty() && SystemPath(folder).empty()) return false;
    const std::string path = PathInFolder(folder, folderName);
    // The system takes the prefixed form, the explorer the ordinary one, and it is told only once
    // the folder exists.
    if (!files.CreateOneDirectory(SystemPath(path))) return false;
    files.AnnounceNewFolder(path);
    return true;
}

std::string FolderCreationFailureMessage(std::string_view label2Caption, std::string_view currentFolder) {
    std::string message = Text().FolderFailureStart;
    message += label2Caption;
    message += "\r\n";
    message += "\r\n";
    message += Text().FolderFailureIn;
    message += currentFolder;
    message += "\r\n";
    message += "\r\n";
    message += Text().FolderFailureEnd;
    return message;
}

}  // namespace zv
