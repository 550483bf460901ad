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
    } else if (!install && !IsSwitch(first, "/uninstall")) {
        // The explorer's command names a folder by its whole path ("C:\...", "\\serveur\..."); a
        // first argument that begins with "/" is a switch another installer's tools guess (/S,
        // /quiet): refused at once, where a window would wait for the user.
        if (first.starts_with('/'))
            mode.kind = RunKind::BadSwitch;
        else
            mode.clickedFolder = first;
    } else if (arguments.size() == 1 || (arguments.size() == 2 && IsSwitch(arguments[1], "/user"))) {
        mode.kind = install ? RunKind::SilentInstall : RunKind::SilentUninstall;
        mode.scope = arguments.size() == 1 ? InstallScope::Machine : InstallScope::User;
    } else {
        mode.kind = RunKind::BadSwitch;
    }
    return mode;
}

}  // namespace zv
