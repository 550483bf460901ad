#include "fakes.h"

#include <cctype>

#include "naming/current_folder.h"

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
    if (copyRefused || AnyEntryExists(to) || !HasFile(from)) return false;
    files[to] = files[from];
    return true;
}

bool FakeFileSystem::CreateOneDirectory(const std::string& path) {
    createCalls.push_back(path);
    const std::string name = path.substr(path.rfind('\\') + 1);
    if (refusedNames.count(name) || AnyEntryExists(path)) return false;
    folders.insert(path);
    return true;
}

std::string FakeFileSystem::ExistingFolder(const std::string& text) {
    std::string path = text;
    if (!path.empty() && path.back() == '.') path.pop_back();
    path = WithoutTrailingSeparator(path);
    return HasFolder(path) ? path : std::string();
}

std::uint64_t FakeFileSystem::FileSize(const std::string& path) {
    for (const auto& [p, content] : files)
        if (Lower(p) == Lower(path)) return content.size();
    return 0;
}

StepOutcome FakeElevation::RunElevated(MachineStep step) {
    if (elevated) throw std::logic_error("an elevated run asked for elevation");
    handedOver.push_back(step);
    if (!scripted.empty()) {
        const StepOutcome outcome = scripted.front();
        scripted.pop_front();
        return outcome;
    }
    if (!child) throw std::logic_error("no elevated copy to run the step");
    return child->Run(step);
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
