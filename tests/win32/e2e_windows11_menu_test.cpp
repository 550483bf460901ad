// Windows 11's menu with either installation, end to end: the handler and the package in the
// user's Menu folder or in the machine's folder under Program Files, neither holding a program, the
// handler started as the explorer's surrogate starts it, and the registration that Wine refuses (it deploys no package)
// changing nothing of the installation or its exit code.
// Wine's registry says build 18362 or 7601: the test gives it Windows 11's build for its run, the
// build the program reads.
#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "e2e_support.h"
#include "menu_handler_id.h"
#include "platform/win32/wide.h"
#include "shell_stand_ins.h"
#include "texts.h"
#include "ui/control_ids.h"

namespace zv::e2e {
namespace {

const wchar_t kVersionKey[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

std::wstring BuildNumber() { return NamedValue(HKEY_LOCAL_MACHINE, kVersionKey, L"CurrentBuildNumber"); }
void SetBuildNumber(const std::wstring& build) {
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, kVersionKey, L"CurrentBuildNumber", REG_SZ, build.c_str(),
                    static_cast<DWORD>((build.size() + 1) * sizeof(wchar_t)));
}

// A machine installation that a menu file stopped: 1603, and the log names Windows' code, never
// "error 0".
void ExpectAnIncompleteInstallationNaming(const std::wstring& folder, const std::string& code) {
    const std::wstring log = folder + L"\\installation.log";
    EXPECT_EQ(RunSilently(folder, L"/install /log \"" + log + L"\""), 1603);
    const std::string written = ReadAll(log);
    EXPECT_NE(written.find("not complete: Windows 11's menu in"), std::string::npos) << written;
    EXPECT_NE(written.find(code), std::string::npos) << written;
    EXPECT_EQ(written.find("(error 0)"), std::string::npos) << written;
    DeleteFileW(log.c_str());
}

class Windows11MenuTest : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        savedBuild_ = BuildNumber();
        SetBuildNumber(L"22631");
    }
    void TearDown() override {
        SetBuildNumber(savedBuild_);
        EndToEnd::TearDown();
    }
    std::wstring savedBuild_;
};

// The handler installed in menuFolder, called as the explorer's surrogate calls it: on one folder,
// or on an open folder's background handed over as an empty array with the view's site. It starts
// the installation's copy, whose OK makes today's folder inside the clicked or open one.
void ExpectTheHandlerStartsTheCopy(const std::wstring& menuFolder, const std::wstring& copy, bool background) {
    ScratchFolder clicked(L"Dossier client");
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    HMODULE handler = LoadLibraryW((menuFolder + L"\\zelvanor-menu.dll").c_str());
    ASSERT_NE(handler, nullptr);
    {
        auto getClassObject = reinterpret_cast<HRESULT(WINAPI*)(REFCLSID, REFIID, void**)>(
            reinterpret_cast<void*>(GetProcAddress(handler, "DllGetClassObject")));
        IClassFactory* factory = nullptr;
        ASSERT_EQ(getClassObject(menu::kHandlerClass, IID_PPV_ARGS(&factory)), S_OK);
        IExplorerCommand* command = nullptr;
        ASSERT_EQ(factory->CreateInstance(nullptr, IID_PPV_ARGS(&command)), S_OK);
        factory->Release();
        IShellItem* item = nullptr;
        ASSERT_EQ(SHCreateItemFromParsingName(clicked.Path().c_str(), nullptr, IID_PPV_ARGS(&item)), S_OK);
        test::FolderSite site(item);
        test::EmptyItems empty;
        IShellItemArray* items = nullptr;
        if (background) {
            IObjectWithSite* withSite = nullptr;
            ASSERT_EQ(command->QueryInterface(IID_PPV_ARGS(&withSite)), S_OK);
            ASSERT_EQ(withSite->SetSite(static_cast<IServiceProvider*>(&site)), S_OK);
            withSite->Release();
            EXPECT_EQ(command->Invoke(&empty, nullptr), S_OK);
        } else {
            ASSERT_EQ(SHCreateShellItemArrayFromShellItem(item, IID_PPV_ARGS(&items)), S_OK);
            EXPECT_EQ(command->Invoke(items, nullptr), S_OK);
            items->Release();
        }
        item->Release();
        command->Release();
    }
    FreeLibrary(handler);
    CoUninitialize();
    DWORD started = 0;
    ASSERT_TRUE(WaitUntil([&] {
        const std::vector<DWORD> children = ChildrenNamed(GetCurrentProcessId(), L"zelvanor.exe");
        started = children.empty() ? 0 : children.back();
        return started != 0;
    }));
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, started);
    ASSERT_NE(process, nullptr);
    wchar_t image[MAX_PATH];
    DWORD length = MAX_PATH;
    ASSERT_TRUE(QueryFullProcessImageNameW(process, 0, image, &length));
    EXPECT_EQ(_wcsicmp(image, copy.c_str()), 0) << Narrow(image);
    const std::wstring title = Wide(Shown().MainWindowTitle);
    HWND main = nullptr;
    ASSERT_TRUE(
        WaitUntil([&] { return (main = FindVisibleWindow(started, ids::kMainWindowClass, &title)) != nullptr; }));
    Click(main, IdOf(MainControl::OK));
    EXPECT_EQ(WaitForSingleObject(process, 20000), WAIT_OBJECT_0);
    CloseHandle(process);
    EXPECT_EQ(Entries(clicked.Path()), std::vector<std::wstring>{Now().monthDay});
}

