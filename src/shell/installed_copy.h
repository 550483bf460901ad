// The copy an installation holds, as a step finds it, and the ways the program changes it: a newer
// build replaces it without ever leaving the installation without a working copy, a removal deletes
// it, and whatever was set aside on the way goes as soon as Windows lets it.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_version.h"
#include "platform/ports.h"
#include "shell/installation.h"
#include "version.h"

namespace zv {

// Missing: no entry of its name. Foreign: an entry that is not ZelVanor's (a folder, another
// program's file, a file without a readable version record). Damaged: ZelVanor's record, not newer
// than this build, and bytes that no longer match its checksum. Older, Same, Newer: a whole copy
// (a newer one whole or not), compared with this build.
enum class CopyState { Missing, Foreign, Damaged, Older, Same, Newer };

CopyState ExamineCopy(FileSystem& files, const std::string& exePath, FileVersion own = kOwnVersion);

// What a log says of it: "ZelVanor 2.1.0.0, older than this build (2.2.0.0)", "nothing"...
std::string DescribeCopy(FileSystem& files, const std::string& exePath, CopyState state);

// Older and damaged copies are replaced; anything else is kept as it is.
inline bool NeedsReplacing(CopyState state) { return state == CopyState::Older || state == CopyState::Damaged; }

// The names the program gives a file it sets aside: "zelvanor.exe.<n>.old", n from 1 to 32.
bool IsSetAsideName(std::string_view name, std::string_view fileName = kProgramFileName);

// Replaces a ZelVanor copy by this program: the new copy written and checked under a name of its
// own, the old one renamed aside, the new one renamed into place, the old one deleted. On any
// failure the old copy is back at its path as it was, and false. An old copy that cannot be deleted
// yet (a window of it is open) goes at the next start, or at the next restart where mayAskRestart.
bool ReplaceCopy(FileSystem& files, const std::string& exePath, bool mayAskRestart);
// The same replacement of the file at path by fresh, a whole file already written beside it (fresh
// is deleted when the replacement fails).
bool ReplaceFileWith(FileSystem& files, const std::string& fresh, const std::string& path, bool mayAskRestart);

// Deletes a ZelVanor copy, or another file of the program's own (the menu's handler). One that
// cannot be deleted now (the running program itself) is renamed aside into asideFolder first (on
// the same volume), so that its path holds nothing; it goes at the next start, or at the next
// restart where mayAskRestart. False when the path still holds it.
bool DeleteCopy(FileSystem& files, const std::string& exePath, const std::string& asideFolder, bool mayAskRestart);

// The copies set aside in folder by an earlier run: deleted where they hold ZelVanor's version
// record; nothing else in the folder is touched.
void RemoveCopiesSetAside(FileSystem& files, const std::string& folder);

// A file of the program's own deleted, its read-only attribute cleared first.
bool DeleteOwnFile(FileSystem& files, const std::string& path);

// An entry that is there and is no file: a folder.
bool IsFolder(FileSystem& files, const std::string& path);

// This run is the copy at exePath as the menu starts it, by the very path its verbs hold: known
// without asking the file system (a file's identity costs a volume query).
bool RunsAsTheCopy(FileSystem& files, const std::string& exePath);

// The folder of a path ("C:\\windows" for "C:\\windows\\zelvanor.exe").
std::string FolderOf(const std::string& path);

}  // namespace zv
