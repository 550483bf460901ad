// The steps themselves, on one installation: the user's own or the machine's. The machine's run in
// an elevated process: the program's own when it is elevated, otherwise the elevated copy it
// starts. They show nothing and touch nothing of the user's but the user's installation itself: an
// elevated copy may run as another account than the user's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ports.h"
#include "shell/elevated_step.h"
#include "shell/installation.h"
#include "shell/installed_copy.h"
#include "shell/menu_package.h"
#include "shell/registration_store.h"

namespace zv {

// How long a step waits for another run's step on the same installation, at most.
inline constexpr std::uint32_t kStepLockWaitMilliseconds = 60000;

// The lock of one installation, held for the scope of one run's step.
class HeldStep {
public:
    HeldStep(StepLock* lock, bool perUser);
    ~HeldStep() {
        if (lock_) lock_->Unlock();
    }
    HeldStep(const HeldStep&) = delete;
    HeldStep& operator=(const HeldStep&) = delete;

private:
    StepLock* lock_;  // null when not held
};

class InstallationSteps {
public:
    // menu: Windows 11's menu beside either installation, where the build carries it. lock: one
    // step at a time on an installation, across processes.
    InstallationSteps(RegistrationStore& store, FileSystem& files, InstallationPolicy& policy,
                      MenuSteps* menu = nullptr, StepLock* lock = nullptr);

    // Held around everything a run does to the installation (what it finds, what it changes):
    // another run's step on it waits. The elevated copy holds it for its own step.
    HeldStep Hold(const Installation& installation) {
        return HeldStep(lock_, installation.scope == InstallScope::User);
    }

    StepOutcome Run(InstallationStep step, const Installation& installation);

    // Whether the installation is complete as a start-up would find it: its copy there (the menu
    // would start nothing otherwise) and every key of it exactly as the program writes it, its Apps
    // entry naming the version of the copy in place.
    bool IsComplete(Installation installation);

    // What the installation's copy is, compared with this build.
    CopyState FindCopy(const Installation& installation);
    std::string DescribeCopy(const Installation& installation, CopyState state) {
        return zv::DescribeCopy(files_, installation.exePath, state);
    }
    // A silent removal's last part: the installation's copy deleted where it is ZelVanor's (a file
    // of another program stays), and the user's folder where nothing else is in it. A copy that is
    // this very run's program is renamed out of the way (the user's into the temporary folder, so
    // that their folder can go) and deleted as soon as Windows lets it.
    StepOutcome DeleteCopyOf(const Installation& installation);

    // The elevated copy's whole run: the step its command line named, on the machine's
    // installation, or nothing at all; its exit code. It never asks for elevation itself: it acts
    // on whatever token it was given.
    std::uint32_t RunElevatedStep(const std::optional<ElevatedStep>& step);

    // Windows' answer to what the steps asked of it for Windows 11's menu, in the trace; a run
    // calls it before it ends.
    void SettleMenu() {
        if (menu_) menu_->Settle();
    }

private:
    // The copy, then the verbs and the Apps entry. The menu never points at anything but a whole
    // copy of the program; an installation already complete is left as it is.
    StepOutcome Install(Installation installation);
    StepOutcome Remove(const Installation& installation);
    // The user's folder for the copy, made where it is missing. A folder that another run made a
    // moment before is as good.
    bool MakeFolder(const Installation& installation);
    // The version of the copy in place as its Apps entry says it: this build's when the copy is the
    // running program (as the explorer starts it: nothing to read), else its version record's;
    // empty when it has none.
    std::string VersionOfCopy(const Installation& installation);
    StepOutcome InstallMenu(const Installation& installation, bool menu);
    // A file in folder is the program's own: a copy, a menu file, or one it set aside.
    bool HoldsOwnFiles(const std::string& folder);

    RegistrationStore& store_;
    FileSystem& files_;
    InstallationPolicy& policy_;
    MenuSteps* menu_;
    StepLock* lock_;
};

}  // namespace zv
