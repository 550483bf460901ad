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
    if (IsElevatedStepRun(arguments)) return {.kind = RunKind::ElevatedStep, .elevatedStep = ElevatedStepOf(arguments)};
    if (arguments.empty()) return {RunKind::MainWindow};
    const std::string& first = arguments.front();
    if (first == kRemovalSwitch) return {RunKind::Removal};
    const bool install = IsSwitch(first, "/install");
    if (!install && !IsSwitch(first, "/uninstall")) return {.kind = RunKind::MainWindow, .clickedFolder = first};
    const RunKind kind = install ? RunKind::SilentInstall : RunKind::SilentUninstall;
    if (arguments.size() == 1) return {kind, InstallScope::Machine};
    if (arguments.size() == 2 && IsSwitch(arguments[1], "/user")) return {kind, InstallScope::User};
    return {RunKind::BadSwitch};
}

}  // namespace zv
