// Which run this is, decided once from the command line before any window exists.
#pragma once

#include <string>
#include <vector>

#include "shell/registration_store.h"

namespace zv {

enum class RunKind {
    ElevatedStep,     // the elevated copy's one step, for a run that asked Windows' prompt
    SilentInstall,    // "/install" for deployment: no window, an exit code
    SilentUninstall,  // "/uninstall"
    BadSwitch,        // either switch followed by anything but "/user"
    Removal,          // "-u": the removal question
    MainWindow,       // the main window, for the folder the arguments name
};

struct RunMode {
    RunKind kind = RunKind::MainWindow;
    InstallScope scope = InstallScope::Machine;  // of a silent run
};

// arguments: those after the program's name.
RunMode DecideRun(const std::vector<std::string>& arguments);

}  // namespace zv
