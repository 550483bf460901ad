// The program's Windows Installer package under Wine's msiexec: installed, upgraded to a later
// build of the same sources, a downgrade refused, and removed by its file and by its product code,
// leaving nothing of the program's. The packages are named by ZV_MSI and ZV_LATER_MSI, the later
// program by ZV_LATER_PROGRAM.
#include <windows.h>
#include <msi.h>
#include <msiquery.h>

#include <cstdlib>

#include "e2e_support.h"
#include "platform/win32/wide.h"
#include "ui/control_ids.h"

namespace zv::e2e {
namespace {

// Windows Installer's answer to a launch condition that fails, the downgrade's among them.
constexpr long kDowngradeRefused = 1603;
// Windows Installer's answer to an installation that is done but waits for a restart.
constexpr long kRestartNeeded = 3010;
const std::wstring kNewerThere =
    L"Une version plus récente de ZelVanor est déjà installée. A newer version of ZelVanor is already installed.";
const wchar_t kVersionKey[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
const std::wstring kMachineKey = L"Software\\ZelVanor";
// The x86 package's mark, in the 32-bit view of a 64-bit Windows.
const std::wstring kMachineKeyOf32Bits = L"Software\\WOW6432Node\\ZelVanor";
const std::wstring kUninstall = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

std::wstring FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? WindowsPath(value) : std::wstring();
}

// The Settings entries that show ZelVanor: every key of the list with its name and not hidden, in
// either view (a 32-bit package's entry is in the 32-bit one).
std::vector<std::wstring> VisibleEntries() {
    std::vector<std::wstring> shown;
    for (REGSAM view : {KEY_WOW64_64KEY, KEY_WOW64_32KEY}) {
        HKEY list = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kUninstall.c_str(), 0, KEY_READ | view, &list) != ERROR_SUCCESS) continue;
        wchar_t name[256];
        for (DWORD i = 0, size = 256;
             RegEnumKeyExW(list, i, name, &size, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
             ++i, size = 256) {
            HKEY entry = nullptr;
            if (RegOpenKeyExW(list, name, 0, KEY_READ, &entry) != ERROR_SUCCESS) continue;
            wchar_t text[256] = L"";
            DWORD textSize = sizeof text - sizeof(wchar_t), hidden = 0, hiddenSize = sizeof hidden;
            const bool named = RegQueryValueExW(entry, L"DisplayName", nullptr, nullptr, reinterpret_cast<BYTE*>(text),
                                                &textSize) == ERROR_SUCCESS &&
                               std::wstring(text) == L"ZelVanor";
            const bool isHidden = RegQueryValueExW(entry, L"SystemComponent", nullptr, nullptr,
                                                   reinterpret_cast<BYTE*>(&hidden), &hiddenSize) == ERROR_SUCCESS &&
                                  hidden == 1;
            RegCloseKey(entry);
            if (named && !isHidden && std::find(shown.begin(), shown.end(), name) == shown.end()) shown.push_back(name);
        }
        RegCloseKey(list);
    }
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
        x86Package_ = FromEnvironment("ZV_X86_MSI");
        later_ = FromEnvironment("ZV_LATER_MSI");
        laterProgram_ = FromEnvironment("ZV_LATER_PROGRAM");
        if (package_.empty() || x86Package_.empty() || later_.empty() || laterProgram_.empty())
            GTEST_SKIP() << "ZV_MSI, ZV_X86_MSI, ZV_LATER_MSI, ZV_LATER_PROGRAM";
    }
    void TearDown() override {
        DeleteTree(kMachineKey, HKEY_LOCAL_MACHINE);
        DeleteTree(kMachineKeyOf32Bits, HKEY_LOCAL_MACHINE);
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
    static std::wstring ProductCode() {
        const std::wstring code = NamedValue(HKEY_LOCAL_MACHINE, kMachineKey, L"WindowsInstaller");
        return code.front() == L'{' ? code : NamedValue(HKEY_LOCAL_MACHINE, kMachineKeyOf32Bits, L"WindowsInstaller");
    }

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
        EXPECT_FALSE(KeyExists(kMachineKeyOf32Bits, HKEY_LOCAL_MACHINE));
        EXPECT_TRUE(VisibleEntries().empty());
        for (const std::wstring& name : Entries(WindowsDirectory()))
            EXPECT_NE(name.find(L"zelvanor"), 0u) << Narrow(name) << " left in the Windows folder";
        EXPECT_EQ(GetFileAttributesW(MachineMenuFolder().c_str()), INVALID_FILE_ATTRIBUTES);
    }
    // Whether Windows Installer still counts that product installed: its Settings entry.
    static bool ProductListed(const std::wstring& productCode) {
        for (REGSAM view : {KEY_WOW64_64KEY, KEY_WOW64_32KEY}) {
            HKEY key = nullptr;
            if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, (kUninstall + L"\\" + productCode).c_str(), 0, KEY_READ | view,
                              &key) == ERROR_SUCCESS) {
                RegCloseKey(key);
                return true;
            }
        }
        return false;
    }
    std::wstring package_, x86Package_, later_, laterProgram_;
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
              DisplayVersionOf(laterProgram_))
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

