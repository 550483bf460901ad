/*
 * Runs RegistrationStore against registries held in memory, with one root for the machine and one
 * for the user. WriteVerbs, VerifyVerbs and RemoveVerbs are followed through the menu verbs and
 * the Apps entry, first on keys another program has touched, then on links and on keys that refuse
 * access. The year choice goes its own way beneath the user's root and depends on no registration.
 * Most tables build fresh roots for a row, so refusals do not carry over. The last test also runs
 * an installation step and reads what was traced.
 */
#include "shell/registration_store.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/trace.h"
#include "shell/registry.h"
#include "test_machine.h"

namespace zv {
namespace {

using Refusal = test::MemoryRegistry::Refusal;
using test::kAppsEntry;
using test::kUserYearKey;
// The bare path: the command an older registration held, and a command VerifyVerbs must no longer
// accept.
const std::string kExe = test::kInstalledExe;
const Installation kInstallation = test::InstalledInWindows();

// The shell puts the folder in place of %V. The dot matters for a drive: "C:\" would end in a
// backslash before the closing quote, which command-line parsing takes for a quote within the
// argument. With the dot the argument is "C:\." and names the same folder.
const std::string kCommand = "\"C:\\windows\\zelvanor.exe\" \"%V.\"";
// A folder that is clicked, a drive, and the empty space inside an open folder are three separate
// classes to the shell, so the entry has to be written under each.
const char* const kVerbs[] = {"Software\\Classes\\Directory\\shell\\ZelVanor",
                              "Software\\Classes\\Drive\\shell\\ZelVanor",
                              "Software\\Classes\\Directory\\Background\\shell\\ZelVanor"};

// The roots are a base class and are therefore built before the store, which is made from them.
// Tests reach the two halves as machine and user.
struct StoreTest : ::testing::Test, test::MemoryRoots {
    // Another name for the machine's half, not a second registry: what is written through tree is
    // found through machine.
    test::MemoryRegistry& tree = machine;
    RegistrationStore store{Roots()};

