#include "app/run_mode.h"

#include "platform/ascii.h"

namespace zv {
namespace {

// The deployment switches are taken in any case, as Windows' own programs take theirs; "-u" only
// exactly so, as the program has always taken it ("-U" is a folder's name).
bool IsSwitch(const std::string& argument, std::string_view name) { return EqualIgnoringAsciiCase(argument, name); }
constexpr std::string_view kRemovalSwitch = "-u";

}  // namespace

RunMode DecideRun(const std::vector<std::string>& arguments) {
    RunMode mode;
    if (IsElevatedStepRun(arguments)) {
        mode.kind = RunKind::ElevatedStep;
        mode.elevatedStep = ElevatedStepOf(arguments);
        return mode;
    }
    if (arguments.empty()) return mode;
    const std::string& first = arguments.front();
    const bool install = IsSwitch(first, "/install");
    if (first == kRemovalSwitch) {
        mode.kind = RunKind::Removal;
    } else if (IsSwitch(first, "/?") || IsSwitch(first, "/help")) {
        mode.kind = RunKind::Help;
    } else if (install || IsSwitch(first, "/uninstall")) {
        // The switch, then "/user", then "/log FILE", each optional, in that order.
        std::size_t next = 1;
        if (next < arguments.size() && IsSwitch(arguments[next], "/user")) {
            mode.scope = InstallScope::User;
            ++next;
        }
        if (next + 1 < arguments.size() && IsSwitch(arguments[next], "/log") && !arguments[next + 1].empty()) {
            mode.logFile = arguments[next + 1];
            next += 2;
        }
        mode.kind = next != arguments.size() ? RunKind::BadSwitch
                                             : (install ? RunKind::SilentInstall : RunKind::SilentUninstall);
    } else if (first.starts_with('/')) {
        // The explorer's command names a folder by its whole path ("C:\...", "\\serveur\..."); a
        // first argument that begins with "/" is a switch another installer's tools guess (/S,
        // /quiet): refused at once, where a window would wait for the user.
        mode.kind = RunKind::BadSwitch;
    } else {
        mode.clickedFolder = first;
    }
    return mode;
}

}  // namespace zv
