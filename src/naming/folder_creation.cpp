#include "naming/folder_creation.h"

namespace zv {

bool CreateFolderInWorkingDirectory(FileSystem& files, const std::string& folderName) {
    if (folderName.find_first_of("\\/") != std::string::npos) return false;
    return files.CreateOneDirectory(folderName);
}

std::string FolderCreationFailureMessage(std::string_view label2Caption, std::string_view currentFolder) {
    std::string message = "Impossible de créer le dossier ";
    message += label2Caption;
    message += "\r\n";
    message += "\r\n";
    message += "dans le dossier ";
    message += currentFolder;
    message += "\r\n";
    message += "\r\n";
    message += "Vérifiez-moi tout ça...";
    return message;
}

}  // namespace zv
