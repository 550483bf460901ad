#include "fakes.h"

#include <cctype>

namespace zv::test {
namespace {

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::string FakeFileSystem::InWorkingDirectory(const std::string& name) const {
    return workingDirectory.back() == '\\' ? workingDirectory + name : workingDirectory + "\\" + name;
}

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

bool FakeFileSystem::CreateOneDirectory(const std::string& relativeName) {
    createCalls.push_back(relativeName);
    const std::string path = InWorkingDirectory(relativeName);
    if (refusedNames.count(relativeName) || AnyEntryExists(path)) return false;
    folders.insert(path);
    return true;
}

Answer ScriptedDialogs::Show(MessageKind kind, const std::string& text) {
    shown.push_back({kind, text});
    if (kind != MessageKind::Confirmation) return Answer::Ok;
    if (answers.empty()) throw std::logic_error("unexpected confirmation: " + text);
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

}  // namespace zv::test
