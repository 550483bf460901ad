/*
 * Checks three decisions behind a run: which kind a command line asks for, what a silent step
 * returns and leaves behind, and which rights a set of token facts amounts to. The first and last
 * are plain tables, fed to DecideRun and RightsOf, whose rows need no machine. The silent steps
 * run against a TestMachine, which holds in-memory registry trees, files, dialogs and elevation
 * state, so a test prepares that state, runs RunSilentStep and then reads the same state back. A
 * new machine is built for each table row or scope, so nothing one run leaves behind reaches the
 * next.
 */
#include "app/run_mode.h"

#include <gtest/gtest.h>

#include "platform/token_rights.h"
#include "shell/elevated_step.h"
#include "shell/silent_steps.h"
#include "test_machine.h"

namespace zv {
namespace {

// Compares with just the two spellings used in the table below. A new row spelled "/Log" would be
// taken as having no log file, and its expectation would come out wrong.
bool IsLog(const std::string& argument) { return argument == "/log" || argument == "/LOG"; }

// The rows fix how strict each form is. "-u" must match exactly, so "-U" and "-u " open the main
// window, while "/INSTALL" counts as "/install". What follows "-u" is ignored, but an unexpected
// argument after "/install" makes the whole line a BadSwitch. A first argument with no leading
// slash is taken as a folder, even "install".
TEST(RunMode, EveryKindOfFirstArgument) {
    // Built by the function that makes the real argument, so the rows using it keep matching if
    // its format changes.
    const std::string step = ElevatedStepArgument({InstallationStep::Install, InstallScope::Machine});
    struct Case {
        std::vector<std::string> arguments;
        RunKind kind;
        // Compared for the silent kinds alone; in other rows the default has no effect.
        InstallScope scope = InstallScope::Machine;
    } cases[] = {
        {{}, RunKind::MainWindow},
        {{""}, RunKind::MainWindow},
        {{"C:\\Dossiers\\Clients."}, RunKind::MainWindow},
        {{"-uu"}, RunKind::MainWindow},
        {{"-u "}, RunKind::MainWindow},
        {{"/u"}, RunKind::BadSwitch},
        {{"x", "-u"}, RunKind::MainWindow},
        {{"-u", "other", "args"}, RunKind::Removal},
        {{"install"}, RunKind::MainWindow},
        {{"\\\\serveur\\partage."}, RunKind::MainWindow},
        // Switches other installers take: refused, never a window that waits.
        {{"/installer"}, RunKind::BadSwitch},
        {{"/user"}, RunKind::BadSwitch},
        {{"/S"}, RunKind::BadSwitch},
        {{"/quiet"}, RunKind::BadSwitch},
        {{"/VERYSILENT", "/norestart"}, RunKind::BadSwitch},
        {{"/"}, RunKind::BadSwitch},
        {{"-u"}, RunKind::Removal},
        {{"-u", "/install"}, RunKind::Removal},
        {{"-U"}, RunKind::MainWindow},
        {{"/install"}, RunKind::SilentInstall},
        {{"/INSTALL"}, RunKind::SilentInstall},
        {{"/Install", "/User"}, RunKind::SilentInstall, InstallScope::User},
        {{"/uninstall"}, RunKind::SilentUninstall},
        {{"/uninstall", "/user"}, RunKind::SilentUninstall, InstallScope::User},
        {{"/install", "/autre"}, RunKind::BadSwitch},
        {{"/install", "/user", "/user"}, RunKind::BadSwitch},
        {{"/uninstall", "C:\\dossier"}, RunKind::BadSwitch},
        {{"/install", ""}, RunKind::BadSwitch},
        {{"/?"}, RunKind::Help},
        {{"/HELP"}, RunKind::Help},
        {{"/install", "/log", "C:\\logs\\zv.txt"}, RunKind::SilentInstall},
        {{"/install", "/user", "/log", "zv.txt"}, RunKind::SilentInstall, InstallScope::User},
        {{"/uninstall", "/LOG", "zv.txt"}, RunKind::SilentUninstall},
        {{"/install", "/log"}, RunKind::BadSwitch},
        {{"/install", "/log", ""}, RunKind::BadSwitch},
        {{"/install", "/log", "zv.txt", "/user"}, RunKind::BadSwitch},
        {{"/install", "/log", "a.txt", "/log", "b.txt"}, RunKind::BadSwitch},
        {{"/log", "zv.txt"}, RunKind::BadSwitch},
        {{step}, RunKind::ElevatedStep},
        {{step, "C:\\ailleurs"}, RunKind::ElevatedStep},  // refused by the step itself, with no window
    };
    for (const auto& c : cases) {
        std::string what;
        // The brackets make empty arguments and trailing spaces visible in a failure: {"/install",
        // ""} prints as [/install][].
        for (const std::string& a : c.arguments) what += "[" + a + "]";
        const RunMode mode = DecideRun(c.arguments);
        EXPECT_EQ(mode.kind, c.kind) << what;
        if (c.kind == RunKind::SilentInstall || c.kind == RunKind::SilentUninstall) {
            EXPECT_EQ(mode.scope, c.scope) << what;
            // A log file is expected when the last argument but one is the log switch. For
            // {"/install", "/user", "/log", "zv.txt"} that is index 4 - 2 = 2. The size test must
            // come first: with a single argument, size() - 2 would wrap round to a huge index.
            EXPECT_EQ(mode.logFile.has_value(), c.arguments.size() >= 3 && IsLog(c.arguments[c.arguments.size() - 2]))
                << what;
            if (mode.logFile) {
                EXPECT_EQ(*mode.logFile, c.arguments.back()) << what;
            }
        }
        // The main window gets the clicked folder alone, never the rest of the command line.
        if (c.kind == RunKind::MainWindow) {
            // An empty first argument still counts as given: {""} expects an optional holding an
            // empty string, and only an empty command line expects nullopt.
            EXPECT_EQ(mode.clickedFolder, c.arguments.empty() ? std::nullopt : std::optional(c.arguments.front()))
                << what;
        }
    }
}

// Code 0 goes with success, including a removal that finds nothing. Code 740 goes with a
// machine-wide step started without elevated rights, and 1603 with a step that had the rights it
// needed but failed.
TEST(SilentSteps, ExitCodesForEveryScopeRightAndOutcome) {
    struct Case {
        const char* what;
        InstallationStep step;
        InstallScope scope;
        TokenRights rights;
        // Prepares the machine before the run. A row with {} leaves the function empty, and
        // calling an empty std::function throws, hence the test in the loop.
        std::function<void(test::TestMachine&)> before;
        std::uint32_t code;
    } cases[] = {
        {"machine, elevated", InstallationStep::Install, InstallScope::Machine, TokenRights::Elevated, {}, 0},
        {"machine, limited", InstallationStep::Install, InstallScope::Machine, TokenRights::Elevatable, {}, 740},
        {"machine, standard user", InstallationStep::Install, InstallScope::Machine, TokenRights::Standard, {}, 740},
        {"machine removal, limited", InstallationStep::Remove, InstallScope::Machine, TokenRights::Elevatable, {}, 740},
        {"user, standard user", InstallationStep::Install, InstallScope::User, TokenRights::Standard, {}, 0},
        {"user, limited", InstallationStep::Install, InstallScope::User, TokenRights::Elevatable, {}, 0},
        {"copy refused", InstallationStep::Install, InstallScope::User, TokenRights::Standard,
         [](test::TestMachine& m) { m.files.copyRefused = true; }, 1603},
        {"another program in the way", InstallationStep::Install, InstallScope::Machine, TokenRights::Elevated,
         [](test::TestMachine& m) {
             m.files.files[test::kInstalledExe] = "autre";
             m.files.foreignFiles.insert(test::kInstalledExe);
         },
         1603},
        {"registry refused", InstallationStep::Install, InstallScope::Machine, TokenRights::Elevated,
         [](test::TestMachine& m) {
             m.machine.Refuse("Software\\Classes\\Directory", test::MemoryRegistry::Refusal::FullAccess);
         },
         1603},
        {"the user's registry refused", InstallationStep::Install, InstallScope::User, TokenRights::Standard,
         [](test::TestMachine& m) { m.user.Refuse("Software\\Classes", test::MemoryRegistry::Refusal::FullAccess); },
         1603},
        {"nothing to remove", InstallationStep::Remove, InstallScope::User, TokenRights::Standard, {}, 0},
        {"removal refused", InstallationStep::Remove, InstallScope::Machine, TokenRights::Elevated,
         [](test::TestMachine& m) {
             // There must be something to remove before the deletion can be refused; with nothing
             // installed, a removal is expected to succeed.
             m.Install();
             m.machine.Refuse("Software\\Classes\\Drive\\shell\\ZelVanor", test::MemoryRegistry::Refusal::Delete);
         },
         1603},
        {"no folder for the user's programs", InstallationStep::Install, InstallScope::User, TokenRights::Standard,
         [](test::TestMachine& m) { m.files.userProgramsDirectory.clear(); }, 1603},
        {"the user's own, as the system account", InstallationStep::Install, InstallScope::User, TokenRights::Elevated,
         [](test::TestMachine& m) { m.elevation.systemAccount = true; }, 1603},
        {"another run made the user's folder a moment before", InstallationStep::Install, InstallScope::User,
         TokenRights::Standard,
         [](test::TestMachine& m) {
             // The folder appears only when its creation is about to happen, so a check made
             // earlier still finds it absent. Capturing m by reference is sound because the
             // callback is stored inside m itself.
             m.files.beforeCreate = [&m](const std::string& folder) {
                 if (folder == test::kUserFolder) m.files.folders.insert(folder);
             };
         },
         0},
        {"a file where the user's folder goes", InstallationStep::Install, InstallScope::User, TokenRights::Standard,
         [](test::TestMachine& m) { m.files.files[test::kUserFolder] = "x"; }, 1603},
    };
    for (const auto& c : cases) {
        test::TestMachine m;
        if (c.before) c.before(m);
        // Taken after the row's preparation, so keys planted there are not mistaken for changes
        // made by the step.
        const auto machineBefore = m.machine.AllKeys();
        // The comma operator sets the rights first and then yields the exit code. The outer
        // parentheses keep the macro from splitting the expression at that comma.
        EXPECT_EQ((m.elevation.rights = c.rights, RunSilentStep(c.step, c.scope, m.policy, m.steps, m.store)), c.code)
            << c.what;
        // Holds for failures too: a silent run reports through its exit code, never through a
        // dialog.
        EXPECT_TRUE(m.dialogs.shown.empty()) << c.what;
        if (c.code == 740) {
            EXPECT_EQ(m.machine.AllKeys(), machineBefore) << c.what << ": nothing done";
            EXPECT_TRUE(m.user.AllKeys().empty()) << c.what;
            // The 740 rows have no preparation, so the one file is what a new TestMachine starts
            // with. A row that plants files would need another count.
            EXPECT_EQ(m.files.files.size(), 1u) << c.what << ": no copy";
        }
        // A failed installation must leave neither scope registered. Removals are left out because
        // the refused one starts from an installed machine.
        if (c.code == 1603 && c.step == InstallationStep::Install) {
            EXPECT_FALSE(m.RegisteredForTheUser()) << c.what;
            EXPECT_FALSE(m.Registered()) << c.what;
        }
        if (c.code == 0 && c.step == InstallationStep::Install) {
            EXPECT_EQ(c.scope == InstallScope::User ? m.RegisteredForTheUser() : m.Registered(), true) << c.what;
            if (c.scope == InstallScope::Machine) {
                EXPECT_TRUE(m.user.AllKeys().empty()) << c.what << ": nothing of the user's";
            } else {
                // The opposite scope must stay untouched; the two empty members leave the scope as
                // the only thing given.
                EXPECT_FALSE(m.store.AnyKeyOf({InstallScope::Machine, {}, {}})) << c.what;
            }
        }
    }
}

// Installing again must succeed without writing when all is in place, and must restore only what
// is lacking when it is not.
TEST(SilentSteps, ASecondInstallationChangesNothingAndAnIncompleteOneIsCompleted) {
    test::TestMachine m;
    ASSERT_EQ(RunSilentStep(InstallationStep::Install, InstallScope::User, m.policy, m.steps, m.store), 0u);
    EXPECT_EQ(m.files.files.at(test::kUserExe), "new build");
    EXPECT_TRUE(m.files.HasFolder(test::kUserFolder));
    // Changes the running program's own file, so a second copy would show up as different text in
    // the installed one.
    m.files.files[m.files.ownPath] = "a newer build";
    // Has to come after the first run, which needs to write its keys.
    m.user.Refuse("Software", test::MemoryRegistry::Refusal::FullAccess);  // any write would fail now
    EXPECT_EQ(RunSilentStep(InstallationStep::Install, InstallScope::User, m.policy, m.steps, m.store), 0u);
    EXPECT_EQ(m.files.files.at(test::kUserExe), "new build") << "the copy is never replaced";

    test::TestMachine incomplete;
    incomplete.Install();
    // Takes away one of the keys and leaves the copied program, which makes the installation
    // incomplete.
    incomplete.machine.DeleteTree("Software\\Classes\\Directory\\Background\\shell\\ZelVanor");
    // No rights are set here, so this relies on those a new TestMachine starts with: limited or
    // standard ones would give 740.
    EXPECT_EQ(RunSilentStep(InstallationStep::Install, InstallScope::Machine, incomplete.policy, incomplete.steps,
                            incomplete.store),
              0u);
    EXPECT_TRUE(incomplete.Registered());
    // The repair puts the key back but keeps the program already there.
    EXPECT_EQ(incomplete.files.files.at(test::kInstalledExe), "installed build");
}

// Both installations exist side by side, and each pass removes one. The expectations are written
// as comparisons with the scope, so they swap between passes.
TEST(SilentSteps, OnlyTheUsersRemovalForgetsTheUsersYearChoice) {
    for (InstallScope scope : {InstallScope::Machine, InstallScope::User}) {
        test::TestMachine m;
        m.Install();
        m.InstallForTheUser();
        m.store.SaveYearPreference();
        EXPECT_EQ(RunSilentStep(InstallationStep::Remove, scope, m.policy, m.steps, m.store), 0u);
        EXPECT_EQ(m.store.ReadYearPreference(), scope == InstallScope::Machine)
            << "the system's hive is not the user's";
        // When Machine is removed, this expects false and the next line true; when User is
        // removed, the reverse.
        EXPECT_EQ(m.store.AnyKeyOf({InstallScope::Machine, {}, {}}), scope == InstallScope::User);
        EXPECT_EQ(m.store.AnyKeyOf({InstallScope::User, {}, {}}), scope == InstallScope::Machine);
        EXPECT_FALSE(m.files.HasFile(scope == InstallScope::User ? test::kUserExe : test::kInstalledExe))
            << "the copy goes";
        EXPECT_TRUE(m.files.HasFile(scope == InstallScope::User ? test::kInstalledExe : test::kUserExe))
            << "the other installation's copy stays";
    }
}

}  // namespace
}  // namespace zv

