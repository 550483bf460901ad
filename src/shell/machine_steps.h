// The machine-wide steps themselves, run by an elevated process: the program's own when it is
// elevated, otherwise the elevated copy it starts. They show nothing and touch nothing of the
// user's: an elevated copy may run as another account than the user's.
#pragma once

#include "platform/ports.h"
#include "shell/registration_store.h"

namespace zv {

class MachineSteps {
public:
    MachineSteps(RegistrationStore& store, FileSystem& files);

    StepOutcome Run(MachineStep step);

    static std::string InstalledExePathFor(const std::string& windowsDirectory);

private:
    // The copy into the Windows directory, then the verbs and the Apps entry. The menu never
    // points at anything but a whole copy of the program.
    StepOutcome Install();
    StepOutcome Remove();

    RegistrationStore& store_;
    FileSystem& files_;
};

}  // namespace zv