// Whatever the program's registration looks like, the product's removal ends with the product gone:
// a link planted beneath a verb (which the program never deletes) leaves that key holding nothing
// that names the copy, and the program's lines say what stayed; a copy deleted by hand is no
// obstacle, since the package runs its own copy of the program.
TEST_F(WindowsInstallerTest, ARemovalIsNeverBlockedByTheProgramsState) {
    const std::wstring driveVerb = L"Software\\Classes\\Drive\\shell\\ZelVanor";
    for (bool planted : {true, false}) {
        SCOPED_TRACE(planted ? "a link planted beneath the drive verb" : "the copy deleted");
        ASSERT_EQ(Msiexec(L"/i \"" + package_ + L"\" /qn"), 0);
        const std::wstring product = ProductCode();
        if (planted) {
            ASSERT_TRUE(PlantLinkTo(HKEY_LOCAL_MACHINE, driveVerb + L"\\lien",
                                    L"\\Registry\\Machine\\Software\\Classes\\Directory"));
        } else {
            ASSERT_TRUE(DeleteFileW(InstalledCopy().c_str()));
        }
        EXPECT_EQ(Msiexec(L"/x " + product + L" /qn" + Log(L"remove.log")), 0);
        EXPECT_FALSE(ProductListed(product));
        EXPECT_EQ(GetFileAttributesW(InstalledCopy().c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_TRUE(VisibleEntries().empty());
        const auto gone = [](const std::wstring& value) { return value == L"<no key>" || value == L"<absent>"; };
        for (const std::wstring& verb : Verbs()) {
            EXPECT_FALSE(KeyExists(verb + L"\\command")) << Narrow(verb) << ": a command naming a copy that is gone";
            EXPECT_TRUE(gone(DefaultValue(verb))) << Narrow(verb);
        }
        EXPECT_TRUE(gone(NamedValue(HKEY_LOCAL_MACHINE, kAppsEntry, L"DisplayName"))) << "an entry for Settings";
        const std::string lines = ReadAll(work_.Path() + L"\\remove.log.zelvanor.txt");
        if (planted) {
            EXPECT_NE(lines.find("keys left: \\Software\\Classes\\Drive\\shell\\ZelVanor"), std::string::npos) << lines;
            EXPECT_NE(lines.find("exit code 1603"), std::string::npos) << lines;
            DeleteLink(driveVerb + L"\\lien", HKEY_LOCAL_MACHINE);
            DeleteTree(driveVerb, HKEY_LOCAL_MACHINE);
        } else {
            EXPECT_NE(lines.find("exit code 0"), std::string::npos) << lines;
        }
        ExpectNothingLeft();
    }
}

// One ZelVanor per PC: the x86 package (here around this build, so that its actions run on this
// machine; its platform is Intel, its components 32-bit) installs, and the x64 package of the same
// version replaces it instead of standing beside it.
TEST_F(WindowsInstallerTest, TheOtherArchitecturesPackageReplacesItsSameVersion) {
    ASSERT_EQ(Msiexec(L"/i \"" + x86Package_ + L"\" /qn" + Log(L"x86.log")), 0) << "the x86 package's platform";
    const std::wstring x86 = ProductCode();
    ExpectInstalledFrom(ProgramPath());
    ASSERT_EQ(Msiexec(L"/i \"" + package_ + L"\" /qn" + Log(L"x64.log")), 0);
    EXPECT_NE(ProductCode(), x86);
    EXPECT_FALSE(ProductListed(x86)) << "the x86 product is gone";
    EXPECT_TRUE(ProductListed(ProductCode()));
    ExpectInstalledFrom(ProgramPath());
    ASSERT_EQ(Msiexec(L"/x \"" + package_ + L"\" /qn"), 0);
    ExpectNothingLeft();
}

// A newer copy that the program installed itself is never replaced by an older package: the
// package changes nothing and fails with the downgrade's message and code.
TEST_F(WindowsInstallerTest, AnOlderPackageNeverReplacesANewerCopy) {
    {
        Program install(work_.Path(), CommandLine{L"\"" + laterProgram_ + L"\" /install"});
        ASSERT_EQ(install.WaitExit(), 0);
    }
    EXPECT_EQ(Msiexec(L"/i \"" + package_ + L"\" /qn" + Log(L"older.log")), kDowngradeRefused);
    EXPECT_TRUE(ReadAll(InstalledCopy()) == ReadAll(laterProgram_));
    ExpectRegisteredAt(InstalledCopy(), Scope::Machine);
    EXPECT_EQ(NamedValue(HKEY_LOCAL_MACHINE, kAppsEntry, L"DisplayVersion"), DisplayVersionOf(laterProgram_));
    EXPECT_EQ(NamedValue(HKEY_LOCAL_MACHINE, kAppsEntry, L"SystemComponent"), L"<absent>");
    EXPECT_FALSE(KeyExists(kMachineKey, HKEY_LOCAL_MACHINE)) << "no mark of a package";
    Program removal(work_.Path(), CommandLine{L"\"" + InstalledCopy() + L"\" /uninstall"});
    EXPECT_EQ(removal.WaitExit(), 0);
}

// A major upgrade keeps Windows 11's menu: the earlier product's removal runs no program, so
// nothing deprovisions the package or deletes the menu's files that the later one replaces; the
// later one's registration is in the log.
TEST_F(WindowsInstallerTest, AMajorUpgradeKeepsWindows11sMenu) {
    const std::wstring savedBuild = NamedValue(HKEY_LOCAL_MACHINE, kVersionKey, L"CurrentBuildNumber");
    const auto setBuild = [](const std::wstring& build) {
        RegSetKeyValueW(HKEY_LOCAL_MACHINE, kVersionKey, L"CurrentBuildNumber", REG_SZ, build.c_str(),
                        static_cast<DWORD>((build.size() + 1) * sizeof(wchar_t)));
    };
    setBuild(L"22631");
    ASSERT_EQ(Msiexec(L"/i \"" + package_ + L"\" /qn" + Log(L"install.log")), 0);
    const std::string handler = ReadAll(MachineMenuFolder() + L"\\zelvanor-menu.dll");
    EXPECT_FALSE(handler.empty());
    ASSERT_EQ(Msiexec(L"/i \"" + later_ + L"\" /qn" + Log(L"upgrade.log")), 0);
    const std::string lines = ReadAll(work_.Path() + L"\\upgrade.log.zelvanor.txt");
    EXPECT_NE(lines.find(": /install, the machine's installation"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("/uninstall"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("removal for every user"), std::string::npos) << lines;
    EXPECT_EQ(Entries(MachineMenuFolder()), (std::vector<std::wstring>{L"ZelVanor.msix", L"zelvanor-menu.dll"}));
    ExpectInstalledFrom(laterProgram_);
    ASSERT_EQ(Msiexec(L"/x \"" + later_ + L"\" /qn"), 0);
    setBuild(savedBuild);
    ExpectNothingLeft();
}

// An upgrade while the older copy runs: Windows Installer can only put its file in place at the
// restart, and the package's own copy of the later program registers the later version at once; after
// the restart the Apps entries and every file say the later version.
TEST_F(WindowsInstallerTest, AnUpgradeWhoseFileWaitsForTheRestartEndsRightAfterIt) {
    ASSERT_EQ(Msiexec(L"/i \"" + package_ + L"\" /qn"), 0);
    ScratchFolder clicked(L"Ouvert pendant la mise à jour");
    {
        Program old(clicked.Parent(),
                    CommandLine{ExplorerCommandLine(Verbs().front(), clicked.Path(), Scope::Machine)});
        HWND main = old.WaitMainWindow();
        ASSERT_TRUE(main);
        const long upgraded = Msiexec(L"/i \"" + later_ + L"\" /qn" + Log(L"upgrade.log"));
        EXPECT_TRUE(upgraded == 0 || upgraded == kRestartNeeded) << upgraded;
        EXPECT_EQ(NamedValue(HKEY_LOCAL_MACHINE, kAppsEntry, L"DisplayVersion"), DisplayVersionOf(laterProgram_))
            << "registered as the later version before the restart";
        PostMessageW(main, WM_CLOSE, 0, 0);
        EXPECT_EQ(old.WaitExit(), 0);
    }
    {
        Program restart(work_.Path(), CommandLine{L"wineboot.exe -r"});
        EXPECT_EQ(restart.WaitExit(120000), 0);
    }
    EXPECT_TRUE(ReadAll(InstalledCopy()) == ReadAll(laterProgram_)) << "the later program in place";
    ExpectInstalledFrom(laterProgram_);
    EXPECT_EQ(NamedValue(HKEY_LOCAL_MACHINE, kUninstall + L"\\" + ProductCode(), L"DisplayVersion"),
              DisplayVersionOf(laterProgram_));
    ExpectTheVerbMakesTodaysFolder();
    ASSERT_EQ(Msiexec(L"/x \"" + later_ + L"\" /qn"), 0);
    ExpectNothingLeft();
}

// The database's strings are Western European whatever the PC's own code page: read through
// Windows Installer, the refusal's message is the French text then the English, letter for letter.
TEST_F(WindowsInstallerTest, ThePackagesTextsReadAsWritten) {
    for (const std::wstring& package : {package_, x86Package_}) {
        MSIHANDLE database = 0;
        ASSERT_EQ(MsiOpenDatabaseW(package.c_str(), MSIDBOPEN_READONLY, &database), static_cast<UINT>(ERROR_SUCCESS));
        MSIHANDLE view = 0;
        ASSERT_EQ(MsiDatabaseOpenViewW(database, L"SELECT `Description` FROM `LaunchCondition`", &view),
                  static_cast<UINT>(ERROR_SUCCESS));
        MsiViewExecute(view, 0);
        int rows = 0;
        for (MSIHANDLE record = 0; MsiViewFetch(view, &record) == ERROR_SUCCESS; MsiCloseHandle(record), ++rows) {
            wchar_t text[256] = L"";
            DWORD length = 256;
            MsiRecordGetStringW(record, 1, text, &length);
            EXPECT_EQ(std::wstring(text), kNewerThere) << Narrow(package);
        }
        EXPECT_EQ(rows, 2) << "the downgrade's and the newer copy's";
        MsiCloseHandle(view);
        MsiCloseHandle(database);
    }
}

TEST_F(WindowsInstallerTest, RemovedByItsFile) {
    ASSERT_EQ(Msiexec(L"/i \"" + package_ + L"\" /qn"), 0);
    ExpectInstalledFrom(ProgramPath());
    ASSERT_EQ(Msiexec(L"/x \"" + package_ + L"\" /qn"), 0);
    ExpectNothingLeft();
}

}  // namespace
}  // namespace zv::e2e
