// Installing, completing and removing the right-click entries, with the messages the user sees.
// Each step acts on the installation the policy names, in this process or in an elevated copy of
// the program (Windows asks the user first), as the policy says; the messages are the same either
// way. The flows return how they ended; the program's entry ends the run.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ports.h"
#include "shell/installation.h"
#include "shell/installation_steps.h"
#include "shell/registration_store.h"

namespace zv {

struct InstallationCheck {
    // An installation was attempted and its message shown: the run ends at once, with no window.
    bool installationRan = false;
    // The year choice to start with: a policy's when it is locked, else the user's own, else a
    // policy's start value. Locked: the user may not change it, and OK neither reads nor writes
    // the user's own. YearPolicy: the policy's start value, if any, which OK keeps the user's
    // choice against.
    bool withYear = false;
    bool yearLocked = false;
    std::optional<bool> yearPolicy = std::nullopt;
    bool withHour = false;
    // One installation, the user's or the machine's, is complete.
    bool registered = false;
    // The completion may install: never for the user alone where a policy forbids it.
    bool mayComplete = true;
};

// Failed: "Désinstallation impossible..." was shown; the run ends at once.
// HandedOver: the installation is Windows Installer's, whose removal now asks and removes.
// NotTheUsers: a run that may remove only the user's own installation found none, only the
// machine's; it said so, and removed nothing.
enum class RemovalResult { Removed, Cancelled, Failed, HandedOver, NotTheUsers };

class InstallationFlows {
public:
    InstallationFlows(RegistrationStore& store, InstallationSteps& steps, InstallationPolicy& policy,
                      Elevation& elevation, FileSystem& files, Dialogs& dialogs, Lifecycle& lifecycle);

    // Without a copy anywhere, asks and installs. Declined at Windows' prompt, the run goes on as
    // after "&Non".
    InstallationCheck CheckInstallation();
    // Makes the copy when nothing is there, writes the verbs, tells the outcome and requests the
    // end. Declined at Windows' prompt: nothing written, nothing shown, the button stays.
    void CompleteRegistration(const std::function<void()>& hideButton);
    // The question, the removal or not, its closing message; the run ends after it either way.
    RemovalResult CommandLineRemoval();
    // Removed: the end was requested. Cancelled: the about window stays.
    RemovalResult AboutWindowRemoval();

    // The buttons that start a step show Windows' shield when it will ask: the completion's and
    // the removal's.
    bool AsksForElevation();
    bool RemovalAsksForElevation();

private:
    StepOutcome RunStep(InstallationStep step, const Installation& target);
    // The user's own installation, where IT allows only the machine's.
    bool ForbiddenByPolicy(const Installation& target) const {
        return target.scope == InstallScope::User && policies_.perUserInstallationDisabled;
    }
    // The removal's step and the user's own key; Cancelled when Windows' prompt was declined.
    // A removal that fails shows its message.
    RemovalResult Remove(const Installation& target);
    // The removal question, then the removal on "&Oui" alone.
    RemovalResult AskAndRemove(const Installation& target);

    RegistrationStore& store_;
    InstallationSteps& steps_;
    InstallationPolicy& policy_;
    Elevation& elevation_;
    FileSystem& files_;
    Dialogs& dialogs_;
    Lifecycle& lifecycle_;
    Policies policies_;  // read once, by the installation check
};

}  // namespace zv