std::wstring UserMenuFolder() { return UserCopyFolder() + L"\\Menu"; }
const std::vector<std::wstring> kMenuFiles = {L"ZelVanor.msix", L"zelvanor-menu.dll"};

TEST_F(Windows11MenuTest, TheUsersInstallationCarriesTheMenuAndARefusedRegistrationChangesNothing) {
    const std::wstring log = work_.Path() + L"\\installation.log";
    ASSERT_EQ(RunSilently(work_.Path(), L"/install /user /log \"" + log + L"\""), 0);
    ExpectRegisteredAt(UserCopy(), Scope::User);
    EXPECT_EQ(Entries(UserCopyFolder()), (std::vector<std::wstring>{L"Menu", L"zelvanor.exe"}));
    EXPECT_EQ(Entries(UserMenuFolder()), kMenuFiles) << "the menu's folder holds no program";
    const std::string written = ReadAll(log);
    EXPECT_NE(written.find("Windows 11's menu: the handler and the package written in"), std::string::npos) << written;
    EXPECT_NE(written.find("Windows 11's menu, the package: refused"), std::string::npos) << written;
    EXPECT_NE(written.find("exit code 0"), std::string::npos) << written;

    ExpectTheHandlerStartsTheCopy(UserMenuFolder(), UserCopy(), true);

    ASSERT_EQ(RunSilently(work_.Path(), L"/uninstall /user /log \"" + log + L"\""), 0);
    ExpectNothingOf(Scope::User);
    EXPECT_EQ(GetFileAttributesW(UserCopyFolder().c_str()), INVALID_FILE_ATTRIBUTES)
        << "neither the copy nor the handler nor the package is left";
    EXPECT_NE(ReadAll(log).find("Windows 11's menu, the package's removal: refused"), std::string::npos);
}

