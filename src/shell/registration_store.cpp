#include "shell/registration_store.h"

#include <utility>
#include <vector>

#include "shell/registry.h"

namespace zv {
namespace {

// With several folders selected the explorer does not offer the entry, instead of starting one
// window for each of them.
constexpr std::string_view kMultiSelectModel = "MultiSelectModel";
constexpr std::string_view kSingle = "Single";

struct NamedText {
    std::string_view name;
    std::string value;
};

// The Apps entry's texts and flags; its size is written beside them and not checked, since only
// the copy itself knows it.
std::vector<NamedText> AppsEntryTexts(const Installation& installation) {
    return {
        {"DisplayName", texts::AppsEntryName},
        {"DisplayVersion", std::string(kDisplayVersion)},
        {"Publisher", texts::Publisher},
        {"DisplayIcon", installation.exePath},
        {"UninstallString", UninstallCommandFor(installation.exePath)},
        {"InstallLocation", installation.windowsDirectory},
    };
}
constexpr std::string_view kAppsEntryFlags[] = {"NoModify", "NoRepair"};
constexpr std::string_view kEstimatedSize = "EstimatedSize";

}  // namespace

std::string CommandValueFor(std::string_view installedExePath) {
    return "\"" + std::string(installedExePath) + "\" \"%V.\"";
}

std::string UninstallCommandFor(std::string_view installedExePath) {
    return "\"" + std::string(installedExePath) + "\" -u";
}

RegistrationStore::RegistrationStore(RegistryRoots roots) : roots_(roots) {}

void RegistrationStore::SaveYearPreference() {
    try {
        Registry registry(roots_.currentUser);
        if (!registry.OpenKey(keys::YearKey, true)) return;
        registry.WriteString("", "1");
    } catch (const RegistryError&) {
    }
}

void RegistrationStore::ClearYearPreference() {
    try {
        Registry registry(roots_.currentUser);
        registry.DeleteKey(keys::YearKey);
    } catch (const RegistryError&) {
    }
}

bool RegistrationStore::ReadYearPreference() {
    try {
        Registry registry(roots_.currentUser, KeyAccess::Read);
        std::string value;
        if (registry.OpenKey(keys::YearKey, false)) value = registry.ReadString("");
        return value == "1";
    } catch (const RegistryError&) {
        return false;
    }
}

void RegistrationStore::ForgetUser() {
    try {
        Registry registry(roots_.currentUser);
        registry.DeleteKey(keys::UserKey);
    } catch (const RegistryError&) {
    }
}

void RegistrationStore::WriteVerbs(const Installation& installation) {
    const std::string command = CommandValueFor(installation.exePath);
    {
        Registry registry(roots_.classes);
        for (const keys::Verb& verb : keys::Verbs) {
            registry.OpenKey(verb.key, true);
            registry.WriteString("", kMenuEntryText);
            registry.WriteString(kMultiSelectModel, kSingle);
            registry.OpenKey(verb.command, true);
            registry.WriteString("", command);
            registry.CloseKey();
        }
    }
    Registry registry(roots_.localMachine);
    registry.OpenKey(keys::AppsEntry, true);
    for (const NamedText& text : AppsEntryTexts(installation)) registry.WriteString(text.name, text.value);
    for (std::string_view flag : kAppsEntryFlags) registry.WriteNumber(flag, 1);
    registry.WriteNumber(kEstimatedSize, installation.sizeKiB);
}

bool RegistrationStore::VerifyVerbs(const Installation& installation) {
    const std::string command = CommandValueFor(installation.exePath);
    try {
        bool verdict = true;
        {
            Registry registry(roots_.classes, KeyAccess::Read);
            for (const keys::Verb& verb : keys::Verbs) {
                if (!registry.OpenKey(verb.key, false) || registry.ReadString("") != kMenuEntryText ||
                    registry.ReadString(kMultiSelectModel) != kSingle)
                    verdict = false;
                if (!registry.OpenKey(verb.command, false) || registry.ReadString("") != command) verdict = false;
            }
        }
        Registry registry(roots_.localMachine, KeyAccess::Read);
        if (!registry.OpenKey(keys::AppsEntry, false)) return false;
        for (const NamedText& text : AppsEntryTexts(installation))
            if (registry.ReadString(text.name) != text.value) verdict = false;
        for (std::string_view flag : kAppsEntryFlags)
            if (registry.ReadNumber(flag) != 1u) verdict = false;
        return verdict;
    } catch (const RegistryError&) {
        return false;
    }
}

void RegistrationStore::RemoveVerbs() {
    std::string left;
    auto remove = [&left](RegistryBackend& backend, std::string_view key) {
        Registry registry(backend);
        registry.DeleteKey(key);
        if (registry.KeyExists(key)) left += (left.empty() ? "" : ", ") + std::string(key);
    };
    for (const keys::Verb& verb : keys::Verbs) remove(roots_.classes, verb.key);
    remove(roots_.localMachine, keys::AppsEntry);
    if (!left.empty()) throw RegistryError("Clés restées : " + left);
}

}  // namespace zv
