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
constexpr std::string_view kIcon = "Icon";

struct NamedText {
    std::string_view name;
    std::string value;
};

// The Apps entry's texts and flags; its version and size are written beside them and not checked,
// since only the copy itself knows them.
constexpr std::string_view kDisplayVersionName = "DisplayVersion";
std::vector<NamedText> AppsEntryTexts(const Installation& installation) {
    return {
        {"DisplayName", texts::AppsEntryName},
        {kDisplayVersionName, installation.displayVersion},
        {"Publisher", texts::Publisher},
        {"DisplayIcon", installation.exePath},
        {"UninstallString", UninstallCommandFor(installation.exePath)},
        {"QuietUninstallString", QuietUninstallCommandFor(installation)},
        {"InstallLocation", installation.location},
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

std::string QuietUninstallCommandFor(const Installation& installation) {
    return "\"" + installation.exePath + "\" /uninstall" + (installation.scope == InstallScope::User ? " /user" : "");
}

std::string IconFor(std::string_view installedExePath) { return "\"" + std::string(installedExePath) + "\",0"; }

RegistrationStore::RegistrationStore(RegistryRoots roots) : roots_(roots) {}

RegistryBackend& RegistrationStore::RootOf(InstallScope scope) {
    return scope == InstallScope::User ? roots_.currentUser : roots_.localMachine;
}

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

// What the program wrote, and its key only when nothing else is left in it.
void RegistrationStore::ForgetUser() {
    try {
        Registry registry(roots_.currentUser);
        registry.DeleteKey(keys::YearKey);
        if (registry.OpenKey(keys::UserKey, false) && registry.Content() == KeyContent{0, 0}) {
            registry.CloseKey();
            registry.DeleteKey(keys::UserKey);
        }
    } catch (const RegistryError&) {
    }
}

void RegistrationStore::WriteVerbs(const Installation& installation) {
    const std::string command = CommandValueFor(installation.exePath);
    const std::string icon = IconFor(installation.exePath);
    Registry registry(RootOf(installation.scope));
    // All or nothing: a key that would refuse its write (a link, no right) stops the step before
    // anything is written.
    for (const keys::Verb& verb : keys::Verbs)
        if (!registry.CanWrite(verb.key) || !registry.CanWrite(verb.command))
            throw RegistryError("refused: " + std::string(verb.key));
    if (!registry.CanWrite(keys::AppsEntry)) throw RegistryError("refused: the Apps entry");
    for (const keys::Verb& verb : keys::Verbs) {
        registry.OpenKey(verb.key, true);
        registry.WriteString("", kMenuEntryText);
        registry.WriteString(kMultiSelectModel, kSingle);
        registry.WriteString(kIcon, icon);
        registry.OpenKey(verb.command, true);
        registry.WriteString("", command);
        registry.CloseKey();
    }
    // The Apps entry holds the program's values and nothing else: deployment tools run what it says.
    registry.DeleteKey(keys::AppsEntry);
    registry.OpenKey(keys::AppsEntry, true);
    for (const NamedText& text : AppsEntryTexts(installation)) registry.WriteString(text.name, text.value);
    for (std::string_view flag : kAppsEntryFlags) registry.WriteNumber(flag, 1);
    registry.WriteNumber(kEstimatedSize, installation.sizeKiB);
}

bool RegistrationStore::VerifyVerbs(const Installation& installation) {
    const std::string command = CommandValueFor(installation.exePath);
    const std::string icon = IconFor(installation.exePath);
    try {
        bool verdict = true;
        Registry registry(RootOf(installation.scope), KeyAccess::Read);
        for (const keys::Verb& verb : keys::Verbs) {
            if (!registry.OpenKey(verb.key, false) || registry.ReadString("") != kMenuEntryText ||
                registry.ReadString(kMultiSelectModel) != kSingle || registry.ReadString(kIcon) != icon)
                verdict = false;
            if (!registry.OpenKey(verb.command, false) || registry.ReadString("") != command) verdict = false;
        }
        if (!registry.OpenKey(keys::AppsEntry, false)) return false;
        for (const NamedText& text : AppsEntryTexts(installation))
            if (text.name != kDisplayVersionName && registry.ReadString(text.name) != text.value) verdict = false;
        if (registry.ReadString(kDisplayVersionName).empty()) verdict = false;
        for (std::string_view flag : kAppsEntryFlags)
            if (registry.ReadNumber(flag) != 1u) verdict = false;
        const auto values = static_cast<std::uint32_t>(AppsEntryTexts(installation).size() + std::size(kAppsEntryFlags) + 1);
        if (registry.Content() != KeyContent{0, values}) verdict = false;  // nothing but its own
        return verdict;
    } catch (const RegistryError&) {
        return false;
    }
}

void RegistrationStore::RemoveVerbs(InstallScope scope) {
    std::string left;
    Registry registry(RootOf(scope));
    auto remove = [&](std::string_view key) {
        registry.DeleteKey(key);
        if (registry.KeyExists(key)) left += (left.empty() ? "" : ", ") + std::string(key);
    };
    for (const keys::Verb& verb : keys::Verbs) remove(verb.key);
    remove(keys::AppsEntry);
    if (!left.empty()) throw RegistryError("keys left: " + left);
}

bool RegistrationStore::AnyKeyOf(InstallScope scope) {
    Registry registry(RootOf(scope), KeyAccess::Read);
    for (const keys::Verb& verb : keys::Verbs)
        if (registry.KeyExists(verb.key)) return true;
    return registry.KeyExists(keys::AppsEntry);
}

}  // namespace zv
