// Installing, completing and removing the right-click entries, with the messages the user sees.
#pragma once

#include <functional>
#include <string>

#include "platform/ports.h"
#include "shell/registration_store.h"

namespace zv {

struct InstallationCheck {
    std::string installedExePath;
    bool withYear = false;
    bool registered = false;
};

class InstallationFlows {
public:
    InstallationFlows(RegistrationStore& store, FileSystem& files, Dialogs& dialogs, Lifecycle& lifecycle);

    // Returns only when no installation was attempted; an attempt always ends the program at once.
    InstallationCheck CheckInstallation();
    // Makes the copy when no file is there, writes the verbs, tells the outcome and requests the end.
    void CompleteRegistration(const std::string& installedExePath, const std::function<void()>& hideButton);
    void CommandLineRemoval();
    // Returns true when the removal went ahead and the end was requested.
    bool AboutWindowRemoval();

    static std::string InstalledExePathFor(const std::string& windowsDirectory);

private:
    // Removes the verbs; when one stays, its message and the end at once.
    void RemoveVerbs();
    // The menu never points at a missing program: true when a file is at the installed path,
    // copied there now if nothing was (never replacing anything).
    bool EnsureInstalledCopy(const std::string& installedExePath);

    RegistrationStore& store_;
    FileSystem& files_;
    Dialogs& dialogs_;
    Lifecycle& lifecycle_;
};

}  // namespace zv
