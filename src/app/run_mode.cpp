#include "app/run_mode.h"

#include "naming/command_line.h"
#include "platform/ascii.h"
#include "platform/elevated_step.h"

namespace zv {
namespace {

// A switch is one in any case, as Windows' own programs take theirs.
bool IsSwitch(const std::string& argument, std::string_view name) { return EqualIgnoringAsciiCase(argument, name); }

}  // namespace

RunMode DecideRun(const std::vector<std::string>& arguments) {
    if (IsElevatedStepRun(arguments)) return {RunKind::ElevatedStep};
    if (IsRemovalMode(arguments)) return {RunKind::Removal};
    if (arguments.empty()) return {RunKind::MainWindow};
    const bool install = IsSwitch(arguments.front(), "/install");
    if (!install && !IsSwitch(arguments.front(), "/uninstall")) return {RunKind::MainWindow};
    const RunKind kind = install ? RunKind::SilentInstall : RunKind::SilentUninstall;
    if (arguments.size() == 1) return {kind, InstallScope::Machine};
    if (arguments.size() == 2 && IsSwitch(arguments[1], "/user")) return {kind, InstallScope::User};
    return {RunKind::BadSwitch};
}

}  // namespace zv
