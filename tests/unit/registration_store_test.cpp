#include "shell/registration_store.h"

#include <gtest/gtest.h>

#include <functional>

#include "fakes.h"
#include "memory_registry.h"
#include "shell/messages.h"
#include "shell/registry.h"

namespace zv {
namespace {

using Refusal = test::MemoryRegistry::Refusal;
const std::string kExe = "C:\\windows\\zelvanor.exe";

struct StoreTest : ::testing::Test {
    test::MemoryRegistry tree;
    test::ScriptedDialogs dialogs;
    test::RecordingLifecycle lifecycle;
    RegistrationStore store{tree, dialogs, lifecycle};

    void Register(const std::string& command = kExe) {
        tree.SetString("Directory\\shell\\ZelVanor", "ZelVanor");
        tree.SetString("Directory\\shell\\ZelVanor\\command", command);
        tree.SetString("Drive\\shell\\ZelVanor", "ZelVanor");
        tree.SetString("Drive\\shell\\ZelVanor\\command", command);
    }
};

TEST_F(StoreTest, WriteVerbsWritesFourValuesAndKeepsOtherContent) {
    tree.SetString("Directory\\shell\\ZelVanor", "autre chose");
    tree.SetString("Directory\\shell\\ZelVanor\\lannee", "1");
    tree.SetString("Directory\\shell\\ZelVanor\\command", "C:\\ailleurs.exe");
    store.WriteVerbs(kExe);
    EXPECT_EQ(tree.Default("Directory\\shell\\ZelVanor"), "ZelVanor");
    EXPECT_EQ(tree.Default("Directory\\shell\\ZelVanor\\command"), kExe);
    EXPECT_EQ(tree.Default("Drive\\shell\\ZelVanor"), "ZelVanor");
    EXPECT_EQ(tree.Default("Drive\\shell\\ZelVanor\\command"), kExe);
    EXPECT_EQ(tree.Default("Directory\\shell\\ZelVanor\\lannee"), "1");
    EXPECT_TRUE(store.VerifyVerbs(kExe));
}

TEST_F(StoreTest, CommandIsQuotedOnlyWhenThePathHoldsABlank) {
    EXPECT_EQ(CommandValueFor("C:\\WINDOWS\\zelvanor.exe"), "C:\\WINDOWS\\zelvanor.exe");
    EXPECT_EQ(CommandValueFor("C:\\Program Files\\w\\zelvanor.exe"), "\"C:\\Program Files\\w\\zelvanor.exe\"");
    const std::string spaced = "C:\\mon windows\\zelvanor.exe";
    store.WriteVerbs(spaced);
    EXPECT_EQ(tree.Default("Drive\\shell\\ZelVanor\\command"), "\"" + spaced + "\"");
    EXPECT_TRUE(store.VerifyVerbs(spaced));
    Register(spaced);
    EXPECT_FALSE(store.VerifyVerbs(spaced)) << "the bare form of a path with a blank is not ours";
}

TEST_F(StoreTest, WriteVerbsStopsAtTheFirstFailedWrite) {
    tree.Refuse("Directory", Refusal::FullAccess);
    EXPECT_THROW(store.WriteVerbs(kExe), RegistryError);
    EXPECT_FALSE(tree.Exists("Drive\\shell\\ZelVanor"));

    test::MemoryRegistry partial;
    RegistrationStore partialStore{partial, dialogs, lifecycle};
    partial.Refuse("Directory\\shell\\ZelVanor", Refusal::FullAccess);
    EXPECT_THROW(partialStore.WriteVerbs(kExe), RegistryError);
    EXPECT_EQ(partial.Default("Directory\\shell\\ZelVanor"), "<absent>") << "nothing lands in another key";
    EXPECT_FALSE(partial.Exists("Drive\\shell\\ZelVanor"));

    test::MemoryRegistry commandRefused;
    RegistrationStore third{commandRefused, dialogs, lifecycle};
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
         [](test::MemoryRegistry& t) { t.SetString("Drive\\shell\\ZelVanor\\command", "C:\\WINDOWS\\zelvanor.exe"); },
         false},
        {"command in quotes",
         [](test::MemoryRegistry& t) {
             t.SetString("Directory\\shell\\ZelVanor\\command", "\"C:\\windows\\zelvanor.exe\"");
         },
         false},
        {"command with an argument",
         [](test::MemoryRegistry& t) {
             t.SetString("Directory\\shell\\ZelVanor\\command", "C:\\windows\\zelvanor.exe %1");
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
             t.SetString("Drive\\shell\\ZelVanor\\command", "C:\\windows\\zelvanor.exe", reg_type::ExpandString);
         },
         true},
        {"readable but not writable",
         [](test::MemoryRegistry& t) { t.Refuse("Drive\\shell\\ZelVanor\\command", Refusal::FullAccess); }, true},
        {"not readable at all",
         [](test::MemoryRegistry& t) { t.Refuse("Drive\\shell\\ZelVanor\\command", Refusal::AllAccess); }, false},
    };
    for (const auto& c : cases) {
        test::MemoryRegistry t;
        RegistrationStore s{t, dialogs, lifecycle};
        s.WriteVerbs(kExe);
        c.change(t);
        EXPECT_EQ(s.VerifyVerbs(kExe), c.registered) << c.what;
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(StoreTest, YearKeyAloneIsNoRegistrationButIsReadNormally) {
    store.WriteClassesDefault(keys::YearKey, "1");
    EXPECT_EQ(tree.Default("Directory\\shell\\ZelVanor"), "<absent>");
    EXPECT_FALSE(store.VerifyVerbs(kExe));
    EXPECT_TRUE(store.ReadYearPreference());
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
        RegistrationStore s{t, dialogs, lifecycle};
        c.plant(t);
        EXPECT_EQ(s.ReadYearPreference(), c.withYear) << c.what;
    }
}

TEST_F(StoreTest, PreferenceWritesAndDeletesNeverReport) {
    store.DeleteClassesKey(keys::YearKey);
    store.WriteClassesDefault(keys::YearKey, "1");
    EXPECT_EQ(tree.Default("Directory\\shell\\ZelVanor\\lannee"), "1");
    store.DeleteClassesKey(keys::YearKey);
    EXPECT_FALSE(tree.Exists("Directory\\shell\\ZelVanor\\lannee"));

    test::MemoryRegistry refusing;
    RegistrationStore refused{refusing, dialogs, lifecycle};
    refusing.Refuse("Directory\\shell", Refusal::FullAccess);
    refused.WriteClassesDefault(keys::YearKey, "1");
    refused.DeleteClassesKey(keys::YearKey);
    EXPECT_FALSE(refusing.Exists("Directory\\shell\\ZelVanor"));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(lifecycle.endedAtOnce);
}

TEST_F(StoreTest, RemoveVerbsTakesThePreferenceAndLeavesTheRest) {
    Register();
    tree.SetString("Directory\\shell\\ZelVanor\\lannee", "1");
    tree.SetString("Directory\\shell\\open", "Ouvrir");
    store.RemoveVerbs();
    EXPECT_EQ(tree.AllKeys(), (std::set<std::string>{"Directory", "Directory\\shell", "Directory\\shell\\open", "Drive",
                                                      "Drive\\shell"}));
    EXPECT_FALSE(store.ReadYearPreference());
    store.RemoveVerbs();  // absent verbs are fine
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(StoreTest, AVerbKeyLeftBehindIsAFailedRemoval) {
    Register();
    tree.Refuse("Drive\\shell\\ZelVanor\\command", Refusal::Delete);
    EXPECT_THROW(store.RemoveVerbs(), test::EndedAtOnce);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0], (test::ScriptedDialogs::Shown{MessageKind::Plain,
                                                               "Désinstallation impossible.\r\nVous avez bidouillé quoi, là ?"}));
    EXPECT_FALSE(tree.Exists("Directory\\shell\\ZelVanor"));
}

}  // namespace
}  // namespace zv