// The machine's one copy is the Windows folder's: the menu's folder under Program Files holds the
// handler and the package alone, and the handler starts the Windows folder's copy.
TEST_F(Windows11MenuTest, TheMachinesInstallationCarriesTheMenuUnderProgramFiles) {
    const std::wstring log = work_.Path() + L"\\installation.log";
    ASSERT_EQ(RunSilently(work_.Path(), L"/install /log \"" + log + L"\""), 0);
    ExpectRegisteredAt(InstalledCopy());
    EXPECT_EQ(Entries(MachineMenuFolder()), kMenuFiles) << "the menu's folder holds no program";
    std::string written = ReadAll(log);
    EXPECT_NE(written.find("Windows 11's menu, the package for every user: refused: this system deploys no package"),
              std::string::npos)
        << written;

    ExpectTheHandlerStartsTheCopy(MachineMenuFolder(), InstalledCopy(), false);

    ASSERT_EQ(RunSilently(work_.Path(), L"/uninstall /log \"" + log + L"\""), 0);
    ExpectNothingOf(Scope::Machine);
    EXPECT_EQ(GetFileAttributesW(InstalledCopy().c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW(MachineMenuFolder().c_str()), INVALID_FILE_ATTRIBUTES)
        << "neither the handler nor the package is left";
    written = ReadAll(log);
    EXPECT_NE(written.find("Windows 11's menu, the package's removal for every user: refused"), std::string::npos)
        << written;
}

// What the earlier layout left (the menu's files beside the user's copy, a copy of the program in
// the machine's menu folder) is gone after the next installation, the menu in its own folders.
TEST_F(Windows11MenuTest, AnEarlierLayoutIsMovedByTheNextInstallation) {
    ASSERT_EQ(RunSilently(work_.Path(), L"/install /user"), 0);
    ASSERT_EQ(RunSilently(work_.Path(), L"/install"), 0);
    ASSERT_TRUE(CopyFileW((UserMenuFolder() + L"\\zelvanor-menu.dll").c_str(),
                          (UserCopyFolder() + L"\\zelvanor-menu.dll").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW((UserMenuFolder() + L"\\ZelVanor.msix").c_str(),
                          (UserCopyFolder() + L"\\ZelVanor.msix").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(ProgramPath().c_str(), (MachineMenuFolder() + L"\\zelvanor.exe").c_str(), FALSE));
    ASSERT_EQ(RunSilently(work_.Path(), L"/install /user"), 0);
    ASSERT_EQ(RunSilently(work_.Path(), L"/install"), 0);
    EXPECT_EQ(Entries(UserCopyFolder()), (std::vector<std::wstring>{L"Menu", L"zelvanor.exe"}));
    EXPECT_EQ(Entries(UserMenuFolder()), kMenuFiles);
    EXPECT_EQ(Entries(MachineMenuFolder()), kMenuFiles);
    ASSERT_EQ(RunSilently(work_.Path(), L"/uninstall /user"), 0);
    ASSERT_EQ(RunSilently(work_.Path(), L"/uninstall"), 0);
}

// A menu file another program holds open for reading only (an antivirus, a backup agent) cannot be
// replaced: the installation is not complete, its exit code says so with the path and Windows'
// code, and the next run, once the file is let go, mends it.
TEST_F(Windows11MenuTest, AHeldMenuFileIsAFailedInstallationTheNextRunMends) {
    ASSERT_EQ(RunSilently(work_.Path(), L"/install"), 0);
    const std::wstring handler = MachineMenuFolder() + L"\\zelvanor-menu.dll";
    const std::string carried = ReadAll(handler);
    // An older handler: the same version record, a byte of its code changed.
    std::string older = carried;
    older[older.size() / 2] ^= 1;
    WriteAll(handler, older);
    HANDLE held = CreateFileW(handler.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ExpectAnIncompleteInstallationNaming(work_.Path(), "(error 32)");
    CloseHandle(held);
    EXPECT_EQ(RunSilently(work_.Path(), L"/install"), 0);
    EXPECT_TRUE(ReadAll(handler) == carried) << "the handler is this build's again";
    EXPECT_EQ(Entries(MachineMenuFolder()), kMenuFiles);
    ASSERT_EQ(RunSilently(work_.Path(), L"/uninstall"), 0);
}

// A full disk under the machine's menu folder (Program Files moved to a small drive that a filler
// file fills): the installation is not complete, the log names Windows' code, and once there is
// room again the next run completes it.
TEST_F(Windows11MenuTest, AFullDiskIsAFailedInstallationTheNextRunMends) {
    wchar_t drive[8] = L"";
    if (!GetEnvironmentVariableW(L"ZV_SMALL_DRIVE", drive, 8)) GTEST_SKIP() << "no small drive could be mounted";
    const wchar_t kFolders[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
    const std::wstring savedProgramFiles = NamedValue(HKEY_LOCAL_MACHINE, kFolders, L"ProgramFilesDir");
    const std::wstring programFiles = std::wstring(drive) + L"\\Programmes";
    ASSERT_TRUE(CreateDirectoryW(programFiles.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    const auto setProgramFiles = [&](const std::wstring& path) {
        RegSetKeyValueW(HKEY_LOCAL_MACHINE, kFolders, L"ProgramFilesDir", REG_SZ, path.c_str(),
                        static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)));
    };
    setProgramFiles(programFiles);
    const std::wstring menuFolder = programFiles + L"\\ZelVanor";
    const std::wstring filler = std::wstring(drive) + L"\\remplissage.bin";
    {
        HANDLE file = CreateFileW(filler.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        const std::string block(4096, 'z');
        DWORD written = 0;
        while (WriteFile(file, block.data(), static_cast<DWORD>(block.size()), &written, nullptr) && written) {
        }
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
        CloseHandle(file);
    }
    ExpectAnIncompleteInstallationNaming(work_.Path(), "(error 112)");
    DeleteFileW(filler.c_str());
    EXPECT_EQ(RunSilently(work_.Path(), L"/install"), 0);
    EXPECT_EQ(Entries(menuFolder), kMenuFiles);
    EXPECT_EQ(RunSilently(work_.Path(), L"/uninstall"), 0);
    EXPECT_EQ(GetFileAttributesW(menuFolder.c_str()), INVALID_FILE_ATTRIBUTES);
    setProgramFiles(savedProgramFiles);
    RemoveDirectoryW(programFiles.c_str());
}

// Text files of another program's at the menu's names are never replaced or deleted: the menu is
// not installed, the classic installation completes, and the removal leaves them; the program's
// own files, recognised by their version record and entries, go as always.
TEST_F(Windows11MenuTest, ForeignFilesAtTheMenusNamesAreLeftAsTheyAre) {
    for (const wchar_t* name : {L"zelvanor-menu.dll", L"ZelVanor.msix"}) {
        ASSERT_TRUE(CreateDirectoryW(UserCopyFolder().c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
        ASSERT_TRUE(CreateDirectoryW(UserMenuFolder().c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
        const std::wstring foreign = UserMenuFolder() + L"\\" + name;
        WriteAll(foreign, "un fichier d'un autre programme");
        EXPECT_EQ(RunSilently(work_.Path(), L"/install /user"), 0) << Narrow(name);
        ExpectRegisteredAt(UserCopy(), Scope::User);
        EXPECT_EQ(ReadAll(foreign), "un fichier d'un autre programme") << Narrow(name);
        EXPECT_EQ(RunSilently(work_.Path(), L"/uninstall /user"), 0) << Narrow(name);
        ExpectNothingOf(Scope::User);
        EXPECT_EQ(Entries(UserMenuFolder()), std::vector<std::wstring>{name}) << "only the other program's file";
        DeleteFileW(foreign.c_str());
        RemoveDirectoryW(UserMenuFolder().c_str());
        RemoveDirectoryW(UserCopyFolder().c_str());
    }
}

// On Windows 10 no menu file is written, and Windows is asked nothing.
TEST_F(Windows11MenuTest, OnWindows10NothingIsRegistered) {
    SetBuildNumber(L"19045");
    const std::wstring log = work_.Path() + L"\\installation.log";
    ASSERT_EQ(RunSilently(work_.Path(), L"/install /user /log \"" + log + L"\""), 0);
    EXPECT_EQ(Entries(UserCopyFolder()), std::vector<std::wstring>{L"zelvanor.exe"});
    const std::string written = ReadAll(log);
    EXPECT_NE(written.find("not Windows 11 (build 19045)"), std::string::npos) << written;
    EXPECT_EQ(written.find("Windows 11's menu, the package:"), std::string::npos) << written;
    ASSERT_EQ(RunSilently(work_.Path(), L"/uninstall /user"), 0);
    EXPECT_EQ(GetFileAttributesW(UserCopyFolder().c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace zv::e2e
