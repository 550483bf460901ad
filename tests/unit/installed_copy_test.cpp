// A later build reaching the PC: what a step finds at the copy's path, the replacement that never
// leaves the installation without a working copy, the silent removal that leaves nothing, and the
// clean-up of what was set aside.
#include "shell/installed_copy.h"

#include <gtest/gtest.h>

#include <functional>

#include "shell/elevated_step.h"
#include "shell/registry.h"
#include "shell/silent_steps.h"
#include "test_machine.h"
#include "texts.h"

namespace zv {
namespace {

using test::kInstalledExe;
using test::kUserExe;
using test::kUserFolder;
using Shown = test::ScriptedDialogs::Shown;

constexpr FileVersion kOlder = {{2, 1, 9, 9}};
constexpr FileVersion kNewer = {{2, 2, 0, 1}};  // a later revision of this build's version counts

bool EndsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(ExamineCopy, WhatIsAtTheCopysPath) {
    static_assert(kOlder < kOwnVersion && kOwnVersion < kNewer);
    struct Case {
        const char* what;
        std::function<void(test::FakeFileSystem&)> put;
        CopyState state;
    } cases[] = {
        {"nothing", [](test::FakeFileSystem&) {}, CopyState::Missing},
        {"a folder of that name", [](test::FakeFileSystem& f) { f.folders.insert(kInstalledExe); }, CopyState::Foreign},
        {"another program's file, or no version record",
         [](test::FakeFileSystem& f) {
             f.files[kInstalledExe] = "autre";
             f.foreignFiles.insert(kInstalledExe);
         },
         CopyState::Foreign},
        {"an older copy",
         [](test::FakeFileSystem& f) {
             f.files[kInstalledExe] = "2.1";
             f.versions[kInstalledExe] = kOlder;
         },
         CopyState::Older},
        {"an older copy, damaged",
         [](test::FakeFileSystem& f) {
             f.files[kInstalledExe] = "2.1";
             f.versions[kInstalledExe] = kOlder;
             f.notProgramCopies.insert(kInstalledExe);
         },
         CopyState::Older},
        {"this version, whole", [](test::FakeFileSystem& f) { f.files[kInstalledExe] = "2.2"; }, CopyState::Same},
        {"this version, damaged",
         [](test::FakeFileSystem& f) {
             f.files[kInstalledExe] = "2.2 abîmé";
             f.notProgramCopies.insert(kInstalledExe);
         },
         CopyState::Damaged},
        {"a newer copy",
         [](test::FakeFileSystem& f) {
             f.files[kInstalledExe] = "2.3";
             f.versions[kInstalledExe] = kNewer;
         },
         CopyState::Newer},
        {"a newer copy, damaged: still never replaced by an older build",
         [](test::FakeFileSystem& f) {
             f.files[kInstalledExe] = "2.3";
             f.versions[kInstalledExe] = kNewer;
             f.notProgramCopies.insert(kInstalledExe);
         },
         CopyState::Newer},
    };
    for (const auto& c : cases) {
        test::FakeFileSystem files;
        c.put(files);
        EXPECT_EQ(ExamineCopy(files, kInstalledExe), c.state) << c.what;
    }
}

TEST(FileVersion, ComparedPartByPartAndShownWithItsThreeFields) {
    EXPECT_LT((FileVersion{{2, 2, 0, 0}}), (FileVersion{{2, 10, 0, 0}}));
    EXPECT_LT((FileVersion{{2, 9, 9, 9}}), (FileVersion{{3, 0, 0, 0}}));
    EXPECT_LT((FileVersion{{2, 2, 0, 0}}), (FileVersion{{2, 2, 0, 1}}));
    EXPECT_EQ(DisplayText(FileVersion{{2, 10, 3, 4}}), "2.10.3");
    EXPECT_EQ(FullText(FileVersion{{2, 10, 3, 4}}), "2.10.3.4");
}

// Each step of a replacement refused in turn: the old copy is back at its path, byte for byte,
// with its version record, and nothing else of the program's is left in the folder.
TEST(ReplaceCopy, AnyStepThatFailsPutsTheOldCopyBack) {
    struct Case {
        const char* what;
        std::function<void(test::FakeFileSystem&)> spoil;
    } cases[] = {
        {"the new copy cannot be written", [](test::FakeFileSystem& f) { f.copyRefused = true; }},
        {"the old copy cannot be set aside",
         [](test::FakeFileSystem& f) {
             f.renameRefused = [](const std::string& from, const std::string&) { return from == kInstalledExe; };
         }},
        {"the new copy cannot take its place",
         [](test::FakeFileSystem& f) {
             f.renameRefused = [](const std::string& from, const std::string&) { return EndsWith(from, ".partial"); };
         }},
        {"every name but the program's own is taken",
         [](test::FakeFileSystem& f) {
             for (int n = 1; n <= 32; ++n) f.files["C:\\windows\\zelvanor.exe." + std::to_string(n) + ".old"] = "x";
         }},
    };
    for (const auto& c : cases) {
        test::FakeFileSystem files;
        files.files[files.ownPath] = "new build";
        files.files[kInstalledExe] = "old build";
        files.versions[kInstalledExe] = kOlder;
        c.spoil(files);
        const auto before = files.files;
        EXPECT_FALSE(ReplaceCopy(files, kInstalledExe, true)) << c.what;
        EXPECT_EQ(files.files, before) << c.what;
        EXPECT_EQ(ExamineCopy(files, kInstalledExe), CopyState::Older) << c.what << ": still the old, working copy";
    }
}

TEST(ReplaceCopy, ARunningOldCopyIsReplacedAndGoesAtTheNextRestartOrStart) {
    for (bool mayAskRestart : {true, false}) {
        test::FakeFileSystem files;
        files.files[files.ownPath] = "new build";
        files.files[kInstalledExe] = "old build";
        files.versions[kInstalledExe] = kOlder;
        files.running.insert(kInstalledExe);  // a window of it is open
        ASSERT_TRUE(ReplaceCopy(files, kInstalledExe, mayAskRestart));
        EXPECT_EQ(files.files.at(kInstalledExe), "new build");
        const std::string aside = "C:\\windows\\zelvanor.exe.1.old";
        EXPECT_EQ(files.files.at(aside), "old build") << "the running file was renamed, not deleted";
        EXPECT_EQ(files.deletedAtRestart, mayAskRestart ? std::vector{aside} : std::vector<std::string>{});
        // The window closed, the next start of any ZelVanor takes the old file away.
        files.running.clear();
        RemoveCopiesSetAside(files, "C:\\windows");
        EXPECT_FALSE(files.HasFile(aside));
        EXPECT_EQ(files.files.at(kInstalledExe), "new build");
    }
}

TEST(RemoveCopiesSetAside, DeletesOnlyItsOwnNamesHoldingZelVanor) {
    test::FakeFileSystem files;
    const std::string folder = "C:\\windows";
    const auto at = [&](const char* name) { return folder + "\\" + name; };
    for (const char* name :
         {"zelvanor.exe.1.old", "ZELVANOR.EXE.32.OLD", "zelvanor.exe.7.old", "zelvanor.exe.33.old", "zelvanor.exe.old",
          "zelvanor.exe.1.old.txt", "zelvanor.exe.01.old", "zelvanor.exe", "autre.exe.1.old", "zelvanor.exe.2.old"})
        files.files[at(name)] = name;
    files.foreignFiles.insert(at("zelvanor.exe.7.old"));  // a name of ours, another program's file
    files.running.insert(at("zelvanor.exe.2.old"));       // still open: tried again at a later start
    files.files["C:\\windows\\system32\\zelvanor.exe.1.old"] = "elsewhere";
    RemoveCopiesSetAside(files, folder);
    EXPECT_FALSE(files.HasFile(at("zelvanor.exe.1.old")));
    EXPECT_FALSE(files.HasFile(at("ZELVANOR.EXE.32.OLD")));
    for (const char* kept : {"zelvanor.exe.7.old", "zelvanor.exe.33.old", "zelvanor.exe.old", "zelvanor.exe.1.old.txt",
                             "zelvanor.exe.01.old", "zelvanor.exe", "autre.exe.1.old", "zelvanor.exe.2.old"})
        EXPECT_TRUE(files.HasFile(at(kept))) << kept;
    EXPECT_TRUE(files.HasFile("C:\\windows\\system32\\zelvanor.exe.1.old"));
}

// /install over what is there, in each installation: replaced when older or damaged, kept when of
// this version, never touched when newer or not ZelVanor's.
TEST(SilentInstallOver, EachKindOfCopy) {
    struct Case {
        const char* what;
        std::function<void(test::FakeFileSystem&, const std::string&)> put;
        std::uint32_t code;
        bool replaced;
    } cases[] = {
        {"older", [](test::FakeFileSystem& f, const std::string& p) { f.versions[p] = kOlder; }, 0, true},
        {"this version", [](test::FakeFileSystem&, const std::string&) {}, 0, false},
        {"this version, damaged", [](test::FakeFileSystem& f, const std::string& p) { f.notProgramCopies.insert(p); },
         0, true},
        {"newer", [](test::FakeFileSystem& f, const std::string& p) { f.versions[p] = kNewer; }, 1638, false},
        {"another program's", [](test::FakeFileSystem& f, const std::string& p) { f.foreignFiles.insert(p); }, 1603,
         false},
    };
    for (InstallScope scope : {InstallScope::Machine, InstallScope::User}) {
        for (const auto& c : cases) {
            test::TestMachine m;
            const bool user = scope == InstallScope::User;
            const std::string exe = user ? kUserExe : kInstalledExe;
            user ? m.InstallForTheUser("old build") : m.Install("old build");
            c.put(m.files, exe);
            // The Apps entry as that copy's run left it.
            const Installation place = user ? test::InstalledForTheUser() : test::InstalledInWindows();
            const auto keysBefore = (user ? m.user : m.machine).AllKeys();
            EXPECT_EQ(RunSilentStep(InstallationStep::Install, scope, m.policy, m.steps, m.store), c.code) << c.what;
            EXPECT_EQ(m.files.files.at(exe), c.replaced ? "new build" : "old build") << c.what;
            if (c.code == 1638) {
                EXPECT_EQ((user ? m.user : m.machine).AllKeys(), keysBefore) << c.what;
            }
            if (c.code == 0) {
                EXPECT_TRUE(m.store.VerifyVerbs(place)) << c.what;
                Registry registry(user ? static_cast<RegistryBackend&>(m.user) : m.machine);
                ASSERT_TRUE(registry.OpenKey("\\" + test::kAppsEntry, false));
                EXPECT_EQ(registry.ReadString("DisplayVersion"), DisplayText(kOwnVersion)) << c.what;
            }
            for (const auto& [path, _] : m.files.files)
                EXPECT_FALSE(EndsWith(path, ".old") || EndsWith(path, ".partial")) << c.what << ": " << path;
        }
    }
}

// The double-click of a download over an older copy asks as for a missing one.
TEST(DoubleClickOverAnOlderCopy, AsksReplacesOnYesAndGoesOnAfterNo) {
    for (Answer answer : {Answer::Yes, Answer::No}) {
        test::TestMachine m;
        m.Install("old build");
        m.files.versions[kInstalledExe] = kOlder;
        m.dialogs.answers = {answer};
        const InstallationCheck check = m.flows.CheckInstallation();
        ASSERT_FALSE(m.dialogs.shown.empty());
        EXPECT_EQ(m.dialogs.shown.front(), (Shown{MessageKind::Confirmation, kFrench.UpdateQuestion}));
        if (answer == Answer::Yes) {
            EXPECT_TRUE(check.installationRan);
            EXPECT_EQ(m.dialogs.shown.back(), (Shown{MessageKind::Information, kFrench.InstallationDone}));
            EXPECT_EQ(m.files.files.at(kInstalledExe), "new build");
            EXPECT_TRUE(m.Registered());
        } else {
            EXPECT_FALSE(check.installationRan) << "the run goes on";
            EXPECT_EQ(m.dialogs.shown.back(), (Shown{MessageKind::Information, kFrench.TooBad}));
            EXPECT_EQ(m.files.files.at(kInstalledExe), "old build");
        }
    }
}

// The menu's own copy starting reads no version; a newer or foreign copy asks nothing; a limited
// administrator's "&Oui" replaces through the elevated copy, a standard user's own with no prompt.
TEST(DoubleClickOverACopy, WhoAsksAndWhoActs) {
    {
        test::TestMachine m;
        m.Install("old build");
        m.files.versions[kInstalledExe] = kOlder;
        m.files.ownPath = kInstalledExe;  // started from its menu entry
        m.flows.CheckInstallation();
        EXPECT_TRUE(m.dialogs.shown.empty());
    }
    for (auto mark : {+[](test::FakeFileSystem& f) { f.versions[kInstalledExe] = kNewer; },
                      +[](test::FakeFileSystem& f) { f.foreignFiles.insert(kInstalledExe); }}) {
        test::TestMachine m;
        m.Install("old build");
        mark(m.files);
        EXPECT_FALSE(m.flows.CheckInstallation().installationRan);
        EXPECT_TRUE(m.dialogs.shown.empty());
        EXPECT_EQ(m.files.files.at(kInstalledExe), "old build");
    }
    {
        test::TestMachine m;
        m.elevation.rights = TokenRights::Elevatable;
        m.Install("old build");
        m.files.versions[kInstalledExe] = kOlder;
        m.dialogs.answers = {Answer::Yes};
        m.flows.CheckInstallation();
        EXPECT_EQ(m.dialogs.shown.front(), (Shown{MessageKind::Confirmation, kFrench.UpdateQuestion, true}));
        EXPECT_EQ(m.elevation.handedOver, std::vector{InstallationStep::Install});
        EXPECT_EQ(m.files.files.at(kInstalledExe), "new build");
    }
    {
        test::TestMachine m;
        m.elevation.rights = TokenRights::Standard;
        m.InstallForTheUser("old build");
        m.files.versions[kUserExe] = kOlder;
        m.dialogs.answers = {Answer::Yes};
        m.flows.CheckInstallation();
        EXPECT_EQ(m.dialogs.shown.front(), (Shown{MessageKind::Confirmation, kFrench.UpdateQuestion, false}));
        EXPECT_TRUE(m.elevation.handedOver.empty());
        EXPECT_EQ(m.files.files.at(kUserExe), "new build");
        EXPECT_EQ(m.dialogs.shown.back(), (Shown{MessageKind::Information, kFrench.InstallationDone}));
    }
}

// /uninstall as the Apps entry's QuietUninstallString runs it: from the copy itself, which Windows
// will not delete while it runs.
TEST(SilentRemoval, LeavesNoCopyAndNoFolder) {
    struct Case {
        const char* what;
        InstallScope scope;
        bool fromTheCopy;
        bool somethingElseInTheFolder;
    } cases[] = {
        {"the machine's, from a download", InstallScope::Machine, false, false},
        {"the machine's, from the copy", InstallScope::Machine, true, false},
        {"the user's, from a download", InstallScope::User, false, false},
        {"the user's, from the copy", InstallScope::User, true, false},
        {"the user's, with a file of the user's in the folder", InstallScope::User, true, true},
    };
    for (const auto& c : cases) {
        test::TestMachine m;
        const bool user = c.scope == InstallScope::User;
        const std::string exe = user ? kUserExe : kInstalledExe;
        user ? m.InstallForTheUser() : m.Install();
        if (c.fromTheCopy) {
            m.files.ownPath = exe;
            m.files.running.insert(exe);
        }
        if (c.somethingElseInTheFolder) m.files.files[kUserFolder + "\\notes.txt"] = "à moi";
        EXPECT_EQ(RunSilentStep(InstallationStep::Remove, c.scope, m.policy, m.steps, m.store), 0u) << c.what;
        EXPECT_FALSE(m.files.AnyEntryExists(exe)) << c.what << ": the copy's path holds nothing";
        EXPECT_FALSE(m.store.AnyKeyOf({c.scope, {}, {}})) << c.what;
        if (user) {
            EXPECT_EQ(m.files.HasFolder(kUserFolder), c.somethingElseInTheFolder) << c.what;
        }
        if (c.somethingElseInTheFolder) {
            EXPECT_EQ(m.files.files.at(kUserFolder + "\\notes.txt"), "à moi");
        }
        if (c.fromTheCopy && user) {
            EXPECT_TRUE(m.files.HasFile(m.files.temporaryDirectory + "\\zelvanor.exe.1.old"))
                << c.what << ": out of the user's folder until the next start";
            EXPECT_TRUE(m.files.deletedAtRestart.empty()) << c.what << ": a user's run may not ask for that";
        }
        if (c.fromTheCopy && !user) {
            EXPECT_EQ(m.files.deletedAtRestart, std::vector<std::string>{"C:\\windows\\zelvanor.exe.1.old"}) << c.what;
        }
    }
}

TEST(SilentRemoval, AnotherProgramsFileAtTheCopysPathStays) {
    test::TestMachine m;
    m.Install("autre programme");
    m.files.foreignFiles.insert(kInstalledExe);
    EXPECT_EQ(RunSilentStep(InstallationStep::Remove, InstallScope::Machine, m.policy, m.steps, m.store), 0u);
    EXPECT_EQ(m.files.files.at(kInstalledExe), "autre programme");
    EXPECT_FALSE(m.store.AnyKeyOf(test::InstalledInWindows()));
}

// The interactive removals keep the copy and say where.
TEST(InteractiveRemoval, KeepsTheCopy) {
    test::TestMachine m;
    m.Install();
    m.dialogs.answers = {Answer::Yes};
    EXPECT_EQ(m.flows.CommandLineRemoval(), RemovalResult::Removed);
    EXPECT_EQ(m.files.files.at(kInstalledExe), "installed build");
}

}  // namespace
}  // namespace zv

