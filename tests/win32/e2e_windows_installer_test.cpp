// The program's Windows Installer package under Wine's msiexec: installed, upgraded to a later
// build of the same sources, a downgrade refused, and removed by its file and by its product code,
// leaving nothing of the program's. The packages are named by ZV_MSI and ZV_LATER_MSI, the later
// program by ZV_LATER_PROGRAM.
#include <windows.h>

#include <cstdlib>

#include "e2e_support.h"
#include "platform/win32/wide.h"
#include "ui/control_ids.h"

namespace zv::e2e {
namespace {

// Windows Installer's answer to a launch condition that fails, the downgrade's among them.
constexpr long kDowngradeRefused = 1603;
const std::wstring kMachineKey = L"Software\\ZelVanor";
const std::wstring kUninstall = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

std::wstring FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? WindowsPath(value) : std::wstring();
}

// The Settings entries that show ZelVanor: every key of the list with its name and not hidden.
std::vector<std::wstring> VisibleEntries() {
    std::vector<std::wstring> shown;
    HKEY list = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kUninstall.c_str(), 0, KEY_READ, &list) != ERROR_SUCCESS) return shown;
    wchar_t name[256];
    for (DWORD i = 0, size = 256;
         RegEnumKeyExW(list, i, name, &size, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS; ++i, size = 256) {
        const std::wstring entry = kUninstall + L"\\" + name;
        if (NamedValue(HKEY_LOCAL_MACHINE, entry, L"DisplayName") == L"ZelVanor" &&
            NamedValue(HKEY_LOCAL_MACHINE, entry, L"SystemComponent") != L"<number 1>")
            shown.push_back(name);
    }
    RegCloseKey(list);
    return shown;
}

// The msiexec a process started, ended (its question left unanswered); whether there was one.
bool EndWindowsInstallerStartedBy(DWORD parent) {
    const std::vector<DWORD> started = ChildrenNamed(parent, L"msiexec.exe");
    for (DWORD pid : started)
        if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid)) {
            TerminateProcess(process, 1602);
            WaitForSingleObject(process, 10000);
            CloseHandle(process);
        }
    return !started.empty();
}

class WindowsInstallerTest : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        package_ = FromEnvironment("ZV_MSI");
        later_ = FromEnvironment("ZV_LATER_MSI");
        laterProgram_ = FromEnvironment("ZV_LATER_PROGRAM");
        if (package_.empty() || later_.empty() || laterProgram_.empty())
            GTEST_SKIP() << "ZV_MSI, ZV_LATER_MSI, ZV_LATER_PROGRAM";
    }
    void TearDown() override {
        DeleteTree(kMachineKey, HKEY_LOCAL_MACHINE);
        EndToEnd::TearDown();
    }
    long Msiexec(const std::wstring& arguments) {
        Program msiexec(work_.Path(), CommandLine{L"msiexec.exe " + arguments});
        return msiexec.WaitExit(180000);
    }
    // msiexec's log, and the program's own lines beside it. Windows Installer tells the package
    // where its log is (MsiLogFileLocation), and the package puts the program's beside it; Wine's
    // tells nothing, so the test names the program's file itself.
    std::wstring Log(const wchar_t* name) const {
        const std::wstring log = work_.Path() + L"\\" + name;
        return L" /l*v \"" + log + L"\" ZELVANORLOG=\"" + log + L".zelvanor.txt\"";
    }
    // Its product code, as the package marks its copy with it.
    static std::wstring ProductCode() { return NamedValue(HKEY_LOCAL_MACHINE, kMachineKey, L"WindowsInstaller"); }

    void ExpectInstalledFrom(const std::wstring& program) {
        EXPECT_EQ(ReadAll(InstalledCopy()), ReadAll(program));
        // One copy of the program: none in Windows 11's menu folder, whatever the build.
        EXPECT_EQ(GetFileAttributesW((MachineMenuFolder() + L"\\zelvanor.exe").c_str()), INVALID_FILE_ATTRIBUTES);
        ExpectRegisteredAt(InstalledCopy(), Scope::Machine);
        EXPECT_EQ(NamedValue(HKEY_LOCAL_MACHINE, kAppsEntry, L"DisplayVersion"), DisplayVersionOf(program));
        EXPECT_EQ(NamedValue(HKEY_LOCAL_MACHINE, kAppsEntry, L"SystemComponent"), L"<number 1>")
            << "the program's own entry is hidden beside Windows Installer's";
        EXPECT_EQ(VisibleEntries(), std::vector<std::wstring>{ProductCode()}) << "one Settings entry: the package's";
    }
    void ExpectNothingLeft() {
        EXPECT_EQ(GetFileAttributesW(InstalledCopy().c_str()), INVALID_FILE_ATTRIBUTES);
        ExpectNothingOf(Scope::Machine);
        EXPECT_FALSE(KeyExists(kMachineKey, HKEY_LOCAL_MACHINE));
        EXPECT_TRUE(VisibleEntries().empty());
        for (const std::wstring& name : Entries(WindowsDirectory()))
            EXPECT_NE(name.find(L"zelvanor"), 0u) << Narrow(name) << " left in the Windows folder";
        EXPECT_EQ(GetFileAttributesW(MachineMenuFolder().c_str()), INVALID_FILE_ATTRIBUTES);
    }
    std::wstring package_, later_, laterProgram_;
};

