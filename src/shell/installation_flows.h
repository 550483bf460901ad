// Installing, completing and removing the right-click entries, with the messages the user sees.
// The machine-wide part of each runs in this process when it is elevated, otherwise in an elevated
// copy of the program (Windows asks the user first); the messages are the same either way.
#pragma once

#include <functional>
#include <string>

#include "platform/ports.h"
#include "shell/machine_steps.h"
#include "shell/registration_store.h"

namespace zv {

struct InstallationCheck {
    std::string installedExePath;
    bool withYear = false;
    bool registered = false;
};

class InstallationFlows {
public:
    InstallationFlows(RegistrationStore& store, MachineSteps& steps, Elevation& elevation, FileSystem& files,
                      Dialogs& dialogs, Lifecycle& lifecycle);

    // Returns only when no installation was made; an installation that ran always ends the
    // program at once. Declined at Windows' prompt, the run goes on as after "&Non".
    InstallationCheck CheckInstallation();
    // Makes the copy when nothing is there, writes the verbs, tells the outcome and requests the
    // end. Declined at Windows' prompt: nothing written, nothing shown, the button stays.
    void CompleteRegistration(const std::function<void()>& hideButton);
    void CommandLineRemoval();
    // Returns true when the removal went ahead and the end was requested.
    bool AboutWindowRemoval();

    // The buttons that start a machine-wide step show Windows' shield when it will ask.
    bool AsksForElevation();

private:
    StepOutcome RunMachineStep(MachineStep step);
    // The removal's machine-wide step and the user's own key; false when Windows' prompt was
    // declined. A removal that fails shows its message and ends the program at once.
    bool Remove();

    RegistrationStore& store_;
    MachineSteps& steps_;
    Elevation& elevation_;
    FileSystem& files_;
    Dialogs& dialogs_;
    Lifecycle& lifecycle_;
};

}  // namespace zv
