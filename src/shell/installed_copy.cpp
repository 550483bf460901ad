/*
 * Tells what stands at a copy's path, and replaces or deletes that copy even while it is running.
 * ExamineCopy sorts the find into a CopyState; ReplaceCopy and DeleteCopy then free the path by
 * renaming the old file to a numbered name when it must make way or cannot be deleted. Nothing is
 * remembered between calls: those names on disk are the only record, and RemoveCopiesSetAside
 * later finds leftovers by them.
 */
#include "shell/installed_copy.h"

#include <optional>

#include "platform/ascii.h"
#include "platform/trace.h"
#include "shell/installation.h"

namespace zv {
namespace {

constexpr std::string_view kSetAsideSuffix = ".old";
// Bounds both the search for a free name and the recognition of one: lowered, it would leave files
// with higher numbers unrecognised by the clean-up.
constexpr unsigned kMostSetAside = 32;

// For "a.exe" and 2 this gives "a.exe.2.old".
std::string SetAsideName(std::string_view fileName, unsigned number) {
    return std::string(fileName) + "." + Decimal(number) + std::string(kSetAsideSuffix);
}

// Renamed to the first of the program's names for it that nothing has; empty when none would do.
std::string SetAside(FileSystem& files, const std::string& path, const std::string& folder) {
    const std::string fileName = path.substr(path.rfind('\\') + 1);
    for (unsigned number = 1; number <= kMostSetAside; ++number) {
        const std::string aside = JoinedUnchanged(folder, SetAsideName(fileName, number));
        // A refused rename also moves on to the next number, so a file that cannot be renamed
        // fails only after all 32 tries.
        if (!files.AnyEntryExists(aside) && files.RenameEntry(path, aside)) return aside;
    }
    Trace("cannot be set aside: " + path);
    return {};
}

void DeleteSetAside(FileSystem& files, const std::string& aside, bool mayAskRestart) {
    if (DeleteOwnFile(files, aside)) return;
    if (mayAskRestart && files.DeleteAtRestart(aside)) return Trace("deleted at the next restart: " + aside);
    Trace("left for the next start: " + aside);
}

}  // namespace

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('\\')); }

bool DeleteOwnFile(FileSystem& files, const std::string& path) {
    // Windows refuses to delete a read-only file. The attribute stays cleared if the deletion then
    // fails.
    if (files.IsReadOnly(path)) files.SetReadOnly(path, false);
    return files.DeleteFileAt(path);
}

CopyState ExamineCopy(FileSystem& files, const std::string& exePath, FileVersion own) {
    if (!files.AnyEntryExists(exePath)) return CopyState::Missing;
    const std::optional<FileVersion> version =
        files.FileExists(exePath) ? files.ZelVanorVersion(exePath) : std::nullopt;
    // A folder at this path, or a file without a ZelVanor version, ends here as Foreign.
    if (!version) return CopyState::Foreign;
    if (*version > own) return CopyState::Newer;
    if (*version < own) return CopyState::Older;
    // Content is checked for an equal version alone: a damaged older copy is still Older, and a
    // damaged newer one Newer.
    return files.IsProgramCopy(exePath) ? CopyState::Same : CopyState::Damaged;
}

std::string DescribeCopy(FileSystem& files, const std::string& exePath, CopyState state) {
    if (state == CopyState::Missing) return "nothing";
    if (state == CopyState::Foreign) return "an entry that is not ZelVanor's";
    const std::string found = "ZelVanor " + FullText(files.ZelVanorVersion(exePath).value_or(FileVersion{}));
    const std::string own = " (" + FullText(kOwnVersion) + ")";
    switch (state) {
        case CopyState::Damaged: return found + ", damaged";
        case CopyState::Older: return found + ", older than this build" + own;
        case CopyState::Newer: return found + ", newer than this build" + own;
        default: return found + ", this build's version, whole";
    }
}

bool IsSetAsideName(std::string_view name, std::string_view fileName) {
    for (unsigned number = 1; number <= kMostSetAside; ++number)
        if (EqualIgnoringAsciiCase(name, SetAsideName(fileName, number))) return true;
    return false;
}

bool ReplaceCopy(FileSystem& files, const std::string& exePath, bool mayAskRestart) {
    // The new file is written in full before the old one is touched, so a failed write leaves the
    // old copy in place.
    const std::string fresh = files.WriteOwnProgramBeside(exePath);
    return !fresh.empty() && ReplaceFileWith(files, fresh, exePath, mayAskRestart);
}

bool ReplaceFileWith(FileSystem& files, const std::string& fresh, const std::string& exePath, bool mayAskRestart) {
    // A read-only copy is replaced like any other, and the new one is read-only as the user had it.
    const bool readOnly = files.IsReadOnly(exePath);
    // From here until the fresh file takes the name, nothing stands at exePath; its read-only
    // state had to be read before.
    const std::string aside = SetAside(files, exePath, FolderOf(exePath));
    if (aside.empty()) {
        files.DeleteFileAt(fresh);
        return false;
    }
    if (!files.RenameEntry(fresh, exePath)) {
        Trace("the new copy cannot be named " + exePath);
        if (!files.RenameEntry(aside, exePath)) Trace("the old copy stays at " + aside);
        files.DeleteFileAt(fresh);
        return false;
    }
    if (readOnly) files.SetReadOnly(exePath, true);
    DeleteSetAside(files, aside, mayAskRestart);
    Trace("replaced: " + exePath);
    return true;
}

bool DeleteCopy(FileSystem& files, const std::string& exePath, const std::string& asideFolder, bool mayAskRestart) {
    if (DeleteOwnFile(files, exePath)) {
        Trace("deleted: " + exePath);
        return true;
    }
    // A program's running file can be renamed, not deleted: its path is freed now, the file later.
    std::string aside = asideFolder.empty() ? std::string() : SetAside(files, exePath, asideFolder);
    // In its own folder the renamed file keeps that folder from being removed until it is deleted.
    if (aside.empty()) aside = SetAside(files, exePath, FolderOf(exePath));
    if (aside.empty()) return false;
    Trace("set aside: " + aside);
    DeleteSetAside(files, aside, mayAskRestart);
    // True means the path is free, not that the file is gone.
    return true;
}

bool RunsAsTheCopy(FileSystem& files, const std::string& exePath) {
    return EqualIgnoringAsciiCase(files.OwnExecutablePath(), exePath);
}

bool IsFolder(FileSystem& files, const std::string& path) {
    return files.AnyEntryExists(path) && !files.FileExists(path);
}

void RemoveCopiesSetAside(FileSystem& files, const std::string& folder) {
    if (folder.empty()) return;
    for (const std::string& name : files.FileNamesIn(folder, std::string(kProgramFileName) + "."))
        if (IsSetAsideName(name)) {
            const std::string path = JoinedUnchanged(folder, name);
            // The name alone is not enough: a file without a ZelVanor version stays. A failed
            // deletion is left to a later call.
            if (files.ZelVanorVersion(path)) DeleteOwnFile(files, path);
        }
}

}  // namespace zv
