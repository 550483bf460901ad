/*
 * Splits the line in one pass. One index first steps over the program's name; each turn of the
 * outer loop then skips blanks and collects one argument, until the line is used up.
 */
#include "naming/command_line.h"

namespace zv {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<std::string> ArgumentsOf(std::string_view line) {
    std::size_t i = 0;
    // The program's name: quotes group it, backslashes are plain.
    if (i < line.size() && line[i] == '"') {
        const std::size_t close = line.find('"', 1);
        // A name whose closing quote is missing takes the whole line, which leaves no arguments.
        i = close == std::string_view::npos ? line.size() : close + 1;
    }
    while (i < line.size() && !IsBlank(line[i])) ++i;

    std::vector<std::string> arguments;
    for (;;) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i >= line.size()) return arguments;
        std::string argument;
        bool quoted = false;
        while (i < line.size() && (quoted || !IsBlank(line[i]))) {
            std::size_t backslashes = 0;
            while (i < line.size() && line[i] == '\\') {
                ++backslashes;
                ++i;
            }
            if (i < line.size() && line[i] == '"') {
                // Each pair gives one backslash, and an odd one left over makes the quote plain
                // text: three backslashes and a quote give \".
                argument.append(backslashes / 2, '\\');
                if (backslashes % 2) {
                    argument += '"';
                } else if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                    argument += '"';  // "" inside quotes is one quote
                    ++i;
                } else {
                    quoted = !quoted;
                }
                ++i;
            } else {
                // With no quote after them all are kept, so C:\a\b stays whole.
                argument.append(backslashes, '\\');
                if (i < line.size() && (quoted || !IsBlank(line[i]))) argument += line[i++];
            }
        }
        // Pushed even when empty: "" is an argument too.
        arguments.push_back(std::move(argument));
    }
}

}  // namespace zv
