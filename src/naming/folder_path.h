// A folder as the user sees it ("C:\Projets\Fin.", "\\serveur\partage\dossier") and as the system
// is handed it ("\\?\C:\Projets\Fin.", "\\?\UNC\serveur\partage\dossier"). In that second form
// Windows trims no dot or blank from a name and takes a path of any length.
#pragma once

#include <string>
#include <string_view>

namespace zv {

// The folder a command-line argument names, made absolute against the working directory, with
// "." and ".." resolved. From an absolute argument the one dot that the menu command appends
// ("%V.") is taken off; every other character of the names stays, trailing dots and blanks too. A
// drive root keeps its "C:\"; a share's root is "\\serveur\partage". Whether the folder exists is
// not looked at.
std::string FolderFromArgument(std::string_view argument, std::string_view workingDirectory);

// The form handed to the system: "\\?\" before a drive path, "\\?\UNC\" in place of a network
// path's "\\". A relative name is handed over as it is; a system or device form that names no drive
// and no share gives nothing: nothing is made there.
std::string SystemPath(std::string_view ordinaryPath);

}  // namespace zv
