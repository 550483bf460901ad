#include "shell/registration_store.h"

#include <utility>
#include <vector>

#include "platform/trace.h"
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

// The Apps entry's texts and flags, its version the copy's (which the steps read); its size is
// written beside them and not checked.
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
// Windows Installer's own entry is the one Settings shows for a copy it installed: the program's is
// hidden, so that no removal from it leaves Windows Installer believing the product is there.
constexpr std::string_view kSystemComponent = "SystemComponent";
std::vector<std::string_view> AppsEntryFlags(const Installation& installation) {
    std::vector<std::string_view> flags(std::begin(kAppsEntryFlags), std::end(kAppsEntryFlags));
    if (!installation.windowsInstallerProduct.empty()) flags.push_back(kSystemComponent);
    return flags;
}

bool IsProductCode(std::string_view text) {
    if (text.size() != 38 || text.front() != '{' || text.back() != '}') return false;
    for (std::size_t i = 1; i < 37; ++i) {
        const char c = text[i];
        const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}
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

RegistryBackend& RegistrationStore::RootOf(const Installation& installation) {
    return installation.scope == InstallScope::User ? roots_.currentUser : roots_.localMachine;
}

void RegistrationStore::WriteYearChoice(std::string_view value) {
    try {
        Registry registry(roots_.currentUser);
        if (!registry.OpenKey(keys::YearKey, true)) return Trace("refused: " + std::string(keys::YearKey));
        registry.WriteString("", value);
    } catch (const RegistryError& failure) {
        Trace(failure.what());
    }
}

void RegistrationStore::SaveYearPreference() { WriteYearChoice("1"); }

void RegistrationStore::ClearYearPreference() {
    try {
        Registry registry(roots_.currentUser);
        registry.DeleteKey(keys::YearKey);
    } catch (const RegistryError& failure) {
        Trace(failure.what());
    }
}

void RegistrationStore::SaveNoYearPreference() { WriteYearChoice("0"); }

bool RegistrationStore::ReadYearPreference() { return ReadYearChoice().value_or(false); }

std::optional<bool> RegistrationStore::ReadYearChoice() {
    try {
        Registry registry(roots_.currentUser, KeyAccess::Read);
        if (!registry.OpenKey(keys::YearKey, false) || !registry.ReadValue("")) return std::nullopt;
        return registry.ReadString("") == "1";
    } catch (const RegistryError& failure) {
        Trace(failure.what());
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
    } catch (const RegistryError& failure) {
        Trace(failure.what());
    }
}

void RegistrationStore::WriteVerbs(const Installation& installation) {
    const std::string command = CommandValueFor(installation.exePath);
    const std::string icon = IconFor(installation.exePath);
    Registry registry(RootOf(installation));
    // All or nothing: a key that would refuse its write (a link, no right) stops the step before
    // anything is written.
    for (const keys::Verb& verb : keys::Verbs)
        if (!registry.CanWrite(verb.key) || !registry.CanWrite(verb.command))
            throw RegistryError("refused: " + std::string(verb.key));
    if (!registry.CanWrite(keys::AppsEntry)) throw RegistryError("refused: " + std::string(keys::AppsEntry));
    // Each key anew, so that it holds the program's values alone: a value left in a verb key (one
    // that hides the entry, or hands the click to another program) would change what the menu does,
    // and deployment tools run what the Apps entry says.
    const auto fresh = [&registry](std::string_view key) {
        if (!registry.DeleteKey(key) && registry.KeyExists(key))
            throw RegistryError("cannot be emptied: " + std::string(key));
        if (!registry.OpenKey(key, true)) throw RegistryError("cannot be made: " + std::string(key));
    };
    for (const keys::Verb& verb : keys::Verbs) {
        fresh(verb.key);
        registry.WriteString("", kMenuEntryText);
        registry.WriteString(kMultiSelectModel, kSingle);
        registry.WriteString(kIcon, icon);
        if (!registry.OpenKey(verb.command, true)) throw RegistryError("cannot be made: " + std::string(verb.command));
        registry.WriteString("", command);
        registry.CloseKey();
    }
    fresh(keys::AppsEntry);
    for (const NamedText& text : AppsEntryTexts(installation)) registry.WriteString(text.name, text.value);
    for (std::string_view flag : AppsEntryFlags(installation)) registry.WriteNumber(flag, 1);
    registry.WriteNumber(kEstimatedSize, installation.sizeKiB);
}

bool RegistrationStore::VerifyVerbs(const Installation& installation) {
    const std::string command = CommandValueFor(installation.exePath);
    const std::string icon = IconFor(installation.exePath);
    try {
        bool verdict = true;
        Registry registry(RootOf(installation), KeyAccess::Read);
        // Nothing but its own: the command beneath it, and its text, model and icon.
        for (const keys::Verb& verb : keys::Verbs) {
            if (!registry.OpenKey(verb.key, false) || registry.ReadString("") != kMenuEntryText ||
                registry.ReadString(kMultiSelectModel) != kSingle || registry.ReadString(kIcon) != icon ||
                registry.Content() != KeyContent{1, 3})
                verdict = false;
            if (!registry.OpenKey(verb.command, false) || registry.ReadString("") != command ||
                registry.Content() != KeyContent{0, 1})
                verdict = false;
        }
        if (!registry.OpenKey(keys::AppsEntry, false)) return false;
        // A copy that says no version is no copy of the program's: never complete.
        if (installation.displayVersion.empty()) verdict = false;
        for (const NamedText& text : AppsEntryTexts(installation))
            if (registry.ReadString(text.name) != text.value) verdict = false;
        const std::vector<std::string_view> flags = AppsEntryFlags(installation);
        for (std::string_view flag : flags)
            if (registry.ReadNumber(flag) != 1u) verdict = false;
        const auto values = static_cast<std::uint32_t>(AppsEntryTexts(installation).size() + flags.size() + 1);
        if (registry.Content() != KeyContent{0, values}) verdict = false;  // nothing but its own
        return verdict;
    } catch (const RegistryError& failure) {
        Trace(failure.what());
        return false;
    }
}

void RegistrationStore::RemoveVerbs(const Installation& installation) {
    std::string left;
    Registry registry(RootOf(installation));
    // A key that cannot go whole (a link planted beneath it is never deleted) keeps nothing of the
    // program's: no command, text or icon that would name a copy about to go, no Apps entry that
    // Settings would show.
    auto emptyOf = [&](std::string_view key, const std::vector<std::string_view>& names) {
        if (!registry.OpenKey(key, false)) return;
        for (std::string_view name : names) registry.DeleteValue(name);
        registry.CloseKey();
    };
    auto remove = [&](std::string_view key, const std::vector<std::string_view>& names) {
        if (registry.DeleteKey(key) || !registry.KeyExists(key)) return;
        left += (left.empty() ? "" : ", ") + std::string(key);
        emptyOf(key, names);
    };
    for (const keys::Verb& verb : keys::Verbs) {
        remove(verb.command, {""});
        remove(verb.key, {"", kMultiSelectModel, kIcon});
    }
    std::vector<std::string_view> appsEntryNames = AppsEntryFlags(installation);
    for (const NamedText& text : AppsEntryTexts(installation)) appsEntryNames.push_back(text.name);
    appsEntryNames.insert(appsEntryNames.end(), {kSystemComponent, kEstimatedSize});
    remove(keys::AppsEntry, appsEntryNames);
    if (!left.empty()) throw RegistryError("keys left: " + left);
    // A user's classes hold no key of the kind before a program makes one: those the
    // installation made on the way go with it, when nothing else is in them.
    if (installation.scope != InstallScope::User) return;
    for (std::string_view key : keys::UserClassesOnTheWay)
        if (registry.OpenKey(key, false) && registry.Content() == KeyContent{0, 0}) {
            registry.CloseKey();
            registry.DeleteKey(key);
        }
    registry.CloseKey();
}

std::string RegistrationStore::WindowsInstallerProduct() {
    try {
        Registry registry(roots_.localMachine, KeyAccess::Read);
        for (std::string_view key : {keys::MachineKey, keys::MachineKeyOfThe32BitView}) {
            if (!registry.OpenKey(key, false)) continue;
            std::string product = registry.ReadString(keys::WindowsInstallerValue);
            if (IsProductCode(product)) return product;
        }
        return {};
    } catch (const RegistryError& failure) {
        Trace(failure.what());
        return {};
    }
}

bool RegistrationStore::AnyKeyOf(const Installation& installation) {
    Registry registry(RootOf(installation), KeyAccess::Read);
    for (const keys::Verb& verb : keys::Verbs)
        if (registry.KeyExists(verb.key)) return true;
    return registry.KeyExists(keys::AppsEntry);
}

}  // namespace zv