namespace zv {
namespace {

// Everything a run does to an installation (what it finds, the copy, the keys) happens under that
// installation's lock, so that a second run of it waits instead of finding it half-replaced: the
// silent switches, the elevated copy's step and a step of the program's own, the user's and the
// machine's. A lock that cannot be had in time stops nothing.
TEST(StepLock, EveryStepOfARunHoldsItsInstallationsLock) {
    struct Case {
        const char* what;
        std::function<void(test::TestMachine&)> run;
        bool perUser;
    } cases[] = {
        {"/install /user",
         [](test::TestMachine& m) {
             RunSilentStep(InstallationStep::Install, InstallScope::User, m.policy, m.steps, m.store);
         },
         true},
        {"/install",
         [](test::TestMachine& m) {
             RunSilentStep(InstallationStep::Install, InstallScope::Machine, m.policy, m.steps, m.store);
         },
         false},
        {"the elevated copy's step",
         [](test::TestMachine& m) {
             m.steps.RunElevatedStep(ElevatedStep{InstallationStep::Install, InstallScope::Machine});
         },
         false},
        {"the first run's yes",
         [](test::TestMachine& m) {
             m.dialogs.answers = {Answer::Yes};
             m.flows.CheckInstallation();
         },
         false},
    };
    for (const Case& c : cases) {
        for (bool timesOut : {false, true}) {
            test::TestMachine m;
            m.lock.timesOut = timesOut;
            int heldDuringTheCopy = -1;
            m.files.beforeCopy = [&] { heldDuringTheCopy = m.lock.held; };
            c.run(m);
            EXPECT_EQ(heldDuringTheCopy, timesOut ? 0 : 1) << c.what;
            EXPECT_EQ(m.lock.held, 0) << c.what << ": let go at the end";
            EXPECT_EQ(m.lock.perUser, std::vector<bool>{c.perUser}) << c.what;
            EXPECT_TRUE(c.perUser ? m.RegisteredForTheUser() : m.Registered())
                << c.what << (timesOut ? ", timed out" : "");
        }
    }
}

}  // namespace
}  // namespace zv