    // What an older version wrote: two verbs, the bare path.
    void RegisterAsBefore() {
        // No background verb, no quotes, no folder argument, no icon and no Apps entry: each of
        // these alone makes a registration incomplete today.
        for (const char* verb :
             {"Software\\Classes\\Directory\\shell\\ZelVanor", "Software\\Classes\\Drive\\shell\\ZelVanor"}) {
            tree.SetString(verb, "ZelVanor");
            tree.SetString(std::string(verb) + "\\command", kExe);
        }
    }
};

// Each key is the program's alone: a value in a verb key can hide the entry (LegacyDisable) or hand
// the click to another program (DelegateExecute), and deployment tools run the Apps entry's silent
// removal; what another program put there goes.
TEST_F(StoreTest, WriteVerbsWritesEveryVerbAndTheAppsEntryAsExactlyTheProgramsValues) {
    // The keys are spoiled before the store writes: wrong texts, foreign values and foreign
    // sub-keys. Writing has to replace and remove, not merely add what is missing.
    tree.SetString("Software\\Classes\\Directory\\shell\\ZelVanor", "autre chose");
    {
        Registry foreign(tree);
        foreign.OpenKey("\\Software\\Classes\\Drive\\shell\\ZelVanor", true);
        // The value has empty data, since its mere presence hides the entry. Setting it to an
        // empty text would not undo it; it has to be deleted.
        foreign.WriteString("LegacyDisable", "");
        foreign.OpenKey("\\Software\\Classes\\Drive\\shell\\ZelVanor\\command", true);
        foreign.WriteString("DelegateExecute", "{00000000-0000-0000-0000-000000000001}");
    }
    tree.SetString("Software\\Classes\\Directory\\shell\\ZelVanor\\lannee", "1");
    tree.SetString("Software\\Classes\\Directory\\shell\\ZelVanor\\command", "C:\\ailleurs.exe");
    // This also creates the Apps entry above the sub-key, which the block below opens without
    // asking for it to be created.
    machine.SetString(kAppsEntry + "\\autre", "étranger");
    {
        Registry foreign(machine);
        foreign.OpenKey("\\" + kAppsEntry, false);
        foreign.WriteString("QuietUninstallString", "\"C:\\autre\\programme.exe\" /tout");
        foreign.WriteString("Comments", "étranger");
    }
    // Shows that the spoiled state is told from a good one, so the last check of this test means
    // something.
    EXPECT_FALSE(store.VerifyVerbs(kInstallation));
    store.WriteVerbs(kInstallation);
    for (const char* verb : kVerbs) {
        EXPECT_EQ(tree.Default(verb), "ZelVanor") << verb;
        EXPECT_EQ(tree.Default(std::string(verb) + "\\command"), kCommand) << verb;
        // Default reads only a key's default value; a named value such as MultiSelectModel is read
        // through a Registry.
        Registry registry(tree);
        ASSERT_TRUE(registry.OpenKey("\\" + std::string(verb), false));
        EXPECT_EQ(registry.ReadString("MultiSelectModel"), "Single") << verb;
    }
    EXPECT_FALSE(tree.Exists("Software\\Classes\\Directory\\shell\\ZelVanor\\lannee"))
        << "a foreign sub-key of a verb goes";
    {
        Registry registry(tree);
        ASSERT_TRUE(registry.OpenKey("\\Software\\Classes\\Drive\\shell\\ZelVanor", false));
        EXPECT_EQ(registry.ReadString("LegacyDisable"), "");
        // ReadString gives an empty text for a missing value as well as for an empty one, so only
        // the count proves that LegacyDisable is gone. KeyContent holds the number of sub-keys
        // first, then the number of values.
        EXPECT_EQ(registry.Content(), (KeyContent{1, 3})) << "its text, model and icon, and its command";
        ASSERT_TRUE(registry.OpenKey("\\Software\\Classes\\Drive\\shell\\ZelVanor\\command", false));
        // No sub-key and one value, the command itself; a DelegateExecute left behind would make
        // it two.
        EXPECT_EQ(registry.Content(), (KeyContent{0, 1})) << "no DelegateExecute";
    }
    EXPECT_FALSE(machine.Exists(kAppsEntry + "\\autre")) << "a foreign sub-key of the Apps entry goes";
    Registry entry(machine);
    ASSERT_TRUE(entry.OpenKey("\\" + kAppsEntry, false));
    EXPECT_EQ(entry.ReadString("QuietUninstallString"), "\"C:\\windows\\zelvanor.exe\" /uninstall");
    EXPECT_EQ(entry.ReadString("Comments"), "") << "a foreign value goes";
    EXPECT_TRUE(user.AllKeys().empty()) << "a machine-wide step writes nothing of the user's";
    EXPECT_TRUE(store.VerifyVerbs(kInstallation));
}

TEST_F(StoreTest, TheAppsEntryNamesTheInstalledCopy) {
    // The paths differ from kInstallation in their case, and the entry has to repeat them exactly
    // as given. The last field, 297, comes back as EstimatedSize.
    store.WriteVerbs({InstallScope::Machine, "C:\\Windows", "C:\\Windows\\zelvanor.exe", 297});
    Registry registry(machine);
    ASSERT_TRUE(registry.OpenKey("\\" + kAppsEntry, false));
    const std::pair<const char*, const char*> texts[] = {
        {"DisplayName", "ZelVanor"},
        {"DisplayVersion", "2.2.0"},
        {"Publisher", "ZelVanor"},
        {"DisplayIcon", "C:\\Windows\\zelvanor.exe"},
        {"UninstallString", "\"C:\\Windows\\zelvanor.exe\" -u"},
        {"QuietUninstallString", "\"C:\\Windows\\zelvanor.exe\" /uninstall"},
        {"InstallLocation", "C:\\Windows"},
    };
    for (const auto& [name, value] : texts) EXPECT_EQ(registry.ReadString(name), value) << name;
    // The flags and the size are numbers in the registry, not texts, so they are read with
    // ReadNumber. VerifyVerbs refuses a flag stored as text.
    EXPECT_EQ(registry.ReadNumber("NoModify"), 1u);
    EXPECT_EQ(registry.ReadNumber("NoRepair"), 1u);
    EXPECT_EQ(registry.ReadNumber("EstimatedSize"), 297u);
}

TEST_F(StoreTest, TheCommandQuotesThePathAndPassesTheClickedFolder) {
    // The path goes in unchanged, with its case and its spaces. Without the quotes "C:\mon
    // windows\zelvanor.exe" would be split at the space and Windows could look for a program
    // "C:\mon".
    EXPECT_EQ(CommandValueFor("C:\\WINDOWS\\zelvanor.exe"), "\"C:\\WINDOWS\\zelvanor.exe\" \"%V.\"");
    EXPECT_EQ(CommandValueFor("C:\\mon windows\\zelvanor.exe"), "\"C:\\mon windows\\zelvanor.exe\" \"%V.\"");
    EXPECT_EQ(UninstallCommandFor("C:\\mon windows\\zelvanor.exe"), "\"C:\\mon windows\\zelvanor.exe\" -u");
}

TEST_F(StoreTest, AnOlderRegistrationIsIncompleteAndWritingBringsItUpToDate) {
    RegisterAsBefore();
    EXPECT_FALSE(store.VerifyVerbs(kInstallation));
    // Writing goes straight over the old keys; no removal is needed first.
    store.WriteVerbs(kInstallation);
    EXPECT_TRUE(store.VerifyVerbs(kInstallation));
    EXPECT_EQ(tree.Default("Software\\Classes\\Drive\\shell\\ZelVanor\\command"), kCommand);
}

// All or nothing: a key that would refuse its write stops the step before anything is written.
TEST_F(StoreTest, WriteVerbsWritesNothingWhenAnyKeyWouldRefuse) {
    // The refusals are spread over the keys on purpose: at a parent, at a verb, at the last verb's
    // command and above the Apps entry. A step that wrote as it went would pass for the first key
    // and leave verbs behind for the later ones.
    struct Case {
        const char* what;
        std::function<void(test::MemoryRoots&)> refuse;
    } cases[] = {
        {"a link at the drive verb",
         [](test::MemoryRoots& r) { r.machine.PlantLink("Software\\Classes\\Drive\\shell\\ZelVanor"); }},
        {"a link at the Apps entry", [](test::MemoryRoots& r) { r.machine.PlantLink(kAppsEntry); }},
        {"the first key",
         [](test::MemoryRoots& r) { r.machine.Refuse("Software\\Classes\\Directory", Refusal::FullAccess); }},
        {"the folder verb",
         [](test::MemoryRoots& r) {
             r.machine.Refuse("Software\\Classes\\Directory\\shell\\ZelVanor", Refusal::FullAccess);
         }},
        {"the background verb's command",
         [](test::MemoryRoots& r) {
             r.machine.Refuse("Software\\Classes\\Directory\\Background\\shell\\ZelVanor\\command",
                              Refusal::FullAccess);
         }},
        {"the Apps entry", [](test::MemoryRoots& r) { r.machine.Refuse("Software\\Microsoft", Refusal::FullAccess); }},
    };
    for (const auto& c : cases) {
        test::MemoryRoots roots;
        RegistrationStore s{roots.Roots()};
        c.refuse(roots);
        // The keys are listed after the refusal is set up, as planting a link adds to them. The
        // same list after the exception shows that nothing was created on the way.
        const auto before = roots.machine.AllKeys();
        EXPECT_THROW(s.WriteVerbs(kInstallation), RegistryError) << c.what;
        EXPECT_EQ(roots.machine.AllKeys(), before) << c.what << ": nothing written";
        // The list of keys does not show values, so the first verb's command is asked for as well:
        // it must not exist even where the key that refuses comes long after it.
        EXPECT_EQ(roots.machine.Default("Software\\Classes\\Directory\\shell\\ZelVanor\\command"), "<no key>")
            << c.what;
        EXPECT_FALSE(s.VerifyVerbs(kInstallation)) << c.what;
    }
}

TEST_F(StoreTest, VerifyVerbsAcceptsOnlyTheExactRegistration) {
    using Roots = test::MemoryRoots;
    // A named text of the machine's Apps entry, written as the program writes its own.
    auto appsEntryText = [](std::string name, std::string value) {
        // The name and the value are captured by copy, since the function returned here runs long
        // after the parameters are gone.
        return [=](Roots& r) {
            Registry registry(r.machine);
            registry.OpenKey("\\" + kAppsEntry, false);
            registry.WriteString(name, value);
        };
    };
    // Plants a string value in a key of any path. An empty text is still a value that exists,
    // which the LegacyDisable case relies on.
    const auto namedText = [](std::string key, std::string name, std::string value) {
        return [=](Roots& r) {
            r.machine.SetValue(key, name, {reg_type::String, std::string(value.begin(), value.end())});
        };
    };
    // Each row starts from a complete registration and changes one thing, so the answer rests on
    // that change. Texts are compared exactly, case included, although Windows would find the file
    // either way. What does not count is the kind of string, the right to write, and the size on
    // disk; a key that cannot be read counts as not registered.
    struct Case {
        const char* what;
        std::function<void(Roots&)> change;
        bool registered;
    } cases[] = {
        {"complete", [](Roots&) {}, true},
        {"command in another case",
         [](Roots& r) {
             // Windows would start the same program, but the text is not the one the store writes
             // for this installation.
             r.machine.SetString("Software\\Classes\\Drive\\shell\\ZelVanor\\command",
                                 "\"C:\\WINDOWS\\zelvanor.exe\" \"%V.\"");
         },
         false},
        {"bare path, as an older version wrote it",
         [](Roots& r) { r.machine.SetString("Software\\Classes\\Directory\\shell\\ZelVanor\\command", kExe); }, false},
        {"quoted path without the folder",
         [](Roots& r) {
             r.machine.SetString("Software\\Classes\\Directory\\shell\\ZelVanor\\command",
                                 "\"C:\\windows\\zelvanor.exe\"");
         },
         false},
        {"another placeholder",
         [](Roots& r) {
             // %1 in place of %V, and no dot: the program may still start, but it is not the
             // registered command.
             r.machine.SetString("Software\\Classes\\Directory\\shell\\ZelVanor\\command",
                                 "\"C:\\windows\\zelvanor.exe\" \"%1\"");
         },
         false},
        {"background verb missing",
         [](Roots& r) { r.machine.DeleteTree("Software\\Classes\\Directory\\Background\\shell\\ZelVanor"); }, false},
        {"background entry text missing",
         [](Roots& r) { r.machine.SetString("Software\\Classes\\Directory\\Background\\shell\\ZelVanor", ""); }, false},
        {"a link in place of the folder verb",
         [](Roots& r) {
             // The verb's key is erased first so that the link takes its place and is not planted
             // beside or beneath an existing key.
             r.machine.Erase("Software\\Classes\\Directory\\shell\\ZelVanor");
             r.machine.PlantLink("Software\\Classes\\Directory\\shell\\ZelVanor");
         },
         false},
        {"entry text in another case",
         [](Roots& r) { r.machine.SetString("Software\\Classes\\Drive\\shell\\ZelVanor", "zelvanor"); }, false},
        {"drive verb missing", [](Roots& r) { r.machine.DeleteTree("Software\\Classes\\Drive\\shell\\ZelVanor"); },
         false},
        {"folder verb missing", [](Roots& r) { r.machine.DeleteTree("Software\\Classes\\Directory\\shell\\ZelVanor"); },
         false},
        {"command key missing",
         [](Roots& r) { r.machine.DeleteTree("Software\\Classes\\Drive\\shell\\ZelVanor\\command"); }, false},
        {"number as default value",
         [](Roots& r) {
             // The default value is the number 1 in four bytes. Its type alone rules it out as the
             // entry's text.
             r.machine.SetValue("Software\\Classes\\Directory\\shell\\ZelVanor", "",
                                RegistryValue{reg_type::Dword, std::string("\1\0\0\0", 4)});
         },
         false},
        {"expandable string of the same text",
         [](Roots& r) {
             // The type that expands variables is accepted when the text is the same, as a reader
             // gets the same command from it.
             r.machine.SetString("Software\\Classes\\Drive\\shell\\ZelVanor\\command", kCommand,
                                 reg_type::ExpandString);
         },
         true},
        {"readable but not writable",
         [](Roots& r) { r.machine.Refuse("Software\\Classes\\Drive\\shell\\ZelVanor\\command", Refusal::FullAccess); },
         true},
        {"not readable at all",
         [](Roots& r) { r.machine.Refuse("Software\\Classes\\Drive\\shell\\ZelVanor\\command", Refusal::AllAccess); },
         false},
        {"no single selection: several folders would start one window each",
         [](Roots& r) { r.machine.SetValue("Software\\Classes\\Drive\\shell\\ZelVanor", "MultiSelectModel", {}); },
         false},
        {"the Apps entry missing, as before this version", [](Roots& r) { r.machine.DeleteTree(kAppsEntry); }, false},
        {"the Apps entry's removal in another case",
         appsEntryText("UninstallString", "\"C:\\WINDOWS\\zelvanor.exe\" -u"), false},
        {"the Apps entry of a version other than the copy's", appsEntryText("DisplayVersion", "2.1.0"), false},
        {"the Apps entry's version in the two fields of earlier builds", appsEntryText("DisplayVersion", "2.2"), false},
        {"the Apps entry without a version", appsEntryText("DisplayVersion", ""), false},
        {"the Apps entry's flag as text", appsEntryText("NoRepair", "1"), false},
        {"the Apps entry refused", [](Roots& r) { r.machine.Refuse(kAppsEntry, Refusal::AllAccess); }, false},
        {"no icon, as before this version",
         [](Roots& r) { r.machine.SetValue("Software\\Classes\\Drive\\shell\\ZelVanor", "Icon", {}); }, false},
        {"another program's icon",
         [](Roots& r) {
             Registry registry(r.machine);
             registry.OpenKey("\\Software\\Classes\\Directory\\shell\\ZelVanor", false);
             registry.WriteString("Icon", "\"C:\\windows\\notepad.exe\",0");
         },
         false},
        {"no silent removal in the Apps entry, as before this version",
         [](Roots& r) { r.machine.SetValue(kAppsEntry, "QuietUninstallString", {}); }, false},
        {"the silent removal of the user's installation",
         appsEntryText("QuietUninstallString", "\"C:\\windows\\zelvanor.exe\" /uninstall /user"), false},
        {"a value that hides the entry",
         namedText("Software\\Classes\\Directory\\shell\\ZelVanor", "LegacyDisable", ""), false},
        {"a command that hands the click to a COM server",
         namedText("Software\\Classes\\Drive\\shell\\ZelVanor\\command", "DelegateExecute",
                   "{00000000-0000-0000-0000-000000000001}"),
         false},
        {"a sub-key of a verb's own (a drop target)",
         [](Roots& r) { r.machine.SetString("Software\\Classes\\Drive\\shell\\ZelVanor\\DropTarget", "{x}"); }, false},
        {"another size on disk",
         [](Roots& r) {
             // The size only informs the user and can differ for the same copy, so VerifyVerbs
             // leaves it out of the comparison.
             Registry registry(r.machine);
             registry.OpenKey("\\" + kAppsEntry, false);
             registry.WriteNumber("EstimatedSize", 1);
         },
         true},
    };
    for (const auto& c : cases) {
        Roots roots;
        RegistrationStore s{roots.Roots()};
        // The full registration comes first and the change after it; the other way round
        // WriteVerbs would repair the change or fail on it.
        s.WriteVerbs(kInstallation);
        c.change(roots);
        EXPECT_EQ(s.VerifyVerbs(kInstallation), c.registered) << c.what;
    }
}

// The removal takes the year choice, and the user's key only when nothing else is left in it.
TEST_F(StoreTest, ForgettingTheUserTakesOnlyWhatTheProgramWrote) {
    // Saving creates the year's key beneath "Software\ZelVanor". What is added next, a sub-key and
    // a named value, belongs to others and has to survive.
    store.SaveYearPreference();
    user.SetString("Software\\ZelVanor\\autre", "à garder");
    {
        Registry registry(user);
        registry.OpenKey("\\Software\\ZelVanor", false);
        registry.WriteString("Réglage", "à garder aussi");
    }
    store.ForgetUser();
    EXPECT_FALSE(user.Exists(kUserYearKey));
    EXPECT_EQ(user.Default("Software\\ZelVanor\\autre"), "à garder");
    Registry registry(user);
    ASSERT_TRUE(registry.OpenKey("\\Software\\ZelVanor", false));
    EXPECT_EQ(registry.ReadString("Réglage"), "à garder aussi");
    // Closed before the keys are changed and deleted below, and opened again when it is needed.
    registry.CloseKey();

    // Now the named value is all that is left beside the year. A check that looked only for
    // sub-keys would delete the key and that value with it.
    user.Erase("Software\\ZelVanor\\autre");
    store.SaveYearPreference();
    store.ForgetUser();
    EXPECT_TRUE(user.Exists("Software\\ZelVanor")) << "a value of its own is still there";
    registry.OpenKey("\\Software\\ZelVanor", false);
    registry.WriteString("Réglage", "");
    registry.CloseKey();
    // Erasing the key itself takes the leftover value too, so the next save starts from nothing
    // and the year is all the key contains when ForgetUser runs.
    user.Erase("Software\\ZelVanor");
    store.SaveYearPreference();
    store.ForgetUser();
    EXPECT_FALSE(user.Exists("Software\\ZelVanor")) << "nothing else in it: it goes";
    // The removal goes up no further than the program's own key: "Software" stays although it is
    // then empty.
    EXPECT_TRUE(user.Exists("Software"));
}

TEST_F(StoreTest, EachVerbCarriesTheProgramsIcon) {
    // The icon's index follows the comma outside the quotes, so that a path with spaces stays one
    // piece and 0 names the first icon in the program.
    EXPECT_EQ(IconFor("C:\\mon windows\\zelvanor.exe"), "\"C:\\mon windows\\zelvanor.exe\",0");
    store.WriteVerbs(kInstallation);
    for (const char* verb : kVerbs) {
        Registry registry(tree);
        ASSERT_TRUE(registry.OpenKey("\\" + std::string(verb), false));
        EXPECT_EQ(registry.ReadString("Icon"), "\"C:\\windows\\zelvanor.exe\",0") << verb;
    }
}

// The user's own installation: the same keys beneath the user's root, pointing at the user's copy;
// nothing of the machine's, and the machine's keys are no user's installation.
TEST_F(StoreTest, TheUsersInstallationLivesBeneathTheUsersRootAlone) {
    // The scope in the Installation picks the root; the names of the keys beneath it are the same
    // for both scopes.
    const Installation own = test::InstalledForTheUser();
    store.WriteVerbs(own);
    EXPECT_TRUE(machine.AllKeys().empty());
    EXPECT_TRUE(store.VerifyVerbs(own));
    // Only the scope is given, with an empty location and path: whether keys exist can be asked
    // without knowing where the copy lies.
    EXPECT_TRUE(store.AnyKeyOf({InstallScope::User, {}, {}}));
    EXPECT_FALSE(store.AnyKeyOf({InstallScope::Machine, {}, {}}));
    // The paths are the user's own and only the scope says machine, so the refusal comes from the
    // root that is searched and not from a difference in the texts.
    EXPECT_FALSE(store.VerifyVerbs({InstallScope::Machine, own.location, own.exePath, 240}));
    const std::string command = "\"" + test::kUserExe + "\" \"%V.\"";
    EXPECT_EQ(user.Default("Software\\Classes\\Directory\\Background\\shell\\ZelVanor\\command"), command);
    Registry registry(user);
    ASSERT_TRUE(registry.OpenKey("\\" + kAppsEntry, false));
    EXPECT_EQ(registry.ReadString("InstallLocation"), test::kUserFolder);
    EXPECT_EQ(registry.ReadString("UninstallString"), "\"" + test::kUserExe + "\" -u");
    // The silent removal names the user's scope with /user. The machine's entry lacks it, and
    // VerifyVerbs refuses the one in place of the other.
    EXPECT_EQ(registry.ReadString("QuietUninstallString"), "\"" + test::kUserExe + "\" /uninstall /user");
    // The Apps entry is closed here because RemoveVerbs deletes it next.
    registry.CloseKey();
    store.SaveYearPreference();
    store.RemoveVerbs({InstallScope::User, {}, {}});
    EXPECT_FALSE(store.AnyKeyOf({InstallScope::User, {}, {}}));
    EXPECT_TRUE(store.ReadYearPreference()) << "the year choice is the flows' to forget";
    for (const std::string& key : user.AllKeys())
        EXPECT_EQ(key.find("Classes\\Directory\\shell\\ZelVanor"), std::string::npos) << key;
}

TEST_F(StoreTest, TheYearPreferenceIsTheUsersOwnAndNeedsNoRegistration) {
    store.SaveYearPreference();
    EXPECT_EQ(user.Default(kUserYearKey), "1") << "saved whether or not the program is installed";
    EXPECT_TRUE(store.ReadYearPreference());
    EXPECT_TRUE(tree.AllKeys().empty()) << "no menu key, no key of the old place";
    EXPECT_TRUE(machine.AllKeys().empty());
    EXPECT_FALSE(store.VerifyVerbs(kInstallation));
    // Clearing deletes the key and does not write "0", so a cleared choice looks like one that was
    // never made.
    store.ClearYearPreference();
    EXPECT_FALSE(user.Exists(kUserYearKey));
    EXPECT_FALSE(store.ReadYearPreference());
    store.ClearYearPreference();  // absent is fine
}

TEST_F(StoreTest, TheOldYearKeyIsNoLongerRead) {
    store.WriteVerbs(kInstallation);
    // Planted after WriteVerbs, which removes foreign sub-keys of a verb and would have taken this
    // one away.
    tree.SetString("Software\\Classes\\Directory\\shell\\ZelVanor\\lannee", "1");
    EXPECT_FALSE(store.ReadYearPreference());
    store.ClearYearPreference();
    // The key keeps its "1": clearing the choice touches the user's key alone and leaves the
    // machine's tree as it was.
    EXPECT_EQ(tree.Default("Software\\Classes\\Directory\\shell\\ZelVanor\\lannee"), "1") << "nor written";
}

TEST_F(StoreTest, ALinkAtTheUsersKeysIsNeitherReadNorWrittenNorDeleted) {
    // The link is tried at the year's key itself and at the key above it, since a path can lead
    // elsewhere at either place.
    for (const std::string& linked : {kUserYearKey, std::string("Software\\ZelVanor")}) {
        test::MemoryRoots roots;
        RegistrationStore s{roots.Roots()};
        roots.user.PlantLink(linked);
        // Listed once the link is planted; saving, clearing and forgetting must then leave the
        // same list.
        const auto before = roots.user.AllKeys();
        EXPECT_FALSE(s.ReadYearPreference()) << linked;
        s.SaveYearPreference();
        s.ClearYearPreference();
        s.ForgetUser();
        EXPECT_TRUE(roots.user.Exists(linked)) << linked;
        // "<absent>" is the answer for a key that exists without a default value, "<no key>" the
        // one for a key that does not. Here the link has to be there and hold nothing.
        EXPECT_EQ(roots.user.Default(linked), "<absent>") << linked << ": nothing written through it";
        EXPECT_EQ(roots.user.AllKeys(), before) << linked;
    }
}

TEST_F(StoreTest, YearPreferenceIsTrueOnlyForExactlyOne) {
    const std::string key = kUserYearKey;
    // The rule is the text "1" and nothing near it: " 1", "01" and "true" all mean no year, and so
    // does anything that cannot be read. A wrong or damaged value therefore leads to the plain
    // name and not to an error.
    struct Case {
        const char* what;
        std::function<void(test::MemoryRegistry&)> plant;
        bool withYear;
    } cases[] = {
        {"plain 1", [&](test::MemoryRegistry& t) { t.SetString(key, "1"); }, true},
        {"expandable 1", [&](test::MemoryRegistry& t) { t.SetString(key, "1", reg_type::ExpandString); }, true},
        {"1 then NUL and more",
         [&](test::MemoryRegistry& t) {
             // In the registry's two-byte characters this is "1", NUL, "x", NUL. The text ends at
             // the first NUL, so what is read is "1".
             t.SetValue(key, "", RegistryValue{reg_type::String, std::string("1\0\0\0x\0\0\0", 8)});
         },
         true},
        {"number 1",
         [&](test::MemoryRegistry& t) {
             // The number 1 is not the text "1": the type is looked at before the content.
             t.SetValue(key, "", RegistryValue{reg_type::Dword, std::string("\1\0\0\0", 4)});
         },
         false},
        {"empty", [&](test::MemoryRegistry& t) { t.SetString(key, ""); }, false},
        {"no default value", [&](test::MemoryRegistry& t) { t.Open(key, true, KeyAccess::Full); }, false},
        {"key absent", [](test::MemoryRegistry&) {}, false},
        {"blank 1", [&](test::MemoryRegistry& t) { t.SetString(key, " 1"); }, false},
        {"01", [&](test::MemoryRegistry& t) { t.SetString(key, "01"); }, false},
        {"true", [&](test::MemoryRegistry& t) { t.SetString(key, "true"); }, false},
        {"readable only",
         [&](test::MemoryRegistry& t) {
             // The value is planted first and the refusal set after it. Refusing full access still
             // leaves reading, which is all ReadYearPreference needs.
             t.SetString(key, "1");
             t.Refuse(key, Refusal::FullAccess);
         },
         true},
        {"refused",
         [&](test::MemoryRegistry& t) {
             t.SetString(key, "1");
             t.Refuse(key, Refusal::AllAccess);
         },
         false},
    };
    for (const auto& c : cases) {
        test::MemoryRoots roots;
        RegistrationStore s{roots.Roots()};
        // Planted beneath the user's root, where the choice lives; the machine's half stays empty.
        c.plant(roots.user);
        EXPECT_EQ(s.ReadYearPreference(), c.withYear) << c.what;
    }
}

// None of these calls is expected to throw, and an exception here would fail the test. The choice
// is a convenience: when it cannot be saved or deleted the caller goes on as if nothing had
// happened.
TEST_F(StoreTest, PreferenceWritesAndDeletesNeverReport) {
    test::MemoryRoots refusing;
    RegistrationStore refused{refusing.Roots()};
    // The parent exists but refuses full access, so the year's key cannot be created beneath it.
    refusing.user.SetString("Software", "");
    refusing.user.Refuse("Software", Refusal::FullAccess);
    refused.SaveYearPreference();
    EXPECT_FALSE(refusing.user.Exists(kUserYearKey));

    user.SetString(kUserYearKey, "1");
    // Here the key can be opened and only its deletion is refused. Clearing and forgetting both
    // try, and the value stays as it was.
    user.Refuse(kUserYearKey, Refusal::Delete);
    store.ClearYearPreference();
    store.ForgetUser();
    EXPECT_EQ(user.Default(kUserYearKey), "1");
}

TEST_F(StoreTest, RemoveVerbsTakesTheAppsEntryAndLeavesTheRest) {
    // A full registration is mixed with keys of others: a sub-key inside a verb, another verb
    // beside it, another program's Apps entry, and the user's year choice.
    store.WriteVerbs(kInstallation);
    tree.SetString("Software\\Classes\\Directory\\shell\\ZelVanor\\lannee", "1");
    tree.SetString("Software\\Classes\\Directory\\shell\\open", "Ouvrir");
    machine.SetString("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Autre", "Autre");
    store.SaveYearPreference();
    // Only the scope is needed to remove; the location and the path stay empty, so a registration
    // that points to another copy goes as well.
    store.RemoveVerbs({InstallScope::Machine, {}, {}});
    // The foreign sub-key inside the verb goes with its verb, so that no key of the machine's has
    // the program's name in its path.
    for (const std::string& key : tree.AllKeys()) EXPECT_EQ(key.find("ZelVanor"), std::string::npos) << key;
    EXPECT_TRUE(tree.Exists("Software\\Classes\\Directory\\shell\\open"));
    // The "shell" keys stay even where nothing is left beneath them: they are shared with other
    // programs, and only the key below carries the program's name.
    EXPECT_TRUE(tree.Exists("Software\\Classes\\Directory\\Background\\shell"));
    EXPECT_TRUE(tree.Exists("Software\\Classes\\Drive\\shell"));
    EXPECT_FALSE(machine.Exists(kAppsEntry));
    EXPECT_TRUE(machine.Exists("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Autre"));
    EXPECT_EQ(user.Default(kUserYearKey), "1") << "the user's key is the flows' to forget";
    // The year was the only thing in the user's key, so forgetting it takes that key too.
    store.ForgetUser();
    EXPECT_FALSE(user.Exists("Software\\ZelVanor"));
    EXPECT_TRUE(user.Exists("Software"));
    store.RemoveVerbs({InstallScope::Machine, {}, {}});  // absent keys are fine
    RegisterAsBefore();  // and so is an older registration without the background verb or the Apps entry
    store.RemoveVerbs({InstallScope::Machine, {}, {}});
    EXPECT_FALSE(tree.Exists("Software\\Classes\\Directory\\shell\\ZelVanor"));
}

TEST_F(StoreTest, AKeyLeftBehindIsAFailedRemovalAfterEveryKeyWasTried) {
    // The last field names the key that has to survive: a verb's path, or "Apps" for the Apps
    // entry. When a sub-key cannot go, as the command in the first row or the link in the third,
    // the verb above it stays too.
    struct Case {
        const char* what;
        std::function<void(test::MemoryRoots&)> spoil;
        const char* stays;
    } cases[] = {
        {"a command that refuses deletion",
         [](test::MemoryRoots& r) {
             r.machine.Refuse("Software\\Classes\\Drive\\shell\\ZelVanor\\command", Refusal::Delete);
         },
         "Software\\Classes\\Drive\\shell\\ZelVanor"},
        {"the first verb refuses deletion",
         [](test::MemoryRoots& r) {
             r.machine.Refuse("Software\\Classes\\Directory\\shell\\ZelVanor", Refusal::Delete);
         },
         "Software\\Classes\\Directory\\shell\\ZelVanor"},
        {"a link beneath the folder verb",
         [](test::MemoryRoots& r) { r.machine.PlantLink("Software\\Classes\\Directory\\shell\\ZelVanor\\lannee"); },
         "Software\\Classes\\Directory\\shell\\ZelVanor"},
        {"the Apps entry refuses deletion", [](test::MemoryRoots& r) { r.machine.Refuse(kAppsEntry, Refusal::Delete); },
         "Apps"},
    };
    for (const auto& c : cases) {
        test::MemoryRoots roots;
        RegistrationStore s{roots.Roots()};
        // The registration has to be complete before it is spoiled, as a removal is only partial
        // if everything was there to begin with.
        s.WriteVerbs(kInstallation);
        c.spoil(roots);
        EXPECT_THROW(s.RemoveVerbs({InstallScope::Machine, {}, {}}), RegistryError) << c.what;
        // Every key but the spoiled one has to be gone. With the first verb refusing, this shows
        // that the others were still tried and that the exception came only after them.
        for (const char* verb : kVerbs)
            EXPECT_EQ(roots.machine.Exists(verb), std::string(verb) == c.stays) << c.what << ": " << verb;
        EXPECT_EQ(roots.machine.Exists(kAppsEntry), std::string("Apps") == c.stays) << c.what;
        // What stays holds no value of the program's: no command, text or icon naming the copy,
        // no Apps entry for Settings to show.
        const std::string stays = std::string("Apps") == c.stays ? kAppsEntry : c.stays;
        // The command is looked at as well as the key itself. It may have been deleted already,
        // and the Apps entry has none, so a key that does not open is passed over.
        for (const std::string& key : {stays, stays + "\\command"}) {
            Registry registry(roots.machine, KeyAccess::Read);
            if (registry.OpenKey("\\" + key, false)) {
                // A key that refuses deletion can still be emptied. Left with its command it would
                // keep an entry in the menu for a copy that may be gone.
                EXPECT_EQ(registry.Content()->values, 0u) << c.what << ": " << key;
            }
        }
    }
}

}  // namespace
}  // namespace zv

