// Windows 11's menu beside either installation: its files written, replaced and deleted with the
// copy, the package registered (the user's) or provisioned (the machine's) and removed on Windows
// 11 only, and no answer of Windows' ever changing the installation or the run's exit code.
#include "shell/menu_package.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/trace.h"
#include "shell/installed_copy.h"
#include "shell/silent_steps.h"
#include "test_machine.h"
#include "texts.h"

namespace zv {
namespace {

using test::kInstalledExe;
using test::kUserExe;
using test::kUserFolder;

// The user's menu folder is inside the user's ZelVanor folder; the machine's is its own under
// Program Files. Neither holds a program: the handler starts the installation's copy.
const std::string kMenuFolder = kUserFolder + "\\Menu";
const std::string kHandler = kMenuFolder + "\\zelvanor-menu.dll";
const std::string kPackage = kMenuFolder + "\\ZelVanor.msix";
const std::string kFamily = "ZelVanor_qp6y9rbzeemhc";
const std::string kRegistration = "register " + kPackage + " " + kMenuFolder;
const std::string kRemoval = "remove " + kFamily;

const std::string kMachineFolder = "C:\\Program Files\\ZelVanor";
const std::string kMachineHandler = kMachineFolder + "\\zelvanor-menu.dll";
const std::string kMachinePackage = kMachineFolder + "\\ZelVanor.msix";
const std::string kProvisioning = "provision " + kMachinePackage + " " + kMachineFolder + " " + kFamily;
const std::string kRemovalForEveryUser = "remove for every user " + kFamily;

std::vector<std::string> g_traced;
void Record(std::string_view line) { g_traced.emplace_back(line); }

struct MenuMachine : test::TestMachine {
    MenuMachine() {
        menu.carried = true;
        g_traced.clear();
        SetTraceSink(Record);
    }
    ~MenuMachine() { SetTraceSink(nullptr); }
    MenuMachine(const MenuMachine&) = delete;
    MenuMachine& operator=(const MenuMachine&) = delete;

