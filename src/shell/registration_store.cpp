#include "shell/registration_store.h"

#include "shell/messages.h"
#include "shell/registry.h"

namespace zv {

std::string CommandValueFor(std::string_view installedExePath) {
    // A tab splits a command line as a blank does.
    if (installedExePath.find_first_of(" \t") == std::string_view::npos) return std::string(installedExePath);
    return "\"" + std::string(installedExePath) + "\"";
}

RegistrationStore::RegistrationStore(RegistryBackend& backend, Dialogs& dialogs, Lifecycle& lifecycle)
    : backend_(backend), dialogs_(dialogs), lifecycle_(lifecycle) {}

void RegistrationStore::WriteClassesDefault(std::string_view key, std::string_view value) {
    try {
        Registry registry(backend_);
        registry.OpenKey(key, true);
        registry.WriteString("", value);
        registry.CloseKey();
    } catch (const RegistryError&) {
    }
}

void RegistrationStore::DeleteClassesKey(std::string_view key) {
    try {
        Registry registry(backend_);
        registry.DeleteKey(key);
    } catch (const RegistryError&) {
    }
}

void RegistrationStore::WriteVerbs(const std::string& installedExePath) {
    const std::string command = CommandValueFor(installedExePath);
    Registry registry(backend_);
    registry.OpenKey(keys::FolderVerb, true);
    registry.WriteString("", kMenuEntryText);
    registry.OpenKey(keys::FolderCommand, true);
    registry.WriteString("", command);
    registry.CloseKey();
    registry.OpenKey(keys::DriveVerb, true);
    registry.WriteString("", kMenuEntryText);
    registry.OpenKey(keys::DriveCommand, true);
    registry.WriteString("", command);
    registry.CloseKey();
}

bool RegistrationStore::VerifyVerbs(const std::string& installedExePath) {
    const std::string command = CommandValueFor(installedExePath);
    const std::pair<std::string_view, std::string_view> expected[] = {
        {keys::FolderVerb, kMenuEntryText},
        {keys::FolderCommand, command},
        {keys::DriveVerb, kMenuEntryText},
        {keys::DriveCommand, command},
    };
    try {
        Registry registry(backend_, KeyAccess::Read);
        bool verdict = true;
        for (const auto& [key, value] : expected) {
            if (!registry.OpenKey(key, false) || registry.ReadString("") != value) verdict = false;
        }
        registry.CloseKey();
        return verdict;
    } catch (const RegistryError&) {
        return false;
    }
}

bool RegistrationStore::ReadYearPreference() {
    try {
        Registry registry(backend_, KeyAccess::Read);
        std::string value;
        if (registry.OpenKey(keys::YearKey, false)) value = registry.ReadString("");
        registry.CloseKey();
        return value == "1";
    } catch (const RegistryError&) {
        return false;
    }
}

void RegistrationStore::RemoveVerbs() {
    try {
        Registry registry(backend_);
        for (std::string_view verb : {keys::FolderVerb, keys::DriveVerb}) {
            registry.DeleteKey(verb);
            if (registry.KeyExists(verb)) throw RegistryError("La clé " + std::string(verb) + " est restée");
        }
    } catch (const RegistryError&) {
        dialogs_.Show(MessageKind::Plain, std::string(messages::RemovalImpossible));
        lifecycle_.EndAtOnce();
    }
}

}  // namespace zv