namespace zv {
namespace {

// Record is a plain function with no object to keep lines in, so they gather here, outside the
// test. Each line is copied into a string of its own, as a view does not own its characters.
std::vector<std::string> traced;
void Record(std::string_view line) { traced.emplace_back(line); }

// What the store goes on from is told to the trace, with the key it concerns.
TEST(StoreTrace, ARefusedKeyIsTracedWithItsPath) {
    test::MemoryRoots roots;
    RegistrationStore store(roots.Roots());
    // Two refusals for two behaviours: saving the year goes on in silence, while the verbs make
    // the step fail. Both have to leave a line in the trace.
    roots.user.Refuse("Software", test::MemoryRegistry::Refusal::FullAccess);
    roots.machine.Refuse("Software\\Classes\\Drive", test::MemoryRegistry::Refusal::FullAccess);
    // The list outlives a single test run, so it is emptied before the sink is set; the count
    // below would otherwise include older lines.
    traced.clear();
    SetTraceSink(Record);
    store.SaveYearPreference();
    test::FakeFileSystem files;
    test::FakeElevation elevation;
    InstallationPolicy policy(store, files, elevation);
    // The running program's own file has to exist, since the installation step copies it.
    files.files[files.ownPath] = "build";
    InstallationSteps steps(store, files, policy);
    // The copy is made before the registry is written, so a refused verb is reported as trouble
    // with the registry and not with the file.
    EXPECT_EQ(steps.Run(InstallationStep::Install, policy.Place(InstallScope::Machine)), StepOutcome::RegistryTrouble);
    // The sink is shared by the whole process. It is taken away before the first fatal assertion,
    // which would leave the test early with Record still set.
    SetTraceSink(nullptr);
    // The year key's refusal, the copy made, then the refused verb.
    ASSERT_EQ(traced.size(), 3u);
    EXPECT_NE(traced.front().find("Software\\ZelVanor\\lannee"), std::string::npos) << traced.front();
    EXPECT_EQ(traced[1], "copied: C:\\windows\\zelvanor.exe");
    // The refusal was set at "Software\Classes\Drive", yet the line has to name the full path of
    // the verb that was wanted. The year's line likewise names its own key and not just
    // "Software", where the refusal sits.
    EXPECT_NE(traced.back().find("Software\\Classes\\Drive\\shell\\ZelVanor"), std::string::npos) << traced.back();
}

}  // namespace
}  // namespace zv