TEST_F(WindowsInstallerTest, InstalledUpgradedAndRemovedByWindowsInstaller) {
    ASSERT_EQ(Msiexec(L"/i \"" + package_ + L"\" /qn" + Log(L"install.log")), 0);
    ExpectInstalledFrom(ProgramPath());
    // The program's own step, in a file beside msiexec's log.
    const std::string lines = ReadAll(work_.Path() + L"\\install.log.zelvanor.txt");
    EXPECT_NE(lines.find(": /install, the machine's installation"), std::string::npos) << lines;
    EXPECT_NE(lines.find("exit code 0"), std::string::npos) << lines;
    ExpectTheVerbMakesTodaysFolder();

    // The later version over it: the older one goes first, the file and Settings say the later.
    const std::wstring older = ProductCode();
    ASSERT_EQ(Msiexec(L"/i \"" + later_ + L"\" /qn" + Log(L"upgrade.log")), 0);
    EXPECT_NE(ProductCode(), older);
    ExpectInstalledFrom(laterProgram_);
    EXPECT_EQ(FileVersionOf(InstalledCopy()), FileVersionOf(laterProgram_));
    EXPECT_EQ(NamedValue(HKEY_LOCAL_MACHINE, kUninstall + L"\\" + ProductCode(), L"DisplayVersion"),
              DisplayVersionOf(laterProgram_) + L".0")
        << "Windows Installer's entry says the later version";
    ExpectTheVerbMakesTodaysFolder();

    // The older one again: refused, nothing changed.
    EXPECT_EQ(Msiexec(L"/i \"" + package_ + L"\" /qn" + Log(L"downgrade.log")), kDowngradeRefused);
    ExpectInstalledFrom(laterProgram_);

    // Removed by its product code: nothing of the program's left.
    ASSERT_EQ(Msiexec(L"/x " + ProductCode() + L" /qn" + Log(L"remove.log")), 0);
    ExpectNothingLeft();
    EXPECT_NE(ReadAll(work_.Path() + L"\\remove.log.zelvanor.txt").find("the copy is Windows Installer's"),
              std::string::npos);
}

// "-u" on a copy that Windows Installer installed starts Windows Installer's removal, which asks
// its own question, and the program ends without a box of its own.
TEST_F(WindowsInstallerTest, TheProgramsOwnRemovalHandsOverToWindowsInstaller) {
    ASSERT_EQ(Msiexec(L"/i \"" + package_ + L"\" /qn"), 0);
    {
        Program removal(work_.Path(), CommandLine{L"\"" + InstalledCopy() + L"\" -u"});
        EXPECT_EQ(removal.WaitExit(), 0);
        EXPECT_EQ(removal.ProcessesStarted(), 2) << "the program and Windows Installer's msiexec";
        EXPECT_FALSE(FindVisibleWindow(removal.Pid(), L"#32770")) << "no box of the program's";
        EXPECT_TRUE(EndWindowsInstallerStartedBy(removal.Pid()));
    }
    ExpectInstalledFrom(ProgramPath());
    ASSERT_EQ(Msiexec(L"/x \"" + package_ + L"\" /qn"), 0);
    ExpectNothingLeft();
}

// ZELVANORLOG naming a file that cannot be opened (a folder that is not there) fails no step: the
// installation, the upgrade and the removal end as without it.
TEST_F(WindowsInstallerTest, AnyLogNameLetsTheInstallationUpgradeAndRemovalSucceed) {
    const std::wstring unopenable = L" ZELVANORLOG=\"C:\\absent\\zv.txt\"";
    ASSERT_EQ(Msiexec(L"/i \"" + package_ + L"\" /qn" + unopenable), 0);
    ExpectInstalledFrom(ProgramPath());
    ASSERT_EQ(Msiexec(L"/i \"" + later_ + L"\" /qn" + unopenable), 0);
    ExpectInstalledFrom(laterProgram_);
    ASSERT_EQ(Msiexec(L"/x \"" + later_ + L"\" /qn" + unopenable), 0);
    ExpectNothingLeft();
}

TEST_F(WindowsInstallerTest, RemovedByItsFile) {
    ASSERT_EQ(Msiexec(L"/i \"" + package_ + L"\" /qn"), 0);
    ExpectInstalledFrom(ProgramPath());
    ASSERT_EQ(Msiexec(L"/x \"" + package_ + L"\" /qn"), 0);
    ExpectNothingLeft();
}

}  // namespace
}  // namespace zv::e2e