    std::uint32_t Silently(InstallationStep step, InstallScope scope = InstallScope::User) {
        const std::uint32_t code = RunSilentStep(step, scope, policy, steps, store);
        steps.SettleMenu();
        return code;
    }
    bool Traced(std::string_view part) const {
        return std::any_of(g_traced.begin(), g_traced.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }
    bool HasBoth() {
        return menu.IsCarried(MenuFile::Handler, kHandler) && menu.IsCarried(MenuFile::Package, kPackage);
    }
    bool MachineHasAll() {
        return menu.IsCarried(MenuFile::Handler, kMachineHandler) && menu.IsCarried(MenuFile::Package, kMachinePackage);
    }
    // No program in either menu folder: the one copy of each installation is where its verbs say.
    bool NoProgramInAMenuFolder() {
        for (const std::string& folder : {kMenuFolder, kMachineFolder})
            if (!files.FileNamesIn(folder, "zelvanor.exe").empty()) return false;
        return true;
    }
};

std::uint32_t OnTheMachine(MenuMachine& m, InstallationStep step) { return m.Silently(step, InstallScope::Machine); }

// The files only where the package can be registered (Windows 11, a package carried): the user's
// in the Menu folder, registered for the user; the machine's in its folder under Program Files,
// provisioned for every user.
TEST(MenuPackage, EitherInstallationWritesItsFilesAndRegistersOnWindows11Only) {
    const auto user = InstallScope::User;
    const auto machine = InstallScope::Machine;
    struct Case {
        const char* what;
        InstallScope scope;
        std::uint32_t build;
        bool carried;
        bool files;
        std::vector<std::string> asked;
    } cases[] = {
        {"Windows 11", user, 22631, true, true, {kRegistration}},
        {"its first build", user, kFirstWindows11Build, true, true, {kRegistration}},
        {"Windows 10: no menu files", user, 19045, true, false, {}},
        {"a build that carries no menu", user, 22631, false, false, {}},
        {"the machine's, Windows 11", machine, 22631, true, true, {kProvisioning}},
        {"the machine's, Windows 10", machine, 19045, true, false, {}},
        {"the machine's, a build that carries no menu", machine, 22631, false, false, {}},
    };
    for (const Case& c : cases) {
        MenuMachine m;
        m.menu.build = c.build;
        m.menu.carried = c.carried;
        EXPECT_EQ(m.Silently(InstallationStep::Install, c.scope), 0u) << c.what;
        if (c.scope == user) {
            EXPECT_TRUE(m.RegisteredForTheUser()) << c.what;
            EXPECT_EQ(m.HasBoth(), c.files) << c.what;
            EXPECT_EQ(m.files.AnyEntryExists(kMenuFolder), c.files) << c.what;
        } else {
            EXPECT_TRUE(m.Registered()) << c.what;
            EXPECT_EQ(m.MachineHasAll(), c.files) << c.what;
            EXPECT_EQ(m.files.AnyEntryExists(kMachineFolder), c.files) << c.what;
        }
        EXPECT_TRUE(m.NoProgramInAMenuFolder()) << c.what;
        EXPECT_EQ(m.menu.asked, c.asked) << c.what;
        if (!c.asked.empty()) {
            EXPECT_EQ(m.menu.waits, std::vector<std::uint32_t>{kDeploymentWaitMilliseconds}) << c.what;
        }
    }
}

TEST(MenuPackage, NoAnswerOfWindowsChangesTheInstallationOrTheExitCode) {
    using O = DeploymentOutcome;
    struct Case {
        std::optional<DeploymentAnswer> answer;
        const char* traced;
    } cases[] = {
        {DeploymentAnswer{O::Done, 0}, "the package: done"},
        {DeploymentAnswer{O::Deferred, 1}, "registered once ZelVanor's windows and the explorer's menu close"},
        {DeploymentAnswer{O::Untrusted, static_cast<std::int32_t>(0x800B0109)},
         "the certificate is not trusted on this PC (0x800B0109)"},
        {DeploymentAnswer{O::SideloadingBlocked, static_cast<std::int32_t>(0x80073CFF)},
         "a policy blocks packages from outside the Store (0x80073CFF)"},
        {DeploymentAnswer{O::InvalidPackage, static_cast<std::int32_t>(0x80073CF2)},
         "the package is not valid (0x80073CF2)"},
        {DeploymentAnswer{O::PublisherNotSubject, static_cast<std::int32_t>(0x8007000B)},
         "the package's publisher is not its certificate's subject (0x8007000B)"},
        {DeploymentAnswer{O::InUse, static_cast<std::int32_t>(0x80073D02)}, "the package is in use (0x80073D02)"},
        {DeploymentAnswer{O::Downgrade, static_cast<std::int32_t>(0x80073D06)},
         "a later version is registered (0x80073D06)"},
        {DeploymentAnswer{O::InstallFailed, static_cast<std::int32_t>(0x80073CF9)}, "the package: failed (0x80073CF9)"},
        {DeploymentAnswer{O::NoDeployment, static_cast<std::int32_t>(0x80040154)},
         "this system deploys no package (0x80040154)"},
        {DeploymentAnswer{O::Other, static_cast<std::int32_t>(0x80070005)}, "refused (0x80070005)"},
        {std::nullopt, "no answer within 5 s"},
    };
    for (const Case& c : cases) {
        MenuMachine m;
        m.menu.answer = c.answer;
        EXPECT_EQ(m.Silently(InstallationStep::Install), 0u) << c.traced;
        EXPECT_TRUE(m.RegisteredForTheUser()) << c.traced;
        EXPECT_TRUE(m.HasBoth()) << c.traced;
        EXPECT_TRUE(m.Traced(c.traced)) << c.traced;
    }
    // The machine's, in its own words.
    MenuMachine m;
    m.menu.answer = DeploymentAnswer{O::NoDeployment, static_cast<std::int32_t>(0x80040154)};
    EXPECT_EQ(OnTheMachine(m, InstallationStep::Install), 0u);
    EXPECT_TRUE(m.Registered());
    EXPECT_TRUE(m.Traced("the package for every user: refused: this system deploys no package (0x80040154)"));
}

// A menu file that cannot be written leaves the installation incomplete: exit code 1603 with the
// path, for either installation, the classic part written; the next run, once it can, mends it.
TEST(MenuPackage, AMenuFileThatCannotBeWrittenIsAFailedInstallationTheNextRunMends) {
    for (InstallScope scope : {InstallScope::User, InstallScope::Machine}) {
        MenuMachine m;
        const bool user = scope == InstallScope::User;
        m.menu.writeRefused = true;
        EXPECT_EQ(m.Silently(InstallationStep::Install, scope), 1603u) << user;
        EXPECT_TRUE(user ? m.RegisteredForTheUser() : m.Registered()) << user;
        EXPECT_TRUE(m.menu.asked.empty()) << user;
        EXPECT_TRUE(m.Traced("cannot be written: " + (user ? kHandler : kMachineHandler))) << user;
        EXPECT_TRUE(m.Traced("not complete: Windows 11's menu in " + (user ? kMenuFolder : kMachineFolder))) << user;
        m.menu.writeRefused = false;
        EXPECT_EQ(m.Silently(InstallationStep::Install, scope), 0u) << user;
        EXPECT_TRUE(user ? m.HasBoth() : m.MachineHasAll()) << user;
    }
    // The interactive first run says the copy failed, as for the copy itself.
    MenuMachine m;
    m.menu.writeRefused = true;
    m.elevation.rights = TokenRights::Standard;
    m.dialogs.answers = {Answer::Yes};
    m.flows.CheckInstallation();
    ASSERT_FALSE(m.dialogs.shown.empty());
    EXPECT_EQ(m.dialogs.shown.back().text, kFrench.CopyFailed);
}

// The earlier layout (the menu's files beside the user's copy, a copy of the program in the
// machine's menu folder) is moved by the next installation, upgrade or repair, with nothing left;
// the user's package, registered with the copy's folder as its content, is removed first.
TEST(MenuPackage, AnInstallationOfTheEarlierLayoutIsMovedWithNothingLeftBehind) {
    for (std::uint32_t build : {22631u, 19045u}) {
        MenuMachine m;
        m.menu.build = build;
        m.InstallForTheUser("installed build");
        m.files.versions[kUserExe] = kOwnVersion;
        m.files.files[kUserFolder + "\\zelvanor-menu.dll"] = "older handler";
        m.files.files[kUserFolder + "\\ZelVanor.msix"] = "older package";
        m.files.files[kUserFolder + "\\zelvanor-menu.dll.1.old"] = "handler set aside";
        EXPECT_EQ(m.Silently(InstallationStep::Install), 0u) << build;
        std::vector<std::string> left = m.files.FileNamesIn(kUserFolder, "");
        EXPECT_EQ(left, std::vector<std::string>{"zelvanor.exe"}) << build;
        EXPECT_EQ(m.HasBoth(), build == 22631u) << build;
        const std::vector<std::string> asked =
            build == 22631u ? std::vector<std::string>{kRemoval, kRegistration} : std::vector<std::string>{};
        EXPECT_EQ(m.menu.asked, asked) << build;
    }
    {
        MenuMachine m;
        m.Install("installed build");
        m.files.versions[kInstalledExe] = kOwnVersion;
        m.files.folders.insert(kMachineFolder);
        m.files.files[kMachineFolder + "\\zelvanor.exe"] = "older build";
        m.files.versions[kMachineFolder + "\\zelvanor.exe"] = {{2, 1, 0, 0}};
        m.files.running.insert(kMachineFolder + "\\zelvanor.exe");
        m.files.files[kMachineHandler] = "older handler";
        EXPECT_EQ(OnTheMachine(m, InstallationStep::Install), 0u);
        EXPECT_TRUE(m.MachineHasAll());
        EXPECT_FALSE(m.files.FileExists(kMachineFolder + "\\zelvanor.exe"));
        // The copy the first menu had started goes at the restart; the package keeps its folder.
        EXPECT_EQ(m.files.deletedAtRestart, std::vector<std::string>{kMachineFolder + "\\zelvanor.exe.1.old"});
        EXPECT_EQ(m.menu.asked, std::vector<std::string>{kProvisioning});
    }
    {
        // Another program's file of that name in the machine's menu folder stays.
        MenuMachine m;
        m.files.folders.insert(kMachineFolder);
        m.files.files[kMachineFolder + "\\zelvanor.exe"] = "another program";
        m.files.foreignFiles.insert(kMachineFolder + "\\zelvanor.exe");
        EXPECT_EQ(OnTheMachine(m, InstallationStep::Install), 0u);
        EXPECT_EQ(m.files.files[kMachineFolder + "\\zelvanor.exe"], "another program");
        EXPECT_TRUE(m.MachineHasAll());
    }
}

// Another program's file at one of the menu's names (the handler, the package, a handler's
// set-aside name, the earlier layout's names) is never replaced or deleted: the menu is then not
// installed (traced), the classic installation completes, and every removal leaves the file.
TEST(MenuPackage, ForeignFilesAtTheMenusNamesAreNeverTouched) {
    const std::string names[] = {kHandler, kPackage, kMenuFolder + "\\zelvanor-menu.dll.1.old",
                                 kUserFolder + "\\zelvanor-menu.dll", kUserFolder + "\\ZelVanor.msix"};
    for (const std::string& foreign : names) {
        MenuMachine m;
        m.files.folders.insert(kUserFolder);
        m.files.folders.insert(kMenuFolder);
        m.files.files[foreign] = "another program's";
        m.files.foreignFiles.insert(foreign);
        EXPECT_EQ(m.Silently(InstallationStep::Install), 0u) << foreign;
        EXPECT_TRUE(m.RegisteredForTheUser()) << foreign;
        EXPECT_EQ(m.files.files[foreign], "another program's") << foreign;
        const bool blocks = foreign == kHandler || foreign == kPackage;
        EXPECT_EQ(m.Traced("not installed, another program's file is at " + foreign), blocks) << foreign;
        EXPECT_EQ(m.menu.asked.empty(), blocks) << foreign;
        EXPECT_EQ(m.Silently(InstallationStep::Remove), 0u) << foreign << ": another program's file is no failure";
        EXPECT_TRUE(m.Traced("folder kept, something else is in it")) << foreign;
        EXPECT_EQ(m.files.files[foreign], "another program's") << foreign;
    }
}

// A newer build's installation is its own, menu files included: an older build completing it (the
// silent switch refuses to) leaves them as they are, for either installation.
TEST(MenuPackage, AnOlderBuildLeavesANewerInstallationsMenuAlone) {
    for (InstallScope scope : {InstallScope::User, InstallScope::Machine}) {
        MenuMachine m;
        ASSERT_EQ(RunSilentStep(InstallationStep::Install, scope, m.policy, m.steps, m.store), 0u);
        const bool user = scope == InstallScope::User;
        const std::string copy = user ? kUserExe : kInstalledExe;
        const std::string handler = user ? kHandler : kMachineHandler;
        m.files.versions[copy] = {{9, 0, 0, 0}};
        m.files.files[handler] = "newer handler";
        m.menu.asked.clear();
        EXPECT_EQ(m.steps.Run(InstallationStep::Install, m.policy.Place(scope)), StepOutcome::Done);
        EXPECT_EQ(m.files.files[handler], "newer handler") << user;
        EXPECT_TRUE(m.menu.asked.empty()) << user;
    }
}

TEST(MenuPackage, EveryMachinesRemovalRemovesThePackageForEveryUserASilentOneItsFolderToo) {
    {
        MenuMachine m;
        ASSERT_EQ(OnTheMachine(m, InstallationStep::Install), 0u);
        m.menu.asked.clear();
        EXPECT_EQ(OnTheMachine(m, InstallationStep::Remove), 0u);
        EXPECT_EQ(m.menu.asked, std::vector<std::string>{kRemovalForEveryUser});
        EXPECT_TRUE(m.Traced("the package's removal for every user: done"));
        EXPECT_FALSE(m.files.AnyEntryExists(kMachineFolder));
        EXPECT_FALSE(m.files.AnyEntryExists(kInstalledExe));
    }
    {
        // The interactive removal keeps the files, as it keeps the copy.
        MenuMachine m;
        ASSERT_EQ(OnTheMachine(m, InstallationStep::Install), 0u);
        m.menu.asked.clear();
        EXPECT_EQ(m.steps.Run(InstallationStep::Remove, m.policy.Place(InstallScope::Machine)), StepOutcome::Done);
        EXPECT_EQ(m.menu.asked, std::vector<std::string>{kRemovalForEveryUser});
        EXPECT_TRUE(m.MachineHasAll());
    }
    {
        // The handler the explorer holds goes at the restart, and the folder after it.
        MenuMachine m;
        ASSERT_EQ(OnTheMachine(m, InstallationStep::Install), 0u);
        m.files.running = {kMachineHandler};
        EXPECT_EQ(OnTheMachine(m, InstallationStep::Remove), 0u);
        EXPECT_FALSE(m.files.FileExists(kMachineHandler));
        const std::vector<std::string> atRestart = {kMachineFolder + "\\zelvanor-menu.dll.1.old", kMachineFolder};
        EXPECT_EQ(m.files.deletedAtRestart, atRestart);
    }
    {
        // Something else in the folder: the folder and that file stay.
        MenuMachine m;
        ASSERT_EQ(OnTheMachine(m, InstallationStep::Install), 0u);
        m.files.files[kMachineFolder + "\\notes.txt"] = "mine";
        EXPECT_EQ(OnTheMachine(m, InstallationStep::Remove), 0u);
        EXPECT_EQ(m.files.FileNamesIn(kMachineFolder, ""), std::vector<std::string>{"notes.txt"});
        EXPECT_TRUE(m.files.deletedAtRestart.empty());
        EXPECT_TRUE(m.Traced("folder kept, something else is in it: " + kMachineFolder));
    }
}

// The 32-bit build carries no menu; its silent removal of the machine's installation that the
// 64-bit build made still takes the menu's folder away, and its installation asks Windows nothing.
TEST(MenuPackage, ABuildThatCarriesNoMenuRemovesTheMenusFolderAllTheSame) {
    MenuMachine m;
    ASSERT_EQ(OnTheMachine(m, InstallationStep::Install), 0u);
    ASSERT_TRUE(m.MachineHasAll());
    NoMenuPackage none;
    MenuPackageSteps noMenu(m.files, none);
    InstallationSteps thirtyTwoBit(m.store, m.files, m.policy, &noMenu);
    EXPECT_EQ(RunSilentStep(InstallationStep::Install, InstallScope::Machine, m.policy, thirtyTwoBit, m.store), 0u);
    EXPECT_TRUE(m.MachineHasAll()) << "the 64-bit build's files are left to it";
    EXPECT_EQ(RunSilentStep(InstallationStep::Remove, InstallScope::Machine, m.policy, thirtyTwoBit, m.store), 0u);
    EXPECT_FALSE(m.files.AnyEntryExists(kMachineFolder));
    EXPECT_FALSE(m.Registered());
}

TEST(MenuPackage, TheFamilyNameIsTheFullNamesFirstAndLastParts) {
    const std::pair<const char*, const char*> cases[] = {
        {"ZelVanor_2.2.0.0_x64__qp6y9rbzeemhc", "ZelVanor_qp6y9rbzeemhc"},
        {"ZelVanor_2.2.0.0_x64_fr-fr_qp6y9rbzeemhc", "ZelVanor_qp6y9rbzeemhc"},
        {"ZelVanor_qp6y9rbzeemhc", ""},
        {"ZelVanor_2.2.0.0_x64__", ""},
        {"", ""},
    };
    for (const auto& [fullName, family] : cases) EXPECT_EQ(PackageFamilyName(fullName), family) << fullName;
}

// Every installation run, a complete one's too, registers the package again: what a run left
// unanswered when it ended is finished by the next installation or repair. A file missing or
// changed is written again; files in place are not touched.
TEST(MenuPackage, EveryInstallationRunBringsTheMenuUpToDate) {
    struct Case {
        const char* what;
        std::function<void(MenuMachine&)> before;
    } cases[] = {
        {"both in place", [](MenuMachine&) {}},
        {"the handler gone", [](MenuMachine& m) { m.files.DeleteFileAt(kHandler); }},
        {"an older package", [](MenuMachine& m) { m.files.files[kPackage] = "older package"; }},
    };
    for (const Case& c : cases) {
        MenuMachine m;
        ASSERT_EQ(m.Silently(InstallationStep::Install), 0u);
        m.menu.asked.clear();
        c.before(m);
        EXPECT_EQ(m.Silently(InstallationStep::Install), 0u) << c.what;
        EXPECT_TRUE(m.HasBoth()) << c.what;
        EXPECT_EQ(m.menu.asked, std::vector<std::string>{kRegistration}) << c.what;
    }
}

// The explorer's surrogate holds the handler while a menu is open: the new one goes in, the old
// one is set aside in the menu folder and deleted at the next installation or removal.
TEST(MenuPackage, AnUpgradeReplacesAHandlerTheExplorerHolds) {
    MenuMachine m;
    m.InstallForTheUser("older build");
    m.files.versions[kUserExe] = {{2, 1, 0, 0}};
    m.files.folders.insert(kMenuFolder);
    m.files.files[kHandler] = "older handler";
    m.files.running.insert(kHandler);
    EXPECT_EQ(m.Silently(InstallationStep::Install), 0u);
    EXPECT_TRUE(m.HasBoth());
    const std::string aside = kMenuFolder + "\\zelvanor-menu.dll.1.old";
    EXPECT_EQ(m.files.files[aside], "older handler");
    EXPECT_EQ(m.menu.asked, std::vector<std::string>{kRegistration});
    m.files.running.clear();
    EXPECT_EQ(m.Silently(InstallationStep::Remove), 0u);
    EXPECT_FALSE(m.files.AnyEntryExists(aside));
    EXPECT_FALSE(m.files.AnyEntryExists(kUserFolder));
}

// A handler the explorer held while the user's installation was removed is renamed into the
// temporary folder; it goes with the next installation, on any Windows, and only when it is the
// program's handler.
TEST(MenuPackage, AHandlerSetAsideInTheTemporaryFolderGoesWithTheNextInstallation) {
    for (bool foreign : {false, true}) {
        MenuMachine m;
        ASSERT_EQ(m.Silently(InstallationStep::Install), 0u);
        m.files.running.insert(kHandler);
        ASSERT_EQ(m.Silently(InstallationStep::Remove), 0u);
        const std::string aside = m.files.temporaryDirectory + "\\zelvanor-menu.dll.1.old";
        ASSERT_TRUE(m.files.HasFile(aside));
        m.files.running.clear();
        if (foreign) m.files.foreignFiles.insert(aside);
        m.menu.build = 19045;
        EXPECT_EQ(m.Silently(InstallationStep::Install), 0u);
        EXPECT_EQ(m.files.HasFile(aside), foreign) << (foreign ? "another program's stays" : "ours goes");
    }
}

TEST(MenuPackage, EveryRemovalRemovesThePackagesOfItsFamilyASilentOneItsFilesToo) {
    {
        MenuMachine m;
        ASSERT_EQ(m.Silently(InstallationStep::Install), 0u);
        m.menu.asked.clear();
        m.menu.answer = DeploymentAnswer{DeploymentOutcome::NotFound, static_cast<std::int32_t>(0x80073CF1)};
        EXPECT_EQ(m.Silently(InstallationStep::Remove), 0u);
        EXPECT_EQ(m.menu.asked, std::vector<std::string>{kRemoval});
        EXPECT_TRUE(m.Traced("the package's removal: not registered"));
        EXPECT_FALSE(m.files.AnyEntryExists(kUserFolder)) << "the folder holds nothing more";
    }
    {
        // The interactive removal keeps the files, as it keeps the copy.
        MenuMachine m;
        ASSERT_EQ(m.Silently(InstallationStep::Install), 0u);
        m.menu.asked.clear();
        EXPECT_EQ(m.steps.Run(InstallationStep::Remove, m.policy.Place(InstallScope::User)), StepOutcome::Done);
        EXPECT_EQ(m.menu.asked, std::vector<std::string>{kRemoval});
        EXPECT_TRUE(m.HasBoth());
    }
    {
        // Not Windows 11: nothing to remove from Windows; files an earlier layout left go all the same.
        MenuMachine m;
        m.menu.build = 19045;
        ASSERT_EQ(m.Silently(InstallationStep::Install), 0u);
        m.files.files[kUserFolder + "\\zelvanor-menu.dll"] = "older handler";
        EXPECT_EQ(m.Silently(InstallationStep::Remove), 0u);
        EXPECT_TRUE(m.menu.asked.empty());
        EXPECT_FALSE(m.files.AnyEntryExists(kUserFolder));
    }
}

}  // namespace
}  // namespace zv
