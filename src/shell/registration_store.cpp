#include "shell/registration_store.h"

#include "shell/registry.h"

namespace zv {

std::string CommandValueFor(std::string_view installedExePath) {
    return "\"" + std::string(installedExePath) + "\" \"%V.\"";
}

RegistrationStore::RegistrationStore(RegistryBackend& backend) : backend_(backend) {}

void RegistrationStore::SaveYearPreference() {
    try {
        Registry registry(backend_);
        if (!registry.OpenKey(keys::FolderVerb, false)) return;
        registry.OpenKey(keys::YearKey, true);
        registry.WriteString("", "1");
        registry.CloseKey();
    } catch (const RegistryError&) {
    }
}

void RegistrationStore::ClearYearPreference() {
    try {
        Registry registry(backend_);
        registry.DeleteKey(keys::YearKey);
    } catch (const RegistryError&) {
    }
}

void RegistrationStore::WriteVerbs(const std::string& installedExePath) {
    const std::string command = CommandValueFor(installedExePath);
    Registry registry(backend_);
    for (const keys::Verb& verb : keys::Verbs) {
        registry.OpenKey(verb.key, true);
        registry.WriteString("", kMenuEntryText);
        registry.OpenKey(verb.command, true);
        registry.WriteString("", command);
        registry.CloseKey();
    }
}

bool RegistrationStore::VerifyVerbs(const std::string& installedExePath) {
    const std::string command = CommandValueFor(installedExePath);
    try {
        Registry registry(backend_, KeyAccess::Read);
        bool verdict = true;
        for (const keys::Verb& verb : keys::Verbs) {
            if (!registry.OpenKey(verb.key, false) || registry.ReadString("") != kMenuEntryText) verdict = false;
            if (!registry.OpenKey(verb.command, false) || registry.ReadString("") != command) verdict = false;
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
    Registry registry(backend_);
    std::string left;
    for (const keys::Verb& verb : keys::Verbs) {
        registry.DeleteKey(verb.key);
        if (registry.KeyExists(verb.key)) left += (left.empty() ? "" : ", ") + std::string(verb.key);
    }
    if (!left.empty()) throw RegistryError("Clés restées : " + left);
}

}  // namespace zv
