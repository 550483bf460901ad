#include "naming/folder_path.h"

#include <vector>

namespace zv {
namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

std::vector<std::string_view> Parts(std::string_view path) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find('\\', start), path.size());
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The root ("C:\" or "\\serveur\partage") and the names below it, "." and ".." resolved; ".." stops
// at the root.
std::string Resolved(const std::string& root, std::string_view below) {
    std::vector<std::string_view> names;
    for (std::string_view part : Parts(below)) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!names.empty()) names.pop_back();
            continue;
        }
        names.push_back(part);
    }
    std::string path = root;
    for (std::string_view name : names) {
        if (path.back() != '\\') path += '\\';
        path += name;
    }
    return path;
}

// The root of an absolute path and what follows it; an empty root for anything else.
struct Rooted {
    std::string root;
    std::string_view below;
};

Rooted Split(std::string_view path) {
    if (path.size() >= 3 && IsLetter(path[0]) && path[1] == ':' && path[2] == '\\')
        return {std::string(path.substr(0, 3)), path.substr(3)};
    if (StartsWith(path, "\\\\")) {
        const std::vector<std::string_view> parts = Parts(path.substr(2));
        if (parts.size() < 2 || parts[0].empty() || parts[1].empty()) return {};
        const std::string root = "\\\\" + std::string(parts[0]) + "\\" + std::string(parts[1]);
        return {root, path.substr(std::min(path.size(), root.size() + 1))};
    }
    return {};
}

bool IsSystemForm(std::string_view path) { return StartsWith(path, "\\\\?\\") || StartsWith(path, "\\\\.\\"); }
bool IsUnc(std::string_view path) { return path.size() >= 8 && path.substr(4, 4) == "UNC\\"; }

}  // namespace

std::string FolderFromArgument(std::string_view argument, std::string_view workingDirectory) {
    std::string text(argument);
    for (char& c : text)
        if (c == '/') c = '\\';
    // The system's own forms ("\\?\" and the device form "\\.\") before a drive or a share are
    // that drive's or share's path. Any other such path (a device, a volume by its name) names no
    // folder the program makes anything in: it is shown as given, less the command's "%V." dot,
    // never read as relative.
    const bool systemForm = IsSystemForm(text);
    if (systemForm) text = text.substr(0, 2) == "\\\\" && IsUnc(text) ? "\\\\" + text.substr(8) : text.substr(4);

    Rooted rooted = Split(text);
    if (systemForm && rooted.root.empty()) {
        std::string shown(argument);
        if (shown.back() == '.') shown.pop_back();
        return shown;
    }
    if (!rooted.root.empty()) {
        std::string_view below = rooted.below;
        if (!below.empty() && below.back() == '.')
            below.remove_suffix(1);  // the command's "%V."
        else if (below.empty() && !text.empty() && text.back() == '.')
            rooted.root.pop_back();  // "\\s\p."
        return Resolved(rooted.root, below);
    }

    // Relative, as typed at a prompt: against the working directory (or, for "\x" and "C:x", its
    // drive or that drive's root).
    const Rooted working = Split(workingDirectory);
    if (working.root.empty()) return text;
    if (StartsWith(text, "\\")) return Resolved(working.root, text);
    if (text.size() >= 2 && IsLetter(text[0]) && text[1] == ':') {
        const bool sameDrive = (working.root[0] | 0x20) == (text[0] | 0x20) && working.root[1] == ':';
        if (!sameDrive) return Resolved(text.substr(0, 2) + "\\", text.substr(2));
        text = text.substr(2);
    }
    return Resolved(working.root, std::string(working.below) + "\\" + text);
}

std::string SystemPath(std::string_view ordinaryPath) {
    const std::string path(ordinaryPath);
    if (IsSystemForm(path)) {
        const std::string rest = IsUnc(path) ? "\\\\" + path.substr(8) : path.substr(4);
        return Split(rest).root.empty() ? std::string() : SystemPath(rest);
    }
    if (StartsWith(path, "\\\\")) return "\\\\?\\UNC\\" + path.substr(2);
    if (path.size() >= 3 && IsLetter(path[0]) && path[1] == ':' && path[2] == '\\') return "\\\\?\\" + path;
    return path;
}

}  // namespace zv
