// What the Windows 11 menu's handler starts, worked out exactly as the classic verb's command
// (CommandValueFor) with the clicked folder in place of %V, and the working folder the explorer
// gives that command. Header-only and free of the C++ library: the handler links none of it, and
// the tests build the same templates with char.
#pragma once

#include <cstddef>

namespace zv::menu {

// The user's menu folder is this folder inside the user's ZelVanor folder, the copy's; any other
// menu folder is the machine's, under Program Files, whose copy is the Windows folder's.
inline constexpr char kUserMenuFolderName[] = "Menu";

// Appends text at out[length], within capacity (the terminating zero included); false when it
// does not fit.
template <class Char>
bool Append(Char* out, std::size_t capacity, std::size_t& length, const Char* text) {
    for (; *text; ++text) {
        if (length + 1 >= capacity) return false;
        out[length++] = *text;
    }
    out[length] = 0;
    return true;
}

// "\"<copy>\" \"<folder>.\"": the dot keeps a drive root's "C:\" from escaping the closing quote.
// Its length, or 0 when it does not fit.
template <class Char>
std::size_t ComposeCommandLine(const Char* copyPath, const Char* folder, Char* out, std::size_t capacity) {
    static constexpr Char quote[] = {'"', 0};
    static constexpr Char between[] = {'"', ' ', '"', 0};
    static constexpr Char end[] = {'.', '"', 0};
    std::size_t length = 0;
    if (capacity == 0) return 0;
    out[0] = 0;
    const bool fits = Append(out, capacity, length, quote) && Append(out, capacity, length, copyPath) &&
                      Append(out, capacity, length, between) && Append(out, capacity, length, folder) &&
                      Append(out, capacity, length, end);
    return fits ? length : 0;
}

// The explorer starts a folder's or a drive's verb in the folder that holds it (a root in
// itself), and the background's in the open folder. Its length, or 0 when it does not fit.
template <class Char>
std::size_t WorkingFolderFor(const Char* folder, bool background, Char* out, std::size_t capacity) {
    std::size_t length = 0;
    if (capacity == 0 || !Append(out, capacity, length, folder)) return 0;
    if (background) return length;
    std::size_t lastSeparator = length;
    for (std::size_t i = 0; i < length; ++i)
        if (out[i] == '\\') lastSeparator = i;
    if (lastSeparator == length || lastSeparator + 1 == length) return length;  // a root: "C:\"
    // "C:\a" is held by "C:\", which keeps its separator; "\\server\share" is a root of its own.
    std::size_t separators = 0;
    for (std::size_t i = 0; i < lastSeparator; ++i)
        if (out[i] == '\\') ++separators;
    const bool unc = length > 1 && out[0] == '\\' && out[1] == '\\';
    if (unc && separators < 3) return length;
    const std::size_t keep = separators == 0 ? lastSeparator + 1 : lastSeparator;
    out[keep] = 0;
    return keep;
}

template <class Char>
bool IsUserMenuFolderName(const Char* name) {
    const auto upper = [](int c) { return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c; };
    std::size_t i = 0;
    for (; kUserMenuFolderName[i]; ++i)
        if (upper(name[i]) != upper(kUserMenuFolderName[i])) return false;
    return name[i] == 0;
}

// The copy the handler loaded from menuFolder starts, the one its installation's classic verb
// starts: the user's beside the user's menu folder, the machine's in windowsFolder. Its length, or
// 0 when it does not fit.
template <class Char>
std::size_t CopyForMenuFolder(const Char* menuFolder, const Char* windowsFolder, Char* out, std::size_t capacity) {
    static constexpr Char copyName[] = {'\\', 'z', 'e', 'l', 'v', 'a', 'n', 'o', 'r', '.', 'e', 'x', 'e', 0};
    std::size_t lastSeparator = 0;
    bool separated = false;
    for (std::size_t i = 0; menuFolder[i]; ++i)
        if (menuFolder[i] == '\\') lastSeparator = i, separated = true;
    const bool user = separated && IsUserMenuFolderName(menuFolder + lastSeparator + 1);
    std::size_t length = 0;
    if (capacity == 0 || !Append(out, capacity, length, user ? menuFolder : windowsFolder)) return 0;
    if (user) out[length = lastSeparator] = 0;
    return Append(out, capacity, length, copyName) ? length : 0;
}

}  // namespace zv::menu
