/*
 * Runs the first-run check, the completion and the removals against a machine made of fakes. A
 * test sets the token's rights, the files, the keys and the scripted answers, calls a flow, then
 * compares the boxes shown, the registry, the disk, the steps handed over and the requests to end.
 * Rights decide the path: an elevated run does the machine's step itself, an elevatable one hands
 * it to the elevated copy, and a standard user's acts on their own installation. Setup comes
 * before the call, since the flow consults the fakes while it runs.
 */
#include "shell/installation_flows.h"
#include "shell/silent_steps.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "shell/registry.h"
#include "test_machine.h"
#include "texts.h"

namespace zv {
namespace {

using Shown = test::ScriptedDialogs::Shown;
using Refusal = test::MemoryRegistry::Refusal;
using test::kInstalledExe;
const std::string kInstalled = kInstalledExe;

// The shield lands in yesElevates, which Shown's equality compares too: a question with the right
// text but the wrong shield fails the test. The helpers below leave it false.
Shown Question(std::string_view text, bool shield = false) {
    return {MessageKind::Confirmation, std::string(text), shield};
}
Shown Info(std::string_view text) { return {MessageKind::Information, std::string(text)}; }
Shown Error(std::string_view text) { return {MessageKind::Error, std::string(text)}; }
Shown Plain(std::string_view text) { return {MessageKind::Plain, std::string(text)}; }

// GoogleTest builds a new fixture object for each TEST_F, so each starts from a fresh machine, and
// its body can name files, dialogs or flows directly as inherited members. The token is Elevated
// by default, so these tests run the machine's step in the process itself.
struct FlowsTest : ::testing::Test, test::TestMachine {};
// A test that makes a machine for each of its cases is a plain TEST: the fixture's would go unused.

TEST(MachineStepsPath, InstalledPathAppendsTheNameUnchanged) {
    for (const auto& [windows, installed] :
         {std::pair{"C:\\WINDOWS", "C:\\WINDOWS\\zelvanor.exe"}, std::pair{"C:\\", "C:\\\\zelvanor.exe"}}) {
        test::TestMachine m;
        m.files.windowsDirectory = windows;
        EXPECT_EQ(m.policy.Place(InstallScope::Machine).exePath, installed);
    }
}

// Closing the box counts as a yes here, and Answer::No alone declines. The removals read a closed
// box the other way, as a cancellation.
TEST(FlowsEachOnAMachineOfItsOwn, FirstRunInstallsOnEveryAnswerButNo) {
    for (Answer answer : {Answer::Yes, Answer::Closed}) {
        test::TestMachine m;
        m.dialogs.answers = {answer};
        EXPECT_TRUE(m.flows.CheckInstallation().installationRan) << "the run ends";
        EXPECT_EQ(m.dialogs.shown,
                  (std::vector<Shown>{Question(kFrench.UpdateQuestion), Info(kFrench.InstallationDone)}));
        EXPECT_EQ(m.files.files.at(kInstalled), "new build");
        EXPECT_TRUE(m.Registered());
        EXPECT_TRUE(m.elevation.handedOver.empty()) << "an elevated run does the step itself";
    }
}

TEST_F(FlowsTest, FirstRunDeclinedGoesOnUnregistered) {
    dialogs.answers = {Answer::No};
    const InstallationCheck check = flows.CheckInstallation();
    EXPECT_EQ(dialogs.shown, (std::vector<Shown>{Question(kFrench.UpdateQuestion), Info("Tant pis...")}));
    // Declining leaves both results false and asks for no end: the run carries on as an
    // uninstalled program, with neither file nor key written.
    EXPECT_FALSE(check.installationRan);
    EXPECT_FALSE(check.registered);
    EXPECT_FALSE(files.AnyEntryExists(kInstalled));
    EXPECT_TRUE(RegistryEmpty());
    EXPECT_EQ(lifecycle.endRequests, 0);
}

TEST_F(FlowsTest, CopyThatFailsWritesNoMenuEntryAndSaysSo) {
    files.copyRefused = true;
    dialogs.answers = {Answer::Yes};
    EXPECT_TRUE(flows.CheckInstallation().installationRan);
    // The message is spelled out, line break included, so a change of its wording fails here,
    // where a comparison with a kFrench constant would follow the change.
    EXPECT_EQ(dialogs.shown.back(),
              Error("Erreur de copie.\r\n Avez-vous les droits administrateur sur cette machine ?"));
    EXPECT_TRUE(RegistryEmpty()) << "no entry that starts a missing program";
}

TEST_F(FlowsTest, CompletionMakesAMissingCopyFirst) {
    dialogs.answers = {Answer::No};
    flows.CheckInstallation();
    // The check has left its question and its reply to the refusal in the list; without this the
    // comparison below would see them before the completion's own box.
    dialogs.shown.clear();
    flows.CompleteRegistration([] {});
    EXPECT_EQ(files.files.at(kInstalled), "new build");
    EXPECT_TRUE(Registered());
    EXPECT_EQ(dialogs.shown, (std::vector<Shown>{Info(kFrench.CompletionDone)}));
    EXPECT_EQ(lifecycle.endRequests, 1);
}

// The menu never points at anything but a whole copy of the program.
TEST(FlowsEachOnAMachineOfItsOwn, CompletionWithoutAWholeCopyWritesNothing) {
    // Each spoil function prepares one reason why no whole copy can stand at the installed path.
    // The outcome must be the same for all four: one error box, an empty registry, the disk as it
    // was and one request to end.
    struct Case {
        const char* what;
        std::function<void(test::FakeFileSystem&)> spoil;
    } cases[] = {
        {"the copy is refused", [](test::FakeFileSystem& f) { f.copyRefused = true; }},
        {"a folder has the copy's name", [](test::FakeFileSystem& f) { f.folders.insert(kInstalled); }},
        {"a copy cut short before its version record",
         [](test::FakeFileSystem& f) {
             f.files[kInstalled] = "new bu";
             // The fake does not judge a file by its content: this entry is what makes
             // IsProgramCopy refuse it. With the shortened text alone it would still pass for a
             // whole copy.
             f.foreignFiles.insert(kInstalled);
         }},
        {"another program of that name",
         [](test::FakeFileSystem& f) {
             f.files[kInstalled] = "autre programme";
             f.foreignFiles.insert(kInstalled);
         }},
    };
    for (const auto& c : cases) {
        test::TestMachine m;
        c.spoil(m.files);
        // Taken after the spoiling and compared by path and content, so a replaced file, a deleted
        // one or a leftover temporary copy would each show up as a difference.
        const auto before = m.files.files;
        bool hidden = false;
        // The callback records whether the flow got as far as calling it. The tests expect that on
        // a completion that succeeds, and not after a failure or a declined prompt.
        m.flows.CompleteRegistration([&] { hidden = true; });
        EXPECT_EQ(m.dialogs.shown, (std::vector<Shown>{Error(kFrench.CopyFailed)})) << c.what;
        EXPECT_TRUE(m.RegistryEmpty()) << c.what;
        EXPECT_EQ(m.files.files, before) << c.what << ": nothing replaced";
        EXPECT_FALSE(hidden) << c.what;
        EXPECT_EQ(m.lifecycle.endRequests, 1) << c.what;
    }
}

TEST_F(FlowsTest, RegistryRefusedAtInstallationShowsTheLizard) {
    // Refusing full access to this key of the machine's root lets the copy succeed and the writing
    // of the menu entries fail, which separates this error from the copy's.
    machine.Refuse("Software\\Classes\\Directory", Refusal::FullAccess);
    dialogs.answers = {Answer::Yes};
    EXPECT_TRUE(flows.CheckInstallation().installationRan);
    EXPECT_EQ(dialogs.shown.back(),
              Error("Arrgghh !\n\rJe ne sais pas ce qui se passe mais y a comme un lézard...\n\r"));
    EXPECT_EQ(files.files.at(kInstalled), "new build") << "the copy is made first";
}

TEST_F(FlowsTest, ACopyOfThisVersionIsNeverReplaced) {
    // With no entry in versions or foreignFiles, the fake reports this file as this build's
    // version. That, not the words in its content, is why the completion must leave it alone.
    files.files[kInstalled] = "older installed build";
    const InstallationCheck check = flows.CheckInstallation();
    // An entry at the installed path is enough to skip the first-run question, even with no key
    // written. The installation then counts as incomplete and is left to the completion.
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(check.registered);
    flows.CompleteRegistration([] {});
    EXPECT_EQ(files.files.at(kInstalled), "older installed build");
    EXPECT_TRUE(Registered());
    Registry registry(machine);
    ASSERT_TRUE(registry.OpenKey("\\" + test::kAppsEntry, false));
    // The copy's content is 21 characters long, well under 1024 bytes: rounding up gives 1, where
    // rounding down would give 0.
    EXPECT_EQ(registry.ReadNumber("EstimatedSize"), 1u) << "the installed copy's size, rounded up to a KiB";
}

// The Apps entry describes the copy that is there, not the program that installs: an older one
// gives way to this build at the completion, and the entry then gives this build's version.
TEST_F(FlowsTest, TheCompletionReplacesAnOlderCopyAndTheAppsEntryGivesTheNewVersion) {
    files.files[kInstalled] = "version 1.9";
    // The fake takes the version from this map; the content set above only serves to tell the old
    // file from the new one. Without this entry the copy would pass for the current version and
    // stay.
    files.versions[kInstalled] = {{1, 9, 0, 0}};
    bool hidden = false;
    flows.CompleteRegistration([&] { hidden = true; });
    EXPECT_EQ(files.files.at(kInstalled), "new build");
    EXPECT_TRUE(hidden);
    Registry registry(machine);
    ASSERT_TRUE(registry.OpenKey("\\" + test::kAppsEntry, false));
    EXPECT_EQ(registry.ReadString("DisplayVersion"), DisplayText(kOwnVersion));
    EXPECT_TRUE(Registered());
}

// The copy in place changed version behind the program (Windows Installer's file, replaced at the
// restart after an upgrade that found the older copy running): the Apps entry still says the older
// version, so the copy's own start finds its installation incomplete, reading nothing of the copy,
// and the completion writes the copy's version.
TEST_F(FlowsTest, AnAppsEntryOfAnotherVersionThanTheCopyIsIncompleteUntilMended) {
    Installation older = test::InstalledInWindows();
    older.displayVersion = "2.1.0";
    files.files[kInstalled] = "this build, put in place at the restart";
    store.WriteVerbs(older);
    // The running program is now the installed copy itself, so its own version is known without
    // opening the file. The entry written above says 2.1.0, and that difference makes the
    // installation incomplete.
    files.ownPath = kInstalled;
    EXPECT_FALSE(flows.CheckInstallation().registered);
    flows.CompleteRegistration([] {});
    Registry registry(machine);
    ASSERT_TRUE(registry.OpenKey("\\" + test::kAppsEntry, false));
    EXPECT_EQ(registry.ReadString("DisplayVersion"), DisplayText(kOwnVersion));
    files.versions[kInstalled] = {{9, 9, 9, 9}};  // what a read of the copy would say
    EXPECT_TRUE(flows.CheckInstallation().registered) << "the running copy's own version, nothing read";
}

// Two installations at once: the one whose copy lost the race goes on with the other's whole copy.
TEST_F(FlowsTest, ACopyThatLostTheRaceToAWholeCopyIsNoFailure) {
    // The hook makes the other copy appear while the step is under way. Had the file been there
    // from the start, the check would have found it and asked nothing, and no race would be
    // tested.
    files.beforeCopy = [this] { files.files[kInstalled] = "the other step's copy"; };
    dialogs.answers = {Answer::Yes};
    EXPECT_TRUE(flows.CheckInstallation().installationRan);
    EXPECT_EQ(dialogs.shown.back(), Info(kFrench.InstallationDone));
    // The file that arrived first stays, and the step still writes the menu entries for it: what
    // matters is that a whole copy is at the path, not which run put it there.
    EXPECT_EQ(files.files.at(kInstalled), "the other step's copy");
    EXPECT_TRUE(Registered());
}

TEST_F(FlowsTest, AnyEntryOfThatNameCountsAsTheCopy) {
    // A folder is no program, yet its name at that path suppresses the first-run question. The
    // completion is what rejects it, with the copy error, as the table of spoiled copies above
    // checks.
    files.folders.insert(kInstalled);
    user.SetString(test::kUserYearKey, "1");
    const InstallationCheck check = flows.CheckInstallation();
    EXPECT_TRUE(dialogs.shown.empty());
    // The year preference lives under the user's root and is reported even though the installation
    // is incomplete.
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
    // The fake disk ignores case, so the copy is still found and no question is asked. The
    // registered command is compared as text, and C:\windows against C:\WINDOWS is a difference,
    // so the verbs no longer match.
    files.windowsDirectory = "C:\\WINDOWS";
    const InstallationCheck check = flows.CheckInstallation();
    EXPECT_FALSE(check.registered);
    bool hidden = false;
    flows.CompleteRegistration([&] { hidden = true; });
    EXPECT_TRUE(hidden);
    // The rewritten command takes the folder exactly as the system now reports it, capitals
    // included. Had the old spelling been kept, every later start would find the installation
    // incomplete again.
    EXPECT_EQ(machine.Default("Software\\Classes\\Drive\\shell\\ZelVanor\\command"),
              CommandValueFor("C:\\WINDOWS\\zelvanor.exe"));
    EXPECT_EQ(dialogs.shown, (std::vector<Shown>{Info(kFrench.CompletionDone)}));
    EXPECT_EQ(lifecycle.endRequests, 1);
}

TEST_F(FlowsTest, CompletionRefusedShowsTheLizardAndEnds) {
    files.files[kInstalled] = "installed build";
    machine.Refuse("Software\\Classes\\Directory", Refusal::FullAccess);
    bool hidden = false;
    flows.CompleteRegistration([&] { hidden = true; });
    EXPECT_FALSE(hidden);
    EXPECT_EQ(dialogs.shown, (std::vector<Shown>{Error(kFrench.RegistryTrouble)}));
    // The completion asks for the end after a failure as well as after a success. In these tests a
    // declined elevation prompt is what leaves the run going.
    EXPECT_EQ(lifecycle.endRequests, 1);
}

// One table covers both outcomes: each key must exist exactly when the row says nothing was
// removed. The year preference is saved first so that its key has something to lose.
TEST(FlowsEachOnAMachineOfItsOwn, CommandLineRemovalOnEachAnswer) {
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
        test::TestMachine m;
        m.Install();
        m.store.SaveYearPreference();
        m.dialogs.answers = {c.answer};
        m.flows.CommandLineRemoval();
        EXPECT_EQ(m.dialogs.shown,
                  (std::vector<Shown>{
                      Question("Vous êtes sur le point de désinstaller \"ZelVanor\"\r\nVoulez-vous continuer ?"),
                      Plain(c.closing)}));
        EXPECT_EQ(m.machine.Exists("Software\\Classes\\Directory\\shell\\ZelVanor"), !c.removed);
        EXPECT_EQ(m.machine.Exists("Software\\Classes\\Drive\\shell\\ZelVanor"), !c.removed);
        EXPECT_EQ(m.machine.Exists(test::kAppsEntry), !c.removed);
        EXPECT_EQ(m.user.Exists("Software\\ZelVanor"), !c.removed) << "the remover's own key goes with it";
        // The run started for the removal has nothing else to do, so it ends after a cancellation
        // too. The about window's removal, when declined, lets the program go on.
        EXPECT_EQ(m.lifecycle.endRequests, 1);
    }
}

TEST_F(FlowsTest, AboutWindowRemovalNamesTheWindowsDirectoryAsReported) {
    Install();
    // Changed after the installation was written, so that the folder named in the closing message
    // can only come from what the system reports now, not from the path used at installation.
    files.windowsDirectory = "C:\\WinNT";
    files.files["C:\\WinNT\\zelvanor.exe"] = "installed build";  // the copy in the folder the system reports
    dialogs.answers = {Answer::Yes};
    EXPECT_EQ(flows.AboutWindowRemoval(), RemovalResult::Removed);
    EXPECT_EQ(
        dialogs.shown.back(),
        Plain("ZelVanor a été désinstallé.  En revanche, le fichier \"zelvanor.exe\" est toujours dans C:\\WinNT"));
    // The removal takes the program's own key and leaves its parent, where other programs can have
    // verbs of their own.
    EXPECT_TRUE(machine.AllKeys().count("Software\\Classes\\Drive\\shell") == 1 &&
                !machine.Exists("Software\\Classes\\Drive\\shell\\ZelVanor"));
    // Only the registry is cleared: the copy stays on the disk, which is what the closing message
    // tells the user.
    EXPECT_EQ(files.files.at(kInstalled), "installed build");
    EXPECT_EQ(lifecycle.endRequests, 1);
}

TEST_F(FlowsTest, AboutWindowRemovalDeclinedKeepsEverything) {
    Install();
    store.SaveYearPreference();
    // Both answers run on the same machine, so the checks after the loop cover the two together:
    // neither may have removed a key, lost the preference or asked for the end.
    for (Answer answer : {Answer::No, Answer::Closed}) {
        dialogs.shown.clear();
        dialogs.answers = {answer};
        EXPECT_EQ(flows.AboutWindowRemoval(), RemovalResult::Cancelled);
        EXPECT_EQ(dialogs.shown.back(), Plain("Désinstallation annulée"));
    }
    EXPECT_TRUE(Registered());
    EXPECT_TRUE(store.ReadYearPreference());
    EXPECT_EQ(lifecycle.endRequests, 0);
}

TEST_F(FlowsTest, FailedRemovalEndsBeforeItsClosingMessage) {
    Install();
    store.SaveYearPreference();
    // One key that cannot be deleted is enough to make the whole removal a failure. The refusal
    // stays in force, so both ways of removing meet it in turn.
    machine.Refuse("Software\\Classes\\Directory\\shell\\ZelVanor", Refusal::Delete);
    for (bool fromAboutWindow : {false, true}) {
        dialogs.shown.clear();
        dialogs.answers = {Answer::Yes};
        EXPECT_EQ(fromAboutWindow ? flows.AboutWindowRemoval() : flows.CommandLineRemoval(), RemovalResult::Failed);
        EXPECT_EQ(dialogs.shown.back(), Plain(kFrench.RemovalImpossible)) << "and nothing after it";
    }
    EXPECT_EQ(lifecycle.endRequests, 0) << "the entry ends the run at once";
    // The preference may go only once the keys are gone. Deleting it first would lose the user's
    // choice while the program is still installed.
    EXPECT_TRUE(store.ReadYearPreference()) << "what stays installed keeps the user's choice";
}

// A standard account, or an administrator under UAC: the machine-wide step runs in an elevated
// copy; its outcome gives the same messages and endings as the step run here.
struct NotElevated : test::TestMachine {
    // nullopt: the "elevated copy" really runs the step on this machine.
    explicit NotElevated(std::optional<StepOutcome> outcome) {
        elevation.rights = TokenRights::Elevatable;
        // A scripted outcome is returned in place of the step, so nothing is written. With none,
        // the fake runs the steps of this same machine, which the TestMachine constructor has
        // already linked as the child.
        if (outcome) elevation.scripted = {*outcome};
    }
};

TEST(NotElevatedFlows, InstallationTellsTheElevatedCopysOutcome) {
    struct Case {
        const char* what;
        std::optional<StepOutcome> outcome;
        std::vector<Shown> after;  // after the question, with its shield
        bool endsAtOnce;
    } cases[] = {
        {"done", std::nullopt, {Info(kFrench.InstallationDone)}, true},
        {"copy failed", StepOutcome::CopyFailed, {Error(kFrench.CopyFailed)}, true},
        {"registry refused", StepOutcome::RegistryTrouble, {Error(kFrench.RegistryTrouble)}, true},
        {"no elevated copy", StepOutcome::Impossible, {Error(kFrench.CopyFailed)}, true},
        {"Windows' prompt declined", StepOutcome::Declined, {Info(kFrench.TooBad)}, false},
    };
    for (const auto& c : cases) {
        NotElevated m(c.outcome);
        m.dialogs.answers = {Answer::Yes};
        const InstallationCheck check = m.flows.CheckInstallation();
        // Windows' prompt declined counts like a "no" to the question: installationRan stays false
        // and the run goes on. The other outcomes, failures included, report that the installation
        // ran.
        EXPECT_EQ(check.installationRan, c.endsAtOnce) << c.what;
        std::vector<Shown> expected{Question(kFrench.UpdateQuestion, true)};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(m.dialogs.shown, expected) << c.what;
        EXPECT_EQ(m.elevation.handedOver, std::vector<InstallationStep>{InstallationStep::Install}) << c.what;
        // Only the first row has no scripted outcome, so only there does the step really run and
        // leave its keys in the shared registry.
        EXPECT_EQ(m.Registered(), !c.outcome.has_value()) << c.what;
        // This stays false even in the "done" row, where the keys have just been written: it does
        // not describe the state after the step, so callers must look at installationRan as well.
        EXPECT_FALSE(check.registered) << c.what;
        if (c.outcome) {
            EXPECT_TRUE(m.RegistryEmpty()) << c.what << ": the run itself writes nothing of the machine's";
        }
    }
    NotElevated m(std::nullopt);
    m.dialogs.answers = {Answer::No};
    m.flows.CheckInstallation();
    EXPECT_TRUE(m.elevation.handedOver.empty()) << "\"&Non\" asks Windows nothing";
}

// Two rows differ from the first installation's table. An elevated copy that cannot be started
// shows the registry error here, not the copy error, and a declined prompt shows nothing and does
// not end the run.
TEST(NotElevatedFlows, CompletionTellsTheElevatedCopysOutcome) {
    struct Case {
        const char* what;
        std::optional<StepOutcome> outcome;
        std::vector<Shown> shown;
        bool hidden;
        int endRequests;
    } cases[] = {
        {"done", std::nullopt, {Info(kFrench.CompletionDone)}, true, 1},
        {"copy failed", StepOutcome::CopyFailed, {Error(kFrench.CopyFailed)}, false, 1},
        {"registry refused", StepOutcome::RegistryTrouble, {Error(kFrench.RegistryTrouble)}, false, 1},
        {"no elevated copy", StepOutcome::Impossible, {Error(kFrench.RegistryTrouble)}, false, 1},
        {"Windows' prompt declined", StepOutcome::Declined, {}, false, 0},
    };
    for (const auto& c : cases) {
        NotElevated m(c.outcome);
        bool hidden = false;
        m.flows.CompleteRegistration([&] { hidden = true; });
        EXPECT_EQ(m.dialogs.shown, c.shown) << c.what;
        EXPECT_EQ(hidden, c.hidden) << c.what;
        EXPECT_EQ(m.lifecycle.endRequests, c.endRequests) << c.what;
        EXPECT_EQ(m.elevation.handedOver, std::vector<InstallationStep>{InstallationStep::Install}) << c.what;
        // The callback and the registration must go together: the flow may not call it unless the
        // verbs are complete.
        EXPECT_EQ(m.Registered(), c.hidden) << c.what;
    }
}

TEST(NotElevatedFlows, BothRemovalsTellTheElevatedCopysOutcome) {
    struct Case {
        const char* what;
        std::optional<StepOutcome> outcome;
        const char* closing;  // null: the removal's failure and the end at once
        bool removed;
    } cases[] = {
        {"done", std::nullopt, "removed", true},
        {"the registry kept a key", StepOutcome::RemovalFailed, nullptr, false},
        {"no elevated copy", StepOutcome::Impossible, nullptr, false},
        {"Windows' prompt declined", StepOutcome::Declined, "Désinstallation annulée", false},
    };
    for (bool fromAboutWindow : {false, true}) {
        for (const auto& c : cases) {
            const std::string what = std::string(c.what) + (fromAboutWindow ? " (about window)" : " (-u)");
            NotElevated m(c.outcome);
            m.Install();
            m.store.SaveYearPreference();
            m.dialogs.answers = {Answer::Yes};
            const RemovalResult result = fromAboutWindow ? m.flows.AboutWindowRemoval() : m.flows.CommandLineRemoval();
            // The row picks the result in order: removed gives Removed, otherwise a closing text
            // gives Cancelled, otherwise Failed. The declined prompt, for instance, has removed
            // false and a text, so it is Cancelled.
            EXPECT_EQ(result, c.removed   ? RemovalResult::Removed
                              : c.closing ? RemovalResult::Cancelled
                                          : RemovalResult::Failed)
                << what;
            // The "removed" in the first row only marks that there is a closing message. The real
            // text depends on the way in: the about window adds the folder where the copy stays,
            // the command line does not.
            const std::string removed = fromAboutWindow ? std::string(kFrench.RemovedCopyStaysIn) + "C:\\windows"
                                                        : std::string(kFrench.Removed);
            const Shown last = c.closing ? Plain(c.removed ? removed : c.closing) : Plain(kFrench.RemovalImpossible);
            EXPECT_EQ(m.dialogs.shown, (std::vector<Shown>{Question(kFrench.RemovalQuestion, true), last})) << what;
            EXPECT_EQ(m.elevation.handedOver, std::vector<InstallationStep>{InstallationStep::Remove}) << what;
            EXPECT_EQ(m.machine.Exists("Software\\Classes\\Drive\\shell\\ZelVanor"), !c.removed) << what;
            // The elevated copy can run under an administrator's account, whose user root is
            // another one. The preference therefore has to be deleted by the copy the user
            // started, and only after a removal that succeeded.
            EXPECT_EQ(m.store.ReadYearPreference(), !c.removed) << what << ": the first copy forgets the user";
            // From the about window only a completed removal ends the run; from the command line a
            // cancelled one does too. A failure requests nothing in either case, so the count is 0
            // and the result tells the caller.
            const bool ended = fromAboutWindow ? c.removed : c.closing != nullptr;  // a failure: by the entry
            EXPECT_EQ(m.lifecycle.endRequests, ended ? 1 : 0) << what;
        }
    }
}

TEST(NotElevatedFlows, OnlyARunThatWillAskShowsTheShield) {
    test::TestMachine elevated;
    EXPECT_FALSE(elevated.flows.AsksForElevation());
    NotElevated limited(std::nullopt);
    EXPECT_TRUE(limited.flows.AsksForElevation());
}

}  // namespace
}  // namespace zv

