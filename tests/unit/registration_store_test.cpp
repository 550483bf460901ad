#include "shell/registration_store.h"

#include <gtest/gtest.h>

#include <functional>

#include "memory_registry.h"
#include "shell/registry.h"

namespace zv {
namespace {

using Refusal = test::MemoryRegistry::Refusal;
const std::string kExe = "C:\\windows\\zelvanor.exe";

const std::string kCommand = "\"C:\\windows\\zelvanor.exe\" \"%V.\"";
const char* const kVerbs[] = {"Directory\\shell\\ZelVanor", "Drive\\shell\\ZelVanor",
                              "Directory\\Background\\shell\\ZelVanor"};

struct StoreTest : ::testing::Test {
    test::MemoryRegistry tree;
    RegistrationStore store{tree};

    // What an older version wrote: two verbs, the bare path.
    void RegisterAsBefore() {
        for (const char* verb : {"Directory\\shell\\ZelVanor", "Drive\\shell\\ZelVanor"}) {
            tree.SetString(verb, "ZelVanor");
            tree.SetString(std::string(verb) + "\\command", kExe);
        }
    }
};

TEST_F(StoreTest, WriteVerbsWritesEveryVerbAndKeepsOtherContent) {
    tree.SetString("Directory\\shell\\ZelVanor", "autre chose");
    tree.SetString("Directory\\shell\\ZelVanor\\lannee", "1");
    tree.SetString("Directory\\shell\\ZelVanor\\command", "C:\\ailleurs.exe");
    store.WriteVerbs(kExe);
    for (const char* verb : kVerbs) {
        EXPECT_EQ(tree.Default(verb), "ZelVanor") << verb;
        EXPECT_EQ(tree.Default(std::string(verb) + "\\command"), kCommand) << verb;
    }
    EXPECT_EQ(tree.Default("Directory\\shell\\ZelVanor\\lannee"), "1");
    EXPECT_TRUE(store.VerifyVerbs(kExe));
}

TEST_F(StoreTest, TheCommandQuotesThePathAndPassesTheClickedFolder) {
    EXPECT_EQ(CommandValueFor("C:\\WINDOWS\\zelvanor.exe"), "\"C:\\WINDOWS\\zelvanor.exe\" \"%V.\"");
    EXPECT_EQ(CommandValueFor("C:\\mon windows\\zelvanor.exe"), "\"C:\\mon windows\\zelvanor.exe\" \"%V.\"");
}

TEST_F(StoreTest, AnOlderRegistrationIsIncompleteAndWritingBringsItUpToDate) {
    RegisterAsBefore();
    EXPECT_FALSE(store.VerifyVerbs(kExe));
    store.WriteVerbs(kExe);
    EXPECT_TRUE(store.VerifyVerbs(kExe));
    EXPECT_EQ(tree.Default("Drive\\shell\\ZelVanor\\command"), kCommand);
}

TEST_F(StoreTest, WriteVerbsStopsAtTheFirstFailedWrite) {
    tree.Refuse("Directory", Refusal::FullAccess);
    EXPECT_THROW(store.WriteVerbs(kExe), RegistryError);
    EXPECT_FALSE(tree.Exists("Drive\\shell\\ZelVanor"));

    test::MemoryRegistry partial;
    RegistrationStore partialStore{partial};
    partial.Refuse("Directory\\shell\\ZelVanor", Refusal::FullAccess);
    EXPECT_THROW(partialStore.WriteVerbs(kExe), RegistryError);
    EXPECT_EQ(partial.Default("Directory\\shell\\ZelVanor"), "<absent>") << "nothing lands in another key";
    EXPECT_FALSE(partial.Exists("Drive\\shell\\ZelVanor"));

    test::MemoryRegistry commandRefused;
    RegistrationStore third{commandRefused};
    commandRefused.Refuse("Directory\\shell\\ZelVanor\\command", Refusal::FullAccess);
    EXPECT_THROW(third.WriteVerbs(kExe), RegistryError);
    EXPECT_EQ(commandRefused.Default("Directory\\shell\\ZelVanor"), "ZelVanor") << "written before the failure";
    EXPECT_FALSE(commandRefused.Exists("Drive\\shell\\ZelVanor"));
}

TEST_F(StoreTest, VerifyVerbsAcceptsOnlyTheExactRegistration) {
    struct Case {
        const char* what;
        std::function<void(test::MemoryRegistry&)> change;
        bool registered;
    } cases[] = {
        {"complete", [](test::MemoryRegistry&) {}, true},
        {"command in another case",
         [](test::MemoryRegistry& t) {
             t.SetString("Drive\\shell\\ZelVanor\\command", "\"C:\\WINDOWS\\zelvanor.exe\" \"%V.\"");
         },
         false},
        {"bare path, as an older version wrote it",
         [](test::MemoryRegistry& t) { t.SetString("Directory\\shell\\ZelVanor\\command", kExe); }, false},
        {"quoted path without the folder",
         [](test::MemoryRegistry& t) {
             t.SetString("Directory\\shell\\ZelVanor\\command", "\"C:\\windows\\zelvanor.exe\"");
         },
         false},
        {"another placeholder",
         [](test::MemoryRegistry& t) {
             t.SetString("Directory\\shell\\ZelVanor\\command", "\"C:\\windows\\zelvanor.exe\" \"%1\"");
         },
         false},
        {"background verb missing",
         [](test::MemoryRegistry& t) { t.DeleteTree("Directory\\Background\\shell\\ZelVanor"); }, false},
        {"background entry text missing",
         [](test::MemoryRegistry& t) { t.SetString("Directory\\Background\\shell\\ZelVanor", ""); }, false},
        {"a link in place of the folder verb",
         [](test::MemoryRegistry& t) {
             t.Erase("Directory\\shell\\ZelVanor");
             t.PlantLink("Directory\\shell\\ZelVanor");
         },
         false},
        {"entry text in another case", [](test::MemoryRegistry& t) { t.SetString("Drive\\shell\\ZelVanor", "zelvanor"); },
         false},
        {"drive verb missing", [](test::MemoryRegistry& t) { t.DeleteTree("Drive\\shell\\ZelVanor"); }, false},
        {"folder verb missing", [](test::MemoryRegistry& t) { t.DeleteTree("Directory\\shell\\ZelVanor"); }, false},
        {"command key missing", [](test::MemoryRegistry& t) { t.DeleteTree("Drive\\shell\\ZelVanor\\command"); },
         false},
        {"number as default value",
         [](test::MemoryRegistry& t) {
             t.SetValue("Directory\\shell\\ZelVanor", "", RegistryValue{reg_type::Dword, std::string("\1\0\0\0", 4)});
         },
         false},
        {"expandable string of the same text",
         [](test::MemoryRegistry& t) {
             t.SetString("Drive\\shell\\ZelVanor\\command", kCommand, reg_type::ExpandString);
         },
         true},
        {"readable but not writable",
         [](test::MemoryRegistry& t) { t.Refuse("Drive\\shell\\ZelVanor\\command", Refusal::FullAccess); }, true},
        {"not readable at all",
         [](test::MemoryRegistry& t) { t.Refuse("Drive\\shell\\ZelVanor\\command", Refusal::AllAccess); }, false},
    };
    for (const auto& c : cases) {
        test::MemoryRegistry t;
        RegistrationStore s{t};
        s.WriteVerbs(kExe);
        c.change(t);
        EXPECT_EQ(s.VerifyVerbs(kExe), c.registered) << c.what;
    }
}

TEST_F(StoreTest, YearKeyAloneIsNoRegistrationButIsReadNormally) {
    tree.SetString("Directory\\shell\\ZelVanor\\lannee", "1");
    EXPECT_FALSE(store.VerifyVerbs(kExe));
    EXPECT_TRUE(store.ReadYearPreference());
}

TEST_F(StoreTest, SavingThePreferenceNeverCreatesAMenuKey) {
    store.SaveYearPreference();
    EXPECT_TRUE(tree.AllKeys().empty()) << "no verb: the save is skipped";
    tree.SetString("Directory\\shell\\ZelVanor", "ZelVanor");
    store.SaveYearPreference();
    EXPECT_EQ(tree.Default("Directory\\shell\\ZelVanor\\lannee"), "1");
    store.ClearYearPreference();
    EXPECT_EQ(tree.AllKeys(), (std::set<std::string>{"Directory", "Directory\\shell", "Directory\\shell\\ZelVanor"}));
}

TEST_F(StoreTest, ALinkAtTheYearKeyIsNeitherReadNorWrittenNorDeleted) {
    store.WriteVerbs(kExe);
    tree.PlantLink("Directory\\shell\\ZelVanor\\lannee");
    EXPECT_FALSE(store.ReadYearPreference());
    store.SaveYearPreference();
    store.ClearYearPreference();
    EXPECT_TRUE(tree.Exists("Directory\\shell\\ZelVanor\\lannee"));
    EXPECT_EQ(tree.Default("Directory\\shell\\ZelVanor\\lannee"), "<absent>") << "nothing written through it";
}

TEST_F(StoreTest, YearPreferenceIsTrueOnlyForExactlyOne) {
    struct Case {
        const char* what;
        std::function<void(test::MemoryRegistry&)> plant;
        bool withYear;
    } cases[] = {
        {"plain 1", [](test::MemoryRegistry& t) { t.SetString("Directory\\shell\\ZelVanor\\lannee", "1"); }, true},
        {"expandable 1",
         [](test::MemoryRegistry& t) { t.SetString("Directory\\shell\\ZelVanor\\lannee", "1", reg_type::ExpandString); },
         true},
        {"1 then NUL and more",
         [](test::MemoryRegistry& t) {
             t.SetValue("Directory\\shell\\ZelVanor\\lannee", "",
                        RegistryValue{reg_type::String, std::string("1\0\0\0x\0\0\0", 8)});
         },
         true},
        {"number 1",
         [](test::MemoryRegistry& t) {
             t.SetValue("Directory\\shell\\ZelVanor\\lannee", "", RegistryValue{reg_type::Dword, std::string("\1\0\0\0", 4)});
         },
         false},
        {"empty", [](test::MemoryRegistry& t) { t.SetString("Directory\\shell\\ZelVanor\\lannee", ""); }, false},
        {"no default value",
         [](test::MemoryRegistry& t) { t.Open("Directory\\shell\\ZelVanor\\lannee", true, KeyAccess::Full); }, false},
        {"key absent", [](test::MemoryRegistry&) {}, false},
        {"blank 1", [](test::MemoryRegistry& t) { t.SetString("Directory\\shell\\ZelVanor\\lannee", " 1"); }, false},
        {"01", [](test::MemoryRegistry& t) { t.SetString("Directory\\shell\\ZelVanor\\lannee", "01"); }, false},
        {"true", [](test::MemoryRegistry& t) { t.SetString("Directory\\shell\\ZelVanor\\lannee", "true"); }, false},
        {"readable only",
         [](test::MemoryRegistry& t) {
             t.SetString("Directory\\shell\\ZelVanor\\lannee", "1");
             t.Refuse("Directory\\shell\\ZelVanor\\lannee", Refusal::FullAccess);
         },
         true},
        {"refused",
         [](test::MemoryRegistry& t) {
             t.SetString("Directory\\shell\\ZelVanor\\lannee", "1");
             t.Refuse("Directory\\shell\\ZelVanor\\lannee", Refusal::AllAccess);
         },
         false},
    };
    for (const auto& c : cases) {
        test::MemoryRegistry t;
        RegistrationStore s{t};
        c.plant(t);
        EXPECT_EQ(s.ReadYearPreference(), c.withYear) << c.what;
    }
}

TEST_F(StoreTest, PreferenceWritesAndDeletesNeverReport) {
    store.WriteVerbs(kExe);
    store.ClearYearPreference();
    store.SaveYearPreference();
    EXPECT_EQ(tree.Default("Directory\\shell\\ZelVanor\\lannee"), "1");
    store.ClearYearPreference();
    EXPECT_FALSE(tree.Exists("Directory\\shell\\ZelVanor\\lannee"));

    test::MemoryRegistry refusing;
    RegistrationStore refused{refusing};
    refused.WriteVerbs(kExe);
    refusing.Refuse("Directory\\shell\\ZelVanor", Refusal::FullAccess);
    refused.SaveYearPreference();
    refused.ClearYearPreference();
    EXPECT_FALSE(refusing.Exists("Directory\\shell\\ZelVanor\\lannee"));
}

TEST_F(StoreTest, RemoveVerbsTakesThePreferenceAndLeavesTheRest) {
    store.WriteVerbs(kExe);
    tree.SetString("Directory\\shell\\ZelVanor\\lannee", "1");
    tree.SetString("Directory\\shell\\open", "Ouvrir");
    store.RemoveVerbs();
    EXPECT_EQ(tree.AllKeys(), (std::set<std::string>{"Directory", "Directory\\shell", "Directory\\shell\\open",
                                                      "Directory\\Background", "Directory\\Background\\shell",
                                                      "Drive", "Drive\\shell"}));
    EXPECT_FALSE(store.ReadYearPreference());
    store.RemoveVerbs();  // absent verbs are fine
    RegisterAsBefore();   // and so is an older registration without the background verb
    store.RemoveVerbs();
    EXPECT_FALSE(tree.Exists("Directory\\shell\\ZelVanor"));
}

TEST_F(StoreTest, AVerbKeyLeftBehindIsAFailedRemovalAfterEveryVerbWasTried) {
    struct Case {
        const char* what;
        std::function<void(test::MemoryRegistry&)> spoil;
        const char* stays;
    } cases[] = {
        {"a command that refuses deletion",
         [](test::MemoryRegistry& t) { t.Refuse("Drive\\shell\\ZelVanor\\command", Refusal::Delete); },
         "Drive\\shell\\ZelVanor"},
        {"the first verb refuses deletion",
         [](test::MemoryRegistry& t) { t.Refuse("Directory\\shell\\ZelVanor", Refusal::Delete); },
         "Directory\\shell\\ZelVanor"},
        {"a link beneath the folder verb",
         [](test::MemoryRegistry& t) { t.PlantLink("Directory\\shell\\ZelVanor\\lannee"); },
         "Directory\\shell\\ZelVanor"},
    };
    for (const auto& c : cases) {
        test::MemoryRegistry t;
        RegistrationStore s{t};
        s.WriteVerbs(kExe);
        c.spoil(t);
        EXPECT_THROW(s.RemoveVerbs(), RegistryError) << c.what;
        for (const char* verb : kVerbs) EXPECT_EQ(t.Exists(verb), std::string(verb) == c.stays) << c.what << ": " << verb;
    }
}

}  // namespace
}  // namespace zv
