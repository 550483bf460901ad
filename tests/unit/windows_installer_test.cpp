// The machine's copy when the program's Windows Installer package installed it: Windows Installer
// owns the copy and the one Settings entry, the program its registration. No removal of the
// program's own may leave Windows Installer believing the product is there.
#include <gtest/gtest.h>

#include "shell/registry.h"
#include "shell/silent_steps.h"
#include "test_machine.h"
#include "texts.h"

namespace zv {
namespace {

using test::kInstalledExe;
const std::string kProduct = "{3F2A9C1E-7B4D-5E60-8A91-0C2D3E4F5A6B}";

struct PackagedMachine : test::TestMachine {
    explicit PackagedMachine(const std::string& mark = kProduct, const std::string& key = "\\Software\\ZelVanor") {
        Registry registry(machine);
        registry.OpenKey(key, true);
        registry.WriteString("WindowsInstaller", mark);
        registry.CloseKey();
    }
    std::uint32_t AppsEntryNumber(const std::string& name) {
        Registry registry(machine, KeyAccess::Read);
        registry.OpenKey("\\" + test::kAppsEntry, false);
        return registry.ReadNumber(name).value_or(0);
    }
};

TEST(WindowsInstaller, ItsProductCodeIsReadOnlyWhenItIsOne) {
    struct Case {
        std::string mark;
        std::string product;
    } cases[] = {
        {kProduct, kProduct},
        {"{3f2a9c1e-7b4d-5e60-8a91-0c2d3e4f5a6b}", "{3f2a9c1e-7b4d-5e60-8a91-0c2d3e4f5a6b}"},
        {"3F2A9C1E-7B4D-5E60-8A91-0C2D3E4F5A6B", ""},
        {"{3F2A9C1E-7B4D-5E60-8A91-0C2D3E4F5A6}", ""},
        {"{3F2A9C1E 7B4D-5E60-8A91-0C2D3E4F5A6B}", ""},
        {"{3F2A9C1E-7B4D-5E60-8A91-0C2D3E4F5AGB}", ""},
        {"\" /qn & calc", ""},
    };
    for (const Case& c : cases) {
        PackagedMachine m(c.mark);
        EXPECT_EQ(m.store.WindowsInstallerProduct(), c.product) << c.mark;
        EXPECT_EQ(m.policy.Place(InstallScope::Machine).windowsInstallerProduct, c.product) << c.mark;
    }
    test::TestMachine plain;
    EXPECT_EQ(plain.store.WindowsInstallerProduct(), "");
    // The x86 package's, on 64-bit Windows: its 32-bit view is a key of the 64-bit one.
    PackagedMachine x86(kProduct, "\\Software\\WOW6432Node\\ZelVanor");
    EXPECT_EQ(x86.store.WindowsInstallerProduct(), kProduct);
}

// Its own Settings entry is Windows Installer's: the program's is hidden, and counted complete so.
TEST(WindowsInstaller, TheProgramsOwnEntryIsHiddenBesideWindowsInstallers) {
    PackagedMachine m;
    m.files.files[kInstalledExe] = "new build";
    ASSERT_EQ(RunSilentStep(InstallationStep::Install, InstallScope::Machine, m.policy, m.steps, m.store), 0u);
    EXPECT_TRUE(m.store.VerifyVerbs(m.policy.Place(InstallScope::Machine)));
    EXPECT_EQ(m.AppsEntryNumber("SystemComponent"), 1u);
    // The same keys without the package's mark are not the program's: the hidden entry is a
    // foreign value there.
    Installation unmarked = m.policy.Place(InstallScope::Machine);
    unmarked.windowsInstallerProduct.clear();
    EXPECT_FALSE(m.store.VerifyVerbs(unmarked));
}

// Windows Installer's removal runs the program's silent removal before it deletes the file: the
// registration goes, the copy is left for Windows Installer. Windows 11's menu folder is the
// program's own, and goes with the registration.
TEST(WindowsInstaller, TheSilentRemovalLeavesTheCopyToWindowsInstaller) {
    PackagedMachine m;
    m.menu.carried = true;
    m.files.files[kInstalledExe] = "new build";
    ASSERT_EQ(RunSilentStep(InstallationStep::Install, InstallScope::Machine, m.policy, m.steps, m.store), 0u);
    const std::string menuFolder = "C:\\Program Files\\ZelVanor";
    ASSERT_TRUE(m.files.FileExists(menuFolder + "\\zelvanor-menu.dll"));
    EXPECT_EQ(RunSilentStep(InstallationStep::Remove, InstallScope::Machine, m.policy, m.steps, m.store), 0u);
    EXPECT_FALSE(m.store.AnyKeyOf(m.policy.Place(InstallScope::Machine)));
    EXPECT_TRUE(m.files.FileExists(kInstalledExe));
    EXPECT_FALSE(m.files.AnyEntryExists(menuFolder));
}

// "-u" and the about window hand the removal to Windows Installer, which asks its own question:
// the program shows none of its own, and ends.
TEST(WindowsInstaller, TheInteractiveRemovalsHandOverToWindowsInstaller) {
    for (bool about : {false, true}) {
        PackagedMachine m;
        m.Install();
        const RemovalResult result = about ? m.flows.AboutWindowRemoval() : m.flows.CommandLineRemoval();
        EXPECT_EQ(result, RemovalResult::HandedOver) << about;
        EXPECT_EQ(m.elevation.windowsInstallerRemovals, std::vector<std::string>{kProduct}) << about;
        EXPECT_TRUE(m.dialogs.shown.empty()) << about;
        EXPECT_TRUE(m.lifecycle.EndRequested()) << about;
        EXPECT_TRUE(m.store.AnyKeyOf(m.policy.Place(InstallScope::Machine)))
            << "Windows Installer's removal takes them";
    }
    PackagedMachine m;
    m.Install();
    m.elevation.windowsInstallerStarts = false;
    EXPECT_EQ(m.flows.CommandLineRemoval(), RemovalResult::Failed);
    EXPECT_EQ(m.dialogs.shown.size(), 1u);
    EXPECT_EQ(m.dialogs.shown.front().text, kFrench.RemovalImpossible);
}

}  // namespace
}  // namespace zv
