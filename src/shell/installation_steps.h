// The steps themselves, for the user's own installation or for the machine's. The machine's run in
// an elevated process: the program's own when it is elevated, otherwise the elevated copy it
// starts. They show nothing and touch nothing of the user's but the user's installation itself: an
// elevated copy may run as another account than the user's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ports.h"
#include "shell/registration_store.h"

namespace zv {

class InstallationSteps {
public:
    InstallationSteps(RegistrationStore& store, FileSystem& files);

    StepOutcome Run(InstallationStep step, InstallScope scope);

    // Where each installation lives on this machine, for this user. The user's is empty where the
    // system cannot say where their programs go.
    Installation Place(InstallScope scope);

    static std::string InstalledExePathFor(const std::string& folder);

    // The elevated copy's whole run: the machine's step its command line names, or nothing at all;
    // its exit code. It never asks for elevation itself: it acts on whatever token it was given.
    std::uint32_t RunElevatedStep(const std::vector<std::string>& arguments);

private:
    // The copy, then the verbs and the Apps entry. The menu never points at anything but a whole
    // copy of the program; an installation already complete is left as it is.
    StepOutcome Install(InstallScope scope);
    StepOutcome Remove(InstallScope scope);
    // The user's folder for the copy, made where it is missing.
    bool MakeFolder(const Installation& installation);

    RegistrationStore& store_;
    FileSystem& files_;
    std::optional<Installation> user_;
};

}  // namespace zv
