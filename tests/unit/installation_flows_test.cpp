#include "shell/installation_flows.h"

#include <gtest/gtest.h>

#include <functional>

#include "fakes.h"
#include "memory_registry.h"
#include "shell/messages.h"

namespace zv {
namespace {

using Shown = test::ScriptedDialogs::Shown;
using Refusal = test::MemoryRegistry::Refusal;
const std::string kInstalled = "C:\\windows\\zelvanor.exe";

// A fresh machine: the registry, the disk with the new build on it, the boxes, the program's end.
struct Machine {
    test::MemoryRegistry tree;
    test::FakeFileSystem files;
    test::ScriptedDialogs dialogs;
    test::RecordingLifecycle lifecycle;
    RegistrationStore store{tree};
    InstallationFlows flows{store, files, dialogs, lifecycle};

    Machine() { files.files[files.ownPath] = "new build"; }
};

struct FlowsTest : ::testing::Test, Machine {
    void Install() {
        files.files[kInstalled] = "installed build";
        store.WriteVerbs(kInstalled);
    }
};

TEST_F(FlowsTest, InstalledPathAppendsTheNameUnchanged) {
    EXPECT_EQ(InstallationFlows::InstalledExePathFor("C:\\WINDOWS"), "C:\\WINDOWS\\zelvanor.exe");
    EXPECT_EQ(InstallationFlows::InstalledExePathFor("C:\\"), "C:\\\\zelvanor.exe");
    EXPECT_EQ(InstallationFlows::InstalledExePathFor(""), "\\zelvanor.exe");
}

TEST_F(FlowsTest, FirstRunInstallsOnEveryAnswerButNo) {
    for (Answer answer : {Answer::Yes, Answer::Closed}) {
        Machine m;
        auto& [t, f, d, l, s, fl] = m;
        d.answers = {answer};
        EXPECT_THROW(fl.CheckInstallation(), test::EndedAtOnce);
        EXPECT_EQ(d.shown, (std::vector<Shown>{{MessageKind::Confirmation, std::string(messages::UpdateQuestion)},
                                               {MessageKind::Information, std::string(messages::InstallationDone)}}));
        EXPECT_EQ(f.files.at(kInstalled), "new build");
        EXPECT_TRUE(s.VerifyVerbs(kInstalled));
    }
}

TEST_F(FlowsTest, FirstRunDeclinedGoesOnUnregistered) {
    dialogs.answers = {Answer::No};
    const InstallationCheck check = flows.CheckInstallation();
    EXPECT_EQ(dialogs.shown, (std::vector<Shown>{{MessageKind::Confirmation, std::string(messages::UpdateQuestion)},
                                                 {MessageKind::Information, "Tant pis..."}}));
    EXPECT_EQ(check.installedExePath, kInstalled);
    EXPECT_FALSE(check.registered);
    EXPECT_FALSE(files.AnyEntryExists(kInstalled));
    EXPECT_TRUE(tree.AllKeys().empty());
    EXPECT_FALSE(lifecycle.endedAtOnce);
}

TEST_F(FlowsTest, CopyThatFailsWritesNoMenuEntryAndSaysSo) {
    files.copyRefused = true;
    dialogs.answers = {Answer::Yes};
    EXPECT_THROW(flows.CheckInstallation(), test::EndedAtOnce);
    EXPECT_EQ(dialogs.shown.back(),
              (Shown{MessageKind::Error, "Erreur de copie.\r\n Avez-vous les droits administrateur sur cette machine ?"}));
    EXPECT_TRUE(tree.AllKeys().empty()) << "no entry that starts a missing program";
}

TEST_F(FlowsTest, CompletionMakesAMissingCopyFirst) {
    dialogs.answers = {Answer::No};
    const InstallationCheck check = flows.CheckInstallation();
    dialogs.shown.clear();
    flows.CompleteRegistration(check.installedExePath, [] {});
    EXPECT_EQ(files.files.at(kInstalled), "new build");
    EXPECT_TRUE(store.VerifyVerbs(kInstalled));
    EXPECT_EQ(dialogs.shown, (std::vector<Shown>{{MessageKind::Information, std::string(messages::CompletionDone)}}));
    EXPECT_EQ(lifecycle.endRequests, 1);
}

TEST_F(FlowsTest, CompletionWithoutACopyWritesNothing) {
    struct Case {
        const char* what;
        std::function<void(test::FakeFileSystem&)> spoil;
    } cases[] = {
        {"the copy is refused", [](test::FakeFileSystem& f) { f.copyRefused = true; }},
        {"a folder has the copy's name", [](test::FakeFileSystem& f) { f.folders.insert(kInstalled); }},
    };
    for (const auto& c : cases) {
        Machine m;
        auto& [t, f, d, l, s, fl] = m;
        c.spoil(f);
        bool hidden = false;
        fl.CompleteRegistration(kInstalled, [&] { hidden = true; });
        EXPECT_EQ(d.shown, (std::vector<Shown>{{MessageKind::Error, std::string(messages::CopyFailed)}})) << c.what;
        EXPECT_TRUE(t.AllKeys().empty()) << c.what;
        EXPECT_FALSE(hidden) << c.what;
        EXPECT_EQ(l.endRequests, 1) << c.what;
        EXPECT_FALSE(l.endedAtOnce) << c.what;
    }
}

TEST_F(FlowsTest, RegistryRefusedAtInstallationShowsTheLizard) {
    tree.Refuse("Directory", Refusal::FullAccess);
    dialogs.answers = {Answer::Yes};
    EXPECT_THROW(flows.CheckInstallation(), test::EndedAtOnce);
    EXPECT_EQ(dialogs.shown.back(),
              (Shown{MessageKind::Error, "Arrgghh !\n\rJe ne sais pas ce qui se passe mais y a comme un lézard...\n\r"}));
    EXPECT_EQ(files.files.at(kInstalled), "new build") << "the copy is tried first";
}

TEST_F(FlowsTest, InstalledCopyIsNeverReplaced) {
    files.files[kInstalled] = "older installed build";
    const InstallationCheck check = flows.CheckInstallation();
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(check.registered);
    flows.CompleteRegistration(check.installedExePath, [] {});
    EXPECT_EQ(files.files.at(kInstalled), "older installed build");
}

TEST_F(FlowsTest, AnyEntryOfThatNameCountsAsTheCopy) {
    files.folders.insert(kInstalled);
    tree.SetString("Directory\\shell\\ZelVanor\\lannee", "1");
    const InstallationCheck check = flows.CheckInstallation();
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(check.withYear);
    EXPECT_FALSE(check.registered);
}

TEST_F(FlowsTest, InstalledStartAsksNothing) {
    Install();
    const InstallationCheck check = flows.CheckInstallation();
    EXPECT_TRUE(check.registered);
    EXPECT_FALSE(check.withYear);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(FlowsTest, WindowsDirectoryInAnotherCaseIsIncompleteAndCompletionRewritesIt) {
    Install();
    files.windowsDirectory = "C:\\WINDOWS";
    const InstallationCheck check = flows.CheckInstallation();
    EXPECT_FALSE(check.registered);
    bool hidden = false;
    flows.CompleteRegistration(check.installedExePath, [&] { hidden = true; });
    EXPECT_TRUE(hidden);
    EXPECT_EQ(tree.Default("Drive\\shell\\ZelVanor\\command"), CommandValueFor("C:\\WINDOWS\\zelvanor.exe"));
    EXPECT_EQ(dialogs.shown, (std::vector<Shown>{{MessageKind::Information, std::string(messages::CompletionDone)}}));
    EXPECT_EQ(lifecycle.endRequests, 1);
}

TEST_F(FlowsTest, CompletionRefusedShowsTheLizardAndEnds) {
    files.files[kInstalled] = "installed build";
    tree.Refuse("Directory", Refusal::FullAccess);
    bool hidden = false;
    flows.CompleteRegistration(kInstalled, [&] { hidden = true; });
    EXPECT_FALSE(hidden);
    EXPECT_EQ(dialogs.shown, (std::vector<Shown>{{MessageKind::Error, std::string(messages::RegistryTrouble)}}));
    EXPECT_EQ(lifecycle.endRequests, 1);
    EXPECT_FALSE(lifecycle.endedAtOnce);
}

TEST_F(FlowsTest, CommandLineRemovalOnEachAnswer) {
    struct Case {
        Answer answer;
        const char* closing;
        bool removed;
    } cases[] = {
        {Answer::Yes, "ZelVanor a été désinstallé.", true},
        {Answer::No, "Désinstallation annulée", false},
        {Answer::Closed, "Désinstallation annulée", false},
    };
    for (const auto& c : cases) {
        test::MemoryRegistry t;
        test::ScriptedDialogs d;
        test::RecordingLifecycle l;
        RegistrationStore s{t};
        InstallationFlows fl{s, files, d, l};
        s.WriteVerbs(kInstalled);
        s.SaveYearPreference();
        d.answers = {c.answer};
        fl.CommandLineRemoval();
        EXPECT_EQ(d.shown,
                  (std::vector<Shown>{{MessageKind::Confirmation,
                                       "Vous êtes sur le point de désinstaller \"ZelVanor\"\r\nVoulez-vous continuer ?"},
                                      {MessageKind::Plain, c.closing}}));
        EXPECT_EQ(t.Exists("Directory\\shell\\ZelVanor"), !c.removed);
        EXPECT_EQ(t.Exists("Drive\\shell\\ZelVanor"), !c.removed);
        EXPECT_EQ(l.endRequests, 1);
    }
}

TEST_F(FlowsTest, AboutWindowRemovalNamesTheWindowsDirectoryAsReported) {
    Install();
    files.windowsDirectory = "C:\\WinNT";
    dialogs.answers = {Answer::Yes};
    EXPECT_TRUE(flows.AboutWindowRemoval());
    EXPECT_EQ(dialogs.shown.back(),
              (Shown{MessageKind::Plain,
                     "ZelVanor a été désinstallé.  En revanche, le fichier \"zelvanor.exe\" est toujours dans C:\\WinNT"}));
    EXPECT_TRUE(tree.AllKeys().count("Drive\\shell") == 1 && !tree.Exists("Drive\\shell\\ZelVanor"));
    EXPECT_EQ(files.files.at(kInstalled), "installed build");
    EXPECT_EQ(lifecycle.endRequests, 1);
}

TEST_F(FlowsTest, AboutWindowRemovalDeclinedKeepsEverything) {
    Install();
    for (Answer answer : {Answer::No, Answer::Closed}) {
        dialogs.shown.clear();
        dialogs.answers = {answer};
        EXPECT_FALSE(flows.AboutWindowRemoval());
        EXPECT_EQ(dialogs.shown.back(), (Shown{MessageKind::Plain, "Désinstallation annulée"}));
    }
    EXPECT_TRUE(store.VerifyVerbs(kInstalled));
    EXPECT_EQ(lifecycle.endRequests, 0);
}

TEST_F(FlowsTest, FailedRemovalEndsAtOnceBeforeItsClosingMessage) {
    Install();
    tree.Refuse("Directory\\shell\\ZelVanor", Refusal::Delete);
    dialogs.answers = {Answer::Yes};
    EXPECT_THROW(flows.CommandLineRemoval(), test::EndedAtOnce);
    EXPECT_EQ(dialogs.shown.back(), (Shown{MessageKind::Plain, std::string(messages::RemovalImpossible)}));
}

}  // namespace
}  // namespace zv
