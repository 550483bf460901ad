#include "fakes.h"

#include <cctype>


namespace zv::test {
namespace {

std::string Lower(std::string text) {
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

bool FakeFileSystem::CopyWithoutOverwrite(const std::string& from, const std::string& to) {
    if (beforeCopy) beforeCopy();
    if (copyRefused || AnyEntryExists(to) || !HasFile(from)) return false;
    files[to] = files[from];
    return true;
}

// As Windows does: a path in the "\\?\" form is taken as it is; any other loses the dots and blanks
// that end its name, and one of 248 characters or more is refused.
bool FakeFileSystem::CreateOneDirectory(const std::string& given) {
    createCalls.push_back(given);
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
    if (refusedNames.count(name) || AnyEntryExists(path) || absentFolders.count(parent) || HasFile(parent)) return false;
    folders.insert(path);
    return true;
}

std::uint64_t FakeFileSystem::FileSize(const std::string& path) {
    for (const auto& [p, content] : files)
        if (Lower(p) == Lower(path)) return content.size();
    return 0;
}

StepOutcome FakeElevation::RunElevated(InstallationStep step) {
    if (rights != TokenRights::Elevatable) throw std::logic_error("a run that cannot be elevated asked for it");
    handedOver.push_back(step);
    if (!scripted.empty()) {
        const StepOutcome outcome = scripted.front();
        scripted.pop_front();
        return outcome;
    }
    if (!child) throw std::logic_error("no elevated copy to run the step");
    return child->Run(step, InstallScope::Machine);
}

Answer ScriptedDialogs::Show(MessageKind kind, const std::string& text, bool yesElevates) {
    shown.push_back({kind, text, yesElevates});
    if (kind != MessageKind::Confirmation) return Answer::Ok;
    if (answers.empty()) throw std::logic_error("unexpected confirmation: " + text);
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

}  // namespace zv::test
