#include "shell/installation_flows.h"

#include "shell/messages.h"
#include "shell/registry.h"

namespace zv {

InstallationFlows::InstallationFlows(RegistrationStore& store, FileSystem& files, Dialogs& dialogs,
                                     Lifecycle& lifecycle)
    : store_(store), files_(files), dialogs_(dialogs), lifecycle_(lifecycle) {}

std::string InstallationFlows::InstalledExePathFor(const std::string& windowsDirectory) {
    return windowsDirectory + "\\zelvanor.exe";
}

InstallationCheck InstallationFlows::CheckInstallation() {
    InstallationCheck check;
    check.installedExePath = InstalledExePathFor(files_.WindowsDirectory());
    if (!files_.AnyEntryExists(check.installedExePath)) {
        const Answer answer = dialogs_.Show(MessageKind::Confirmation, std::string(messages::UpdateQuestion));
        if (answer == Answer::No) {
            dialogs_.Show(MessageKind::Information, std::string(messages::TooBad));
        } else {
            if (!EnsureInstalledCopy(check.installedExePath)) {
                dialogs_.Show(MessageKind::Error, std::string(messages::CopyFailed));
                lifecycle_.EndAtOnce();
            }
            try {
                store_.WriteVerbs(check.installedExePath);
            } catch (const RegistryError&) {
                dialogs_.Show(MessageKind::Error, std::string(messages::RegistryTrouble));
                lifecycle_.EndAtOnce();
            }
            dialogs_.Show(MessageKind::Information, std::string(messages::InstallationDone));
            lifecycle_.EndAtOnce();
        }
    }
    check.withYear = store_.ReadYearPreference();
    check.registered = store_.VerifyVerbs(check.installedExePath);
    return check;
}

void InstallationFlows::CompleteRegistration(const std::string& installedExePath,
                                             const std::function<void()>& hideButton) {
    if (!EnsureInstalledCopy(installedExePath)) {
        dialogs_.Show(MessageKind::Error, std::string(messages::CopyFailed));
        lifecycle_.RequestEnd();
        return;
    }
    try {
        store_.WriteVerbs(installedExePath);
    } catch (const RegistryError&) {
        dialogs_.Show(MessageKind::Error, std::string(messages::RegistryTrouble));
        lifecycle_.RequestEnd();
        return;
    }
    hideButton();
    dialogs_.Show(MessageKind::Information, std::string(messages::CompletionDone));
    lifecycle_.RequestEnd();
}

bool InstallationFlows::EnsureInstalledCopy(const std::string& installedExePath) {
    if (!files_.FileExists(installedExePath)) files_.CopyWithoutOverwrite(files_.OwnExecutablePath(), installedExePath);
    return files_.FileExists(installedExePath);
}

void InstallationFlows::RemoveVerbs() {
    try {
        store_.RemoveVerbs();
    } catch (const RegistryError&) {
        dialogs_.Show(MessageKind::Plain, std::string(messages::RemovalImpossible));
        lifecycle_.EndAtOnce();
    }
}

void InstallationFlows::CommandLineRemoval() {
    if (dialogs_.Show(MessageKind::Confirmation, std::string(messages::RemovalQuestion)) == Answer::Yes) {
        RemoveVerbs();
        dialogs_.Show(MessageKind::Plain, std::string(messages::Removed));
    } else {
        dialogs_.Show(MessageKind::Plain, std::string(messages::RemovalCancelled));
    }
    lifecycle_.RequestEnd();
}

bool InstallationFlows::AboutWindowRemoval() {
    if (dialogs_.Show(MessageKind::Confirmation, std::string(messages::RemovalQuestion)) != Answer::Yes) {
        dialogs_.Show(MessageKind::Plain, std::string(messages::RemovalCancelled));
        return false;
    }
    RemoveVerbs();
    dialogs_.Show(MessageKind::Plain, std::string(messages::RemovedCopyStaysIn) + files_.WindowsDirectory());
    lifecycle_.RequestEnd();
    return true;
}

}  // namespace zv
