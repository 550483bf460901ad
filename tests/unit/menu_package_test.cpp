// Windows 11's menu beside either installation: its files written, replaced and deleted with the
// copy, the package registered (the user's) or provisioned (the machine's) and removed on Windows
// 11 only, and no answer of Windows' ever changing the installation or the run's exit code.
#include "shell/menu_package.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/trace.h"
#include "shell/silent_steps.h"
#include "test_machine.h"

namespace zv {
namespace {

using test::kInstalledExe;
using test::kUserExe;
using test::kUserFolder;

const std::string kHandler = kUserFolder + "\\zelvanor-menu.dll";
const std::string kPackage = kUserFolder + "\\ZelVanor.msix";
const std::string kRegistration = "register " + kPackage + " " + kUserFolder;
const std::string kRemoval = "remove ZelVanor_2.2.0.0_x64__qp6y9rbzeemhc";

// The machine's copy is in the Windows folder, which a package cannot take as its content: its
// menu folder under Program Files holds a copy of the program beside the handler and the package,
// provisioned for every user.
const std::string kMachineFolder = "C:\\Program Files\\ZelVanor";
const std::string kMachineCopy = kMachineFolder + "\\zelvanor.exe";
const std::string kMachineHandler = kMachineFolder + "\\zelvanor-menu.dll";
const std::string kMachinePackage = kMachineFolder + "\\ZelVanor.msix";
const std::string kProvisioning = "provision " + kMachinePackage + " " + kMachineFolder + " ZelVanor_qp6y9rbzeemhc";
const std::string kRemovalForEveryUser =
    "remove for every user ZelVanor_2.2.0.0_x64__qp6y9rbzeemhc ZelVanor_qp6y9rbzeemhc";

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
    // The machine's menu folder: this very program beside the handler and the package.
    bool MachineHasAll() {
        return files.files.count(kMachineCopy) && files.files[kMachineCopy] == files.files[files.ownPath] &&
               menu.IsCarried(MenuFile::Handler, kMachineHandler) && menu.IsCarried(MenuFile::Package, kMachinePackage);
    }
};

std::uint32_t OnTheMachine(MenuMachine& m, InstallationStep step) { return m.Silently(step, InstallScope::Machine); }

// The user's files beside the copy, registered for the user; the machine's in its folder under
// Program Files, provisioned for every user.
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
        {"Windows 10: the files, unused", user, 19045, true, true, {}},
        {"a build that carries no menu", user, 22631, false, false, {}},
        {"the machine's, Windows 11", machine, 22631, true, true, {kProvisioning}},
        {"the machine's, Windows 10", machine, 19045, true, true, {}},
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
        } else {
            EXPECT_TRUE(m.Registered()) << c.what;
            EXPECT_EQ(m.MachineHasAll(), c.files) << c.what;
            EXPECT_EQ(m.files.AnyEntryExists(kMachineFolder), c.files) << c.what;
        }
        EXPECT_EQ(m.menu.asked, c.asked) << c.what;
        if (!c.asked.empty()) {
            EXPECT_EQ(m.menu.waits, std::vector<std::uint32_t>{kDeploymentWaitMilliseconds}) << c.what;
        }
    }
}

