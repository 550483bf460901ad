// Which run this is, decided once from the command line before any window exists: every switch
// the program knows is read here, and nothing else reads the command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell/elevated_step.h"
#include "shell/installation.h"

namespace zv {

enum class RunKind {
    ElevatedStep,     // the elevated copy's one step, for a run that asked Windows' prompt
    SilentInstall,    // "/install" for deployment: no window, an exit code
    SilentUninstall,  // "/uninstall"
    BadSwitch,        // an unknown switch, either switch followed by anything else, or "/log" without a file
    Help,             // "/?" or "/help": the switches, their scopes and exit codes
    Removal,          // "-u": the removal question
    MainWindow,       // the main window, for the folder the arguments name
};

struct RunMode {
    RunKind kind = RunKind::MainWindow;
    InstallScope scope = InstallScope::Machine;  // of a silent run
    // Of a silent run: the file its steps are appended to ("/log FILE"); nothing without one.
    std::optional<std::string> logFile;
    // Of an elevated copy's run: the step its one argument names; nothing when it names none, and
    // the run then does nothing at all.
    std::optional<ElevatedStep> elevatedStep;
    // Of the main window's run: the clicked folder, as the explorer's command passes it.
    std::optional<std::string> clickedFolder;
};

// arguments: those after the program's name.
RunMode DecideRun(const std::vector<std::string>& arguments);

}  // namespace zv