namespace zv {
namespace {

// Being an administrator is not what decides: the system account is elevated without it, and a
// limited token is Elevatable though its administrator fact is false. That fact matters when the
// token is neither elevated nor limited, where it separates Elevated from Standard.
TEST(TokenRightsOf, ElevatedSplitStandardAndUnknown) {
    struct Case {
        const char* what;
        TokenFacts facts;
        TokenRights rights;
    } cases[] = {
        {"elevated",
         {.readable = true, .elevated = true, .limited = false, .administrator = true},
         TokenRights::Elevated},
        {"the system account",
         {.readable = true, .elevated = true, .limited = false, .administrator = false},
         TokenRights::Elevated},
        {"an administrator's limited half",
         {.readable = true, .elevated = false, .limited = true, .administrator = false},
         TokenRights::Elevatable},
        {"a standard user",
         {.readable = true, .elevated = false, .limited = false, .administrator = false},
         TokenRights::Standard},
        {"an administrator without UAC",
         {.readable = true, .elevated = false, .limited = false, .administrator = true},
         TokenRights::Elevated},
        {"unreadable", {}, TokenRights::Elevated},
    };
    // The unreadable row passes default facts and still expects Elevated, not Standard, so a
    // failed reading must not be treated as a lack of rights.
    for (const auto& c : cases) EXPECT_EQ(RightsOf(c.facts), c.rights) << c.what;
}

}  // namespace
}  // namespace zv