namespace zv {
namespace {

// Unlike an Elevatable run, this one must hand nothing over. The child is still linked by the base
// constructor, so a step handed over by mistake would run and show in handedOver and in the
// machine's registry.
struct StandardUser : test::TestMachine {
    StandardUser() { elevation.rights = TokenRights::Standard; }
};

// A standard user can be elevated by nobody of theirs: every step acts on their own installation,
// with no prompt and no shield, and the messages stay those of the machine's.
TEST(StandardUserFlows, TheFirstRunInstallsForTheUserWithoutAPrompt) {
    for (Answer answer : {Answer::Yes, Answer::Closed}) {
        StandardUser m;
        m.dialogs.answers = {answer};
        EXPECT_TRUE(m.flows.CheckInstallation().installationRan);
        EXPECT_EQ(m.dialogs.shown,
                  (std::vector<Shown>{Question(kFrench.UpdateQuestion, false), Info(kFrench.InstallationDone)}));
        EXPECT_TRUE(m.elevation.handedOver.empty());
        EXPECT_EQ(m.files.files.at(test::kUserExe), "new build");
        EXPECT_TRUE(m.RegisteredForTheUser());
        // The two scopes live under separate roots, so an empty machine root shows that the whole
        // installation, the Apps entry included, went to the user's.
        EXPECT_TRUE(m.machine.AllKeys().empty()) << "nothing of the machine's";
        EXPECT_FALSE(m.files.HasFile(kInstalled));
    }
}

TEST(StandardUserFlows, AMachineInstallationCountsAndCompletionActsOnTheUsers) {
    StandardUser m;
    m.Install();
    InstallationCheck check = m.flows.CheckInstallation();
    EXPECT_TRUE(check.registered) << "the machine's, complete, counts";
    EXPECT_TRUE(m.dialogs.shown.empty());

    // With one verb missing the machine's installation is no longer complete, but its file is
    // still there. That is the state in which the completion is offered without a question.
    m.machine.DeleteTree("Software\\Classes\\Drive\\shell\\ZelVanor");
    check = m.flows.CheckInstallation();
    EXPECT_FALSE(check.registered);
    EXPECT_TRUE(m.dialogs.shown.empty()) << "a copy is there: the completion button, no question";
    EXPECT_FALSE(m.flows.AsksForElevation());
    bool hidden = false;
    m.flows.CompleteRegistration([&] { hidden = true; });
    EXPECT_TRUE(hidden);
    EXPECT_EQ(m.dialogs.shown, (std::vector<Shown>{Info(kFrench.CompletionDone)}));
    EXPECT_TRUE(m.RegisteredForTheUser());
    EXPECT_EQ(m.files.files.at(test::kUserExe), "new build");
    EXPECT_FALSE(m.machine.Exists("Software\\Classes\\Drive\\shell\\ZelVanor")) << "the machine's is not the user's";
}

TEST(StandardUserFlows, BothRemovalsTakeTheUsersAndNameItsFolder) {
    for (bool fromAboutWindow : {false, true}) {
        StandardUser m;
        // Both installations are present, so the test can tell which one the removal picks: the
        // user's keys must go and the machine's must stay complete.
        m.Install();
        m.InstallForTheUser();
        m.store.SaveYearPreference();
        EXPECT_FALSE(m.flows.RemovalAsksForElevation());
        m.dialogs.answers = {Answer::Yes};
        EXPECT_EQ(fromAboutWindow ? m.flows.AboutWindowRemoval() : m.flows.CommandLineRemoval(),
                  RemovalResult::Removed);
        EXPECT_EQ(
            m.dialogs.shown.back(),
            Plain(fromAboutWindow ? std::string(kFrench.RemovedCopyStaysIn) + test::kUserFolder : kFrench.Removed));
        EXPECT_EQ(m.dialogs.shown.front(), Question(kFrench.RemovalQuestion, false));
        EXPECT_FALSE(m.store.AnyKeyOf({InstallScope::User, {}, {}}));
        EXPECT_TRUE(m.Registered()) << "the machine's stays";
        EXPECT_FALSE(m.store.ReadYearPreference());
        EXPECT_TRUE(m.elevation.handedOver.empty());
    }
}

// A standard user with only the machine's installation: no removal of theirs claims anything, each
// says that an administrator removes it, and the machine's stays as it is.
TEST(StandardUserFlows, WithOnlyTheMachinesInstallationNoRemovalClaimsOne) {
    // The three ways differ only in how they report: the two flows show the same information box,
    // and the silent step shows none and returns 0, as there is nothing of the user's to remove.
    enum class Way { CommandLine, AboutWindow, Silent };
    for (Way way : {Way::CommandLine, Way::AboutWindow, Way::Silent}) {
        StandardUser m;
        m.Install();
        // The whole set of keys is compared afterwards, so even a single key missing from the
        // machine's installation would be noticed.
        const auto machineKeys = m.machine.AllKeys();
        if (way == Way::Silent) {
            EXPECT_EQ(RunSilentStep(InstallationStep::Remove, InstallScope::User, m.policy, m.steps, m.store), 0u);
            EXPECT_TRUE(m.dialogs.shown.empty());
        } else {
            const RemovalResult result =
                way == Way::AboutWindow ? m.flows.AboutWindowRemoval() : m.flows.CommandLineRemoval();
            EXPECT_EQ(result, RemovalResult::NotTheUsers);
            EXPECT_EQ(m.dialogs.shown, std::vector<Shown>{Info(kFrench.MachinesRemovalIsAnAdministrators)});
            EXPECT_EQ(m.lifecycle.EndRequested(), way == Way::CommandLine) << "the about window stays";
        }
        EXPECT_EQ(m.machine.AllKeys(), machineKeys);
        EXPECT_TRUE(m.files.HasFile(kInstalled));
    }
}

// The about window names the folder where the copy stays only where the copy is in it.
TEST(StandardUserFlows, TheAboutWindowNamesOnlyAFolderThatHoldsTheCopy) {
    StandardUser m;
    // The keys are written without the file, which InstallForTheUser would have added. The removal
    // then succeeds with the plain message, as no folder holds a copy to name.
    m.store.WriteVerbs(test::InstalledForTheUser());
    m.dialogs.answers = {Answer::Yes};
    EXPECT_EQ(m.flows.AboutWindowRemoval(), RemovalResult::Removed);
    EXPECT_EQ(m.dialogs.shown.back(), Plain(kFrench.Removed));
}

TEST(StandardUserFlows, TheUsersCopyLeftByARemovalIsAnIncompleteInstallation) {
    StandardUser m;
    // A file without any key is what a removal leaves behind. The check takes it as a copy already
    // there and asks nothing, and the completion only has to write the keys again.
    m.files.files[test::kUserExe] = "kept build";
    const InstallationCheck check = m.flows.CheckInstallation();
    EXPECT_TRUE(m.dialogs.shown.empty());
    EXPECT_FALSE(check.registered);
    m.flows.CompleteRegistration([] {});
    EXPECT_EQ(m.files.files.at(test::kUserExe), "kept build") << "never replaced";
    EXPECT_TRUE(m.RegisteredForTheUser());
}

// An administrator's run: the user's installation where it is there, else the machine's.
TEST(InstallationTargets, TheUsersFirstThenTheMachines) {
    // The last column follows from the first three: a shield is expected only when the token is
    // Elevatable and there is no installation of the user's. With both present the user's is
    // chosen, so no elevation is needed.
    struct Case {
        const char* what;
        bool machine, user;
        TokenRights rights;
        bool completionShield;
    } cases[] = {
        {"nothing, limited", false, false, TokenRights::Elevatable, true},
        {"nothing, elevated", false, false, TokenRights::Elevated, false},
        {"the user's, limited", false, true, TokenRights::Elevatable, false},
        {"both, limited", true, true, TokenRights::Elevatable, false},
        {"the machine's, limited", true, false, TokenRights::Elevatable, true},
    };
    for (const auto& c : cases) {
        test::TestMachine m;
        m.elevation.rights = c.rights;
        if (c.machine) m.Install();
        if (c.user) m.InstallForTheUser();
        EXPECT_EQ(m.flows.AsksForElevation(), c.completionShield) << c.what;
        // The two rows with nothing installed are left out, because the check would put the
        // first-run question and install.
        if (c.machine || c.user) {
            EXPECT_TRUE(m.flows.CheckInstallation().registered) << c.what;
            EXPECT_TRUE(m.dialogs.shown.empty()) << c.what;
        }
        if (!c.user) {
            EXPECT_EQ(m.files.userProgramsAsked, 0) << c.what << ": no user's key, the shell's folders not asked";
        }
    }
}

// A start from the machine's menu, the classic one or Windows 11's first (both start the Windows
// folder's copy), reads nothing of the copy: no identity, no version record. A download examines
// the copy it would otherwise replace.
TEST(InstallationTargets, AStartFromTheMachinesMenuReadsNothingOfTheCopy) {
    // The machine's installation is complete in each row, and only the path of the running program
    // changes. When that path is the installed one, the answer needs no look at the file.
    struct Case {
        const char* what;
        std::string own;
        bool reads;
    } cases[] = {
        {"the classic verb", test::kInstalledExe, false},
        {"a copy the earlier layout left under Program Files", "C:\\Program Files\\ZelVanor\\zelvanor.exe", true},
        {"another folder's copy", "C:\\Program Files\\Autre\\zelvanor.exe", true},
        {"a download", "C:\\telechargements\\zelvanor.exe", true},
    };
    for (const Case& c : cases) {
        test::TestMachine m;
        m.elevation.rights = TokenRights::Elevatable;
        m.Install();
        m.files.ownPath = c.own;
        m.files.files[c.own] = "installed build";
        EXPECT_TRUE(m.flows.CheckInstallation().registered) << c.what;
        EXPECT_TRUE(m.dialogs.shown.empty()) << c.what;
        // The two counters are added, so a row that expects no reading fails on a single identity
        // query or version record read.
        EXPECT_EQ(m.files.identityQueries + m.files.versionReads > 0, c.reads) << c.what;
    }
}

// The program's own path decides first: an installed copy removes the installation it belongs to,
// whatever else is there. Only a program started from elsewhere looks for the user's keys, then
// falls back on the machine's.
TEST(InstallationTargets, ACopyRemovesItsOwnInstallationAndADownloadTheUsersFirst) {
    struct Case {
        const char* what;
        std::string own;
        bool userKeys;
        InstallScope removed;
    } cases[] = {
        {"the machine's copy", kInstalled, true, InstallScope::Machine},
        {"the user's copy", test::kUserExe, true, InstallScope::User},
        {"the user's copy, its keys gone", test::kUserExe, false, InstallScope::User},
        {"a download, the user's there", "C:\\telechargements\\zelvanor.exe", true, InstallScope::User},
        {"a download, only the machine's", "C:\\telechargements\\zelvanor.exe", false, InstallScope::Machine},
        {"the machine's copy in another case", "C:\\WINDOWS\\ZELVANOR.EXE", true, InstallScope::Machine},
    };
    for (const auto& c : cases) {
        test::TestMachine m;
        m.elevation.rights = TokenRights::Elevatable;
        m.elevation.child = &m.steps;
        m.files.ownPath = c.own;
        m.Install();
        // The user's file is there in every row, with or without keys. In the row "a download,
        // only the machine's" the removal still goes to the machine, so the keys decide there, not
        // the file.
        m.files.files[test::kUserExe] = "user build";
        if (c.userKeys) m.InstallForTheUser();
        EXPECT_EQ(m.flows.RemovalAsksForElevation(), c.removed == InstallScope::Machine) << c.what;
        m.dialogs.answers = {Answer::Yes};
        EXPECT_EQ(m.flows.CommandLineRemoval(), RemovalResult::Removed) << c.what;
        EXPECT_EQ(m.store.AnyKeyOf({InstallScope::Machine, {}, {}}), c.removed != InstallScope::Machine) << c.what;
        // The user's keys remain only if the row wrote them and the removal went to the machine.
        // In the first row both hold, so they stay; where they were already gone, false is
        // expected either way.
        EXPECT_EQ(m.store.AnyKeyOf({InstallScope::User, {}, {}}), c.userKeys && c.removed != InstallScope::User)
            << c.what;
        // The machine's removal goes through the elevated copy exactly once; the user's is done in
        // the run itself, with no hand-over, matching the shield checked before it.
        EXPECT_EQ(m.elevation.handedOver.size(), c.removed == InstallScope::Machine ? 1u : 0u) << c.what;
    }
}

}  // namespace
}  // namespace zv
