/*
 * Imitates the disk, the elevated run, the dialogs and the menu package in memory, so that shell
 * logic can run without touching the machine. Files are entries in a path-to-content map and
 * folders a set of paths; lookups scan them with both sides lowercased, while the stored spelling
 * is kept. Hooks run before the checks they are meant to upset. An elevated run or a confirmation
 * the test did not prepare for throws std::logic_error.
 */
#include "fakes.h"

#include <cctype>

#include "shell/elevated_step.h"
#include "shell/installed_copy.h"

namespace zv::test {
namespace {

std::string Lower(std::string text) {
    // std::tolower is undefined for most negative values, and a char above 127 may be negative,
    // hence the cast.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

bool FakeFileSystem::HasFile(const std::string& path) const {
    for (const auto& [p, _] : files)
        if (Lower(p) == Lower(path)) return true;
    return false;
}

bool FakeFileSystem::HasFolder(const std::string& path) const {
    for (const auto& p : folders)
        if (Lower(p) == Lower(path)) return true;
    return false;
}

bool FakeFileSystem::CopyOwnProgramTo(const std::string& to) {
    // Runs first so that a file it creates at the destination is seen by the check below, which
    // then refuses the copy.
    if (beforeCopy) beforeCopy();
    if (copyRefused || AnyEntryExists(to) || !HasFile(ownPath)) return false;
    files[to] = files[ownPath];
    return true;
}

std::string FakeFileSystem::WriteOwnProgramBeside(const std::string& target) {
    if (beforeCopy) beforeCopy();
    if (copyRefused || !HasFile(ownPath)) return {};
    // Counts up to the first free name: with zelvanor.exe.0.partial taken, the copy goes to
    // zelvanor.exe.1.partial.
    for (int attempt = 0;; ++attempt) {
        const std::string partial = target + "." + std::to_string(attempt) + ".partial";
        if (AnyEntryExists(partial)) continue;
        files[partial] = files[ownPath];
        return partial;
    }
}

bool FakeFileSystem::RenameEntry(const std::string& from, const std::string& to) {
    // An existing destination is never replaced; as case is ignored, a change of case alone is
    // refused too. The hook may be unset, so it is tested before being called.
    if (AnyEntryExists(to) || (renameRefused && renameRefused(from, to))) return false;
    for (auto entry = files.begin(); entry != files.end(); ++entry)
        if (Lower(entry->first) == Lower(from)) {
            // The content is copied out because erasing the entry destroys it before the new one
            // is written.
            const std::string content = entry->second, name = entry->first;
            // What the fake knows of the file goes with it.
            if (running.erase(name)) running.insert(to);
            if (readOnly.erase(name)) readOnly.insert(to);
            if (foreignFiles.erase(name)) foreignFiles.insert(to);
            if (notProgramCopies.erase(name)) notProgramCopies.insert(to);
            if (const auto version = versions.find(name); version != versions.end()) {
                versions[to] = version->second;
                versions.erase(name);
            }
            files.erase(entry);
            files[to] = content;
            return true;
        }
    for (auto entry = folders.begin(); entry != folders.end(); ++entry)
        if (Lower(*entry) == Lower(from)) {
            folders.erase(entry);
            folders.insert(to);
            return true;
        }
    return false;
}

bool FakeFileSystem::DeleteFileAt(const std::string& path) {
    // Such files can still be moved by RenameEntry, which carries these marks along, so a rename
    // does not make them deletable.
    if (running.count(path) || readOnly.count(path)) return false;
    for (auto entry = files.begin(); entry != files.end(); ++entry)
        if (Lower(entry->first) == Lower(path)) {
            files.erase(entry);
            return true;
        }
    return false;
}

bool FakeFileSystem::DeleteAtRestart(const std::string& path) {
    if (!HasFile(path) && !HasFolder(path)) return false;
    // Only noted: the entry stays in place although the answer is true.
    deletedAtRestart.push_back(path);
    return true;
}

bool FakeFileSystem::RemoveEmptyFolder(const std::string& path) {
    // The closing backslash keeps C:\windows2\a from counting as inside C:\windows.
    const std::string inside = Lower(path) + "\\";
    for (const auto& [p, _] : files)
        if (Lower(p).rfind(inside, 0) == 0) return false;
    for (const auto& p : folders)
        if (Lower(p).rfind(inside, 0) == 0) return false;
    for (auto entry = folders.begin(); entry != folders.end(); ++entry)
        if (Lower(*entry) == Lower(path)) {
            folders.erase(entry);
            return true;
        }
    return false;
}

std::vector<std::string> FakeFileSystem::FileNamesIn(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> names;
    const std::string start = Lower(folder + "\\" + prefix);
    // Keeps files directly in the folder: C:\windows has 10 characters, so names start at index
    // 11, and a backslash from there on means a deeper path.
    for (const auto& [p, _] : files)
        if (Lower(p).rfind(start, 0) == 0 && p.find('\\', folder.size() + 1) == std::string::npos)
            names.push_back(p.substr(folder.size() + 1));
    return names;
}

std::optional<FileVersion> FakeFileSystem::ZelVanorVersion(const std::string& path) {
    ++versionReads;
    if (!HasFile(path) || foreignFiles.count(path)) return std::nullopt;
    const auto known = versions.find(path);
    return known != versions.end() ? known->second : kOwnVersion;
}

bool FakeFileSystem::IsOwnProgramFile(const std::string& path) {
    ++identityQueries;
    if (!HasFile(path)) return false;
    if (Lower(path) == Lower(ownPath)) return true;
    for (const auto& alias : ownFileAliases)
        if (Lower(alias) == Lower(path)) return true;
    return false;
}

// As Windows does: a path in the "\\?\" form is taken as it is; any other loses the dots and blanks
// that end its name, and one of 248 characters or more is refused.
bool FakeFileSystem::CreateOneDirectory(const std::string& given) {
    // Recorded before anything can fail, in the form the caller used, prefix and trailing dots
    // included.
    createCalls.push_back(given);
    if (beforeCreate) beforeCreate(given);
    std::string path = given;
    if (path.rfind("\\\\?\\UNC\\", 0) == 0)
        path = "\\\\" + path.substr(8);
    else if (path.rfind("\\\\?\\", 0) == 0)
        path = path.substr(4);
    else if (path.size() >= 248)
        return false;
    else
        while (!path.empty() && (path.back() == '.' || path.back() == ' ')) path.pop_back();
    const std::string name = path.substr(path.rfind('\\') + 1);
    const std::string parent = path.substr(0, path.rfind('\\'));
    // The parent need not be listed in folders; it stops the creation only if it is in
    // absentFolders or is a file.
    if (refusedNames.count(name) || AnyEntryExists(path) || absentFolders.count(parent) || HasFile(parent))
        return false;
    folders.insert(path);
    return true;
}

std::uint64_t FakeFileSystem::FileSize(const std::string& path) {
    for (const auto& [p, content] : files)
        if (Lower(p) == Lower(path)) return content.size();
    return 0;
}

ElevatedRun FakeElevation::RunElevatedCopy(const std::string& argument) {
    if (rights != TokenRights::Elevatable) throw std::logic_error("a run that cannot be elevated asked for it");
    const std::optional<ElevatedStep> step = ElevatedStepOf({argument});
    if (!step) throw std::logic_error("not an elevated step's argument: " + argument);
    // Noted before the outcome is known, so declined steps are listed too. Scripted outcomes are
    // used up first; only when none is left does the child run the step.
    handedOver.push_back(step->step);
    if (!scripted.empty()) {
        const StepOutcome outcome = scripted.front();
        scripted.pop_front();
        if (outcome == StepOutcome::Declined) return {ElevatedRun::Status::Declined};
        if (outcome == StepOutcome::Impossible) return {ElevatedRun::Status::NotStarted};
        return {ElevatedRun::Status::Ended, ExitCodeFor(outcome)};
    }
    if (!child) throw std::logic_error("no elevated copy to run the step");
    return {ElevatedRun::Status::Ended, child->RunElevatedStep(step)};
}

Answer ScriptedDialogs::Show(MessageKind kind, const std::string& text, bool yesElevates) {
    shown.push_back({kind, text, yesElevates});
    // Other kinds take nothing from answers, so a test queues replies for confirmations alone.
    if (kind != MessageKind::Confirmation) return Answer::Ok;
    if (answers.empty()) throw std::logic_error("unexpected confirmation: " + text);
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::string FakeMenuPackage::WriteBeside(MenuFile file, const std::string& target) {
    if (writeRefused) return {};
    // A taken name gains another 1 at its end: x.new, x.new1, x.new11.
    std::string fresh = target + ".new";
    while (files_.AnyEntryExists(fresh)) fresh += "1";
    files_.files[fresh] = content.at(file);
    return fresh;
}

bool FakeMenuPackage::IsCarried(MenuFile file, const std::string& path) {
    // Compares contents, not marks such as foreignFiles; an absent file gives false.
    for (const auto& [name, bytes] : files_.files)
        if (Lower(name) == Lower(path)) return bytes == content.at(file);
    return false;
}

}  // namespace zv::test