namespace zv {
namespace {

// Nothing the program sets aside stays for ever, a read-only copy's included: it is replaced like
// any other (the new copy read-only as the user had it), and an installation or a removal takes
// away what an earlier run left beside the copy. A removal that cannot is no success.
TEST(SetAside, NothingIsLeftForEverAndAReadOnlyCopyIsReplacedLikeAnyOther) {
    const std::string leftBefore = test::kUserFolder + "\\zelvanor.exe.1.old";
    {
        test::TestMachine m;
        m.InstallForTheUser("older build");
        m.files.versions[test::kUserExe] = {{2, 1, 0, 0}};
        m.files.readOnly.insert(test::kUserExe);
        m.files.files[leftBefore] = "set aside by an earlier run";
        EXPECT_EQ(RunSilentStep(InstallationStep::Install, InstallScope::User, m.policy, m.steps, m.store), 0u);
        EXPECT_EQ(m.files.files.at(test::kUserExe), "new build");
        EXPECT_EQ(m.files.FileNamesIn(test::kUserFolder, ""), std::vector<std::string>{"zelvanor.exe"});
        EXPECT_TRUE(m.files.IsReadOnly(test::kUserExe)) << "as the user had it";
        EXPECT_EQ(RunSilentStep(InstallationStep::Remove, InstallScope::User, m.policy, m.steps, m.store), 0u);
        EXPECT_FALSE(m.files.AnyEntryExists(test::kUserFolder)) << "the read-only copy and its folder go";
    }
    {
        // A copy set aside that is still running keeps the folder: the removal says it failed.
        test::TestMachine m;
        m.InstallForTheUser();
        m.files.files[leftBefore] = "still running";
        m.files.running.insert(leftBefore);
        EXPECT_EQ(RunSilentStep(InstallationStep::Remove, InstallScope::User, m.policy, m.steps, m.store), 1603u);
        EXPECT_TRUE(m.files.HasFile(leftBefore));
        m.files.running.clear();
        EXPECT_EQ(RunSilentStep(InstallationStep::Remove, InstallScope::User, m.policy, m.steps, m.store), 0u);
        EXPECT_FALSE(m.files.AnyEntryExists(test::kUserFolder));
    }
    {
        // Another program's file keeps the folder, and that is no failure.
        test::TestMachine m;
        m.InstallForTheUser();
        m.files.files[test::kUserFolder + "\\notes.txt"] = "mine";
        EXPECT_EQ(RunSilentStep(InstallationStep::Remove, InstallScope::User, m.policy, m.steps, m.store), 0u);
        EXPECT_EQ(m.files.files.at(test::kUserFolder + "\\notes.txt"), "mine");
    }
}

}  // namespace
}  // namespace zv