TEST(MenuPackage, NoAnswerOfWindowsChangesTheInstallationOrTheExitCode) {
    struct Case {
        std::optional<std::int32_t> answer;
        const char* traced;
    } cases[] = {
        {deployment::Done, "the package: done"},
        {deployment::AlreadyRegistered, "already registered"},
        {deployment::Untrusted, "the certificate is not trusted on this PC (0x800B0109)"},
        {deployment::BlockedByPolicy, "a policy blocks packages from outside the Store (0x80073CFF)"},
        {deployment::InvalidPackage, "the package is not valid (0x80073CF6)"},
        {deployment::NoDeployment, "this system deploys no package (0x80040154)"},
        {static_cast<std::int32_t>(0x80070005), "refused (0x80070005)"},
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
    m.menu.answer = deployment::NoDeployment;
    EXPECT_EQ(OnTheMachine(m, InstallationStep::Install), 0u);
    EXPECT_TRUE(m.Registered());
    EXPECT_TRUE(m.Traced("the package for every user: refused: this system deploys no package (0x80040154)"));
}

TEST(MenuPackage, FilesThatCannotBeWrittenLeaveTheClassicInstallationComplete) {
    MenuMachine m;
    m.menu.writeRefused = true;
    EXPECT_EQ(m.Silently(InstallationStep::Install), 0u);
    EXPECT_TRUE(m.RegisteredForTheUser());
    EXPECT_FALSE(m.files.FileExists(kHandler));
    EXPECT_TRUE(m.menu.asked.empty());
    EXPECT_TRUE(m.Traced("cannot be written: " + kHandler));
}

TEST(MenuPackage, TheMachinesMenuFolderIsKeptAsTheCopyIs) {
    {
        // An upgrade over a copy started from the menu: replaced, the old one gone at the restart.
        MenuMachine m;
        ASSERT_EQ(OnTheMachine(m, InstallationStep::Install), 0u);
        m.files.versions[kInstalledExe] = {{2, 1, 0, 0}};
        m.files.versions[kMachineCopy] = {{2, 1, 0, 0}};
        m.files.files[kMachineCopy] = "older build";
        m.files.running.insert(kMachineCopy);
        m.menu.asked.clear();
        EXPECT_EQ(OnTheMachine(m, InstallationStep::Install), 0u);
        m.files.versions.erase(kMachineCopy);
        EXPECT_TRUE(m.MachineHasAll());
        EXPECT_EQ(m.files.deletedAtRestart, std::vector<std::string>{kMachineFolder + "\\zelvanor.exe.1.old"});
        EXPECT_EQ(m.menu.asked, std::vector<std::string>{kProvisioning});
    }
    {
        // A complete installation whose menu folder lost its copy gets it back.
        MenuMachine m;
        ASSERT_EQ(OnTheMachine(m, InstallationStep::Install), 0u);
        m.files.DeleteFileAt(kMachineCopy);
        m.menu.asked.clear();
        EXPECT_EQ(OnTheMachine(m, InstallationStep::Install), 0u);
        EXPECT_TRUE(m.MachineHasAll());
        EXPECT_EQ(m.menu.asked, std::vector<std::string>{kProvisioning});
    }
    {
        // Another program's file of that name stays, and nothing is provisioned around it.
        MenuMachine m;
        m.files.folders.insert(kMachineFolder);
        m.files.files[kMachineCopy] = "another program";
        m.files.foreignFiles.insert(kMachineCopy);
        EXPECT_EQ(OnTheMachine(m, InstallationStep::Install), 0u);
        EXPECT_TRUE(m.Registered());
        EXPECT_EQ(m.files.files[kMachineCopy], "another program");
        EXPECT_FALSE(m.files.FileExists(kMachineHandler));
        EXPECT_TRUE(m.menu.asked.empty());
        EXPECT_TRUE(m.Traced("cannot be written: " + kMachineCopy));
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
        EXPECT_EQ(m.steps.Run(InstallationStep::Remove, test::InstalledInWindows()), StepOutcome::Done);
        EXPECT_EQ(m.menu.asked, std::vector<std::string>{kRemovalForEveryUser});
        EXPECT_TRUE(m.MachineHasAll());
    }
    {
        // The copy started from the menu, and the handler the explorer holds, go at the restart,
        // and the folder after them.
        MenuMachine m;
        ASSERT_EQ(OnTheMachine(m, InstallationStep::Install), 0u);
        m.files.running = {kMachineCopy, kMachineHandler};
        EXPECT_EQ(OnTheMachine(m, InstallationStep::Remove), 0u);
        EXPECT_FALSE(m.files.FileExists(kMachineCopy));
        EXPECT_FALSE(m.files.FileExists(kMachineHandler));
        const std::vector<std::string> atRestart = {kMachineFolder + "\\zelvanor.exe.1.old",
                                                    kMachineFolder + "\\zelvanor-menu.dll.1.old", kMachineFolder};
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

// An installation already complete changes nothing; one whose menu files are missing or older gets
// them (and the package registered again: the same version counts as done).
TEST(MenuPackage, ACompleteInstallationGetsOnlyWhatItLacks) {
    struct Case {
        const char* what;
        std::function<void(MenuMachine&)> before;
        bool registers;
    } cases[] = {
        {"both in place", [](MenuMachine&) {}, false},
        {"the handler gone", [](MenuMachine& m) { m.files.DeleteFileAt(kHandler); }, true},
        {"an older package", [](MenuMachine& m) { m.files.files[kPackage] = "older package"; }, true},
    };
    for (const Case& c : cases) {
        MenuMachine m;
        ASSERT_EQ(m.Silently(InstallationStep::Install), 0u);
        m.menu.asked.clear();
        c.before(m);
        EXPECT_EQ(m.Silently(InstallationStep::Install), 0u) << c.what;
        EXPECT_TRUE(m.HasBoth()) << c.what;
        EXPECT_EQ(m.menu.asked.size(), c.registers ? 1u : 0u) << c.what;
    }
}

// The explorer's surrogate holds the handler while a menu is open: the new one goes in, the old
// one is set aside in the program's folder and deleted at the next installation or removal.
TEST(MenuPackage, AnUpgradeReplacesAHandlerTheExplorerHolds) {
    MenuMachine m;
    m.InstallForTheUser("older build");
    m.files.versions[kUserExe] = {{2, 1, 0, 0}};
    m.files.files[kHandler] = "older handler";
    m.files.running.insert(kHandler);
    EXPECT_EQ(m.Silently(InstallationStep::Install), 0u);
    EXPECT_TRUE(m.HasBoth());
    const std::string aside = kUserFolder + "\\zelvanor-menu.dll.1.old";
    EXPECT_EQ(m.files.files[aside], "older handler");
    EXPECT_EQ(m.menu.asked, std::vector<std::string>{kRegistration});
    m.files.running.clear();
    EXPECT_EQ(m.Silently(InstallationStep::Remove), 0u);
    EXPECT_FALSE(m.files.AnyEntryExists(aside));
}

TEST(MenuPackage, EveryRemovalRemovesThePackageASilentOneItsFilesToo) {
    {
        MenuMachine m;
        ASSERT_EQ(m.Silently(InstallationStep::Install), 0u);
        m.menu.asked.clear();
        m.menu.answer = deployment::NotFound;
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
        EXPECT_EQ(m.steps.Run(InstallationStep::Remove, test::InstalledForTheUser()), StepOutcome::Done);
        EXPECT_EQ(m.menu.asked, std::vector<std::string>{kRemoval});
        EXPECT_TRUE(m.HasBoth());
    }
    {
        // Not Windows 11: nothing to remove from Windows, the files go all the same.
        MenuMachine m;
        m.menu.build = 19045;
        ASSERT_EQ(m.Silently(InstallationStep::Install), 0u);
        EXPECT_EQ(m.Silently(InstallationStep::Remove), 0u);
        EXPECT_TRUE(m.menu.asked.empty());
        EXPECT_FALSE(m.files.AnyEntryExists(kHandler));
    }
}

}  // namespace
}  // namespace zv
