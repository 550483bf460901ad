// Windows 11's menu handler, loaded and called as the explorer's surrogate does: through its class
// factory, with real shell items (one folder, a drive, two folders) and, for an open folder's
// background, a site of the test's own (Wine's views serve none) with no array or an empty one of
// the test's own. In each installation's layout a stand-in copy named zelvanor.exe records how it
// was started: the user's beside the user's menu folder, the machine's in the Windows folder.
//   zv_menu_handler_tests.exe <zelvanor-menu.dll> <recording copy>
#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "menu_handler_id.h"
#include "shell_stand_ins.h"

namespace {

using zv::test::EmptyItems;
using zv::test::FolderSite;

std::wstring g_handler;
std::wstring g_recorder;

std::wstring Widened(const char* text) { return std::wstring(text, text + strlen(text)); }

std::wstring TakeText(LPWSTR text) {
    std::wstring copy = text ? text : L"";
    CoTaskMemFree(text);
    return copy;
}

std::wstring ReadRecord(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::wstring text(4096, L'\0');
    DWORD read = 0;
    ReadFile(file, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &read, nullptr);
    CloseHandle(file);
    text.resize(read / sizeof(wchar_t));
    return text;
}

std::wstring WindowsFolder() {
    wchar_t folder[MAX_PATH];
    return std::wstring(folder, GetWindowsDirectoryW(folder, MAX_PATH));
}

// The user's layout: the handler in the Menu folder inside the user's ZelVanor folder, the copy
// beside that folder.
class MenuHandlerTest : public ::testing::Test {
protected:
    virtual std::wstring MenuFolder() const { return folder_ + L"\\Menu"; }
    virtual std::wstring CopyFolder() const { return folder_; }

    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        folder_ = std::wstring(temp) + L"zv-menu-" + std::to_wstring(GetCurrentProcessId());
        ASSERT_TRUE(CreateDirectoryW(folder_.c_str(), nullptr));
        CreateDirectoryW(MenuFolder().c_str(), nullptr);
        ASSERT_TRUE(CopyFileW(g_handler.c_str(), (MenuFolder() + L"\\zelvanor-menu.dll").c_str(), TRUE));
        ASSERT_TRUE(CopyFileW(g_recorder.c_str(), Copy().c_str(), TRUE));
        clicked_ = folder_ + L"\\Mes dossiers";
        ASSERT_TRUE(CreateDirectoryW(clicked_.c_str(), nullptr));
        second_ = folder_ + L"\\Autre";
        ASSERT_TRUE(CreateDirectoryW(second_.c_str(), nullptr));
        module_ = LoadLibraryW((MenuFolder() + L"\\zelvanor-menu.dll").c_str());
        ASSERT_NE(module_, nullptr);
        auto getClassObject = reinterpret_cast<HRESULT(WINAPI*)(REFCLSID, REFIID, void**)>(
            reinterpret_cast<void*>(GetProcAddress(module_, "DllGetClassObject")));
        ASSERT_NE(getClassObject, nullptr);
        IClassFactory* factory = nullptr;
        ASSERT_EQ(getClassObject(zv::menu::kHandlerClass, IID_PPV_ARGS(&factory)), S_OK);
        ASSERT_EQ(factory->CreateInstance(nullptr, IID_PPV_ARGS(&command_)), S_OK);
        factory->Release();
    }
    void TearDown() override {
        if (command_) command_->Release();
        if (module_) {
            auto canUnload = reinterpret_cast<HRESULT(WINAPI*)()>(
                reinterpret_cast<void*>(GetProcAddress(module_, "DllCanUnloadNow")));
            EXPECT_EQ(canUnload(), S_OK) << "an object of the handler outlived its last reference";
            FreeLibrary(module_);
        }
        for (const wchar_t* name : {L"\\started.txt", L"\\zelvanor.exe"}) DeleteFileW((CopyFolder() + name).c_str());
        DeleteFileW((MenuFolder() + L"\\zelvanor-menu.dll").c_str());
        RemoveDirectoryW(MenuFolder().c_str());
        RemoveDirectoryW(clicked_.c_str());
        RemoveDirectoryW(second_.c_str());
        RemoveDirectoryW(folder_.c_str());
        CoUninitialize();
    }

    static IShellItem* Item(const std::wstring& path) {
        IShellItem* item = nullptr;
        EXPECT_EQ(SHCreateItemFromParsingName(path.c_str(), nullptr, IID_PPV_ARGS(&item)), S_OK) << path.c_str();
        return item;
    }
    static IShellItemArray* Items(const std::vector<std::wstring>& paths) {
        std::vector<PIDLIST_ABSOLUTE> lists;
        for (const std::wstring& path : paths) lists.push_back(ILCreateFromPathW(path.c_str()));
        IShellItemArray* items = nullptr;
        EXPECT_EQ(SHCreateShellItemArrayFromIDLists(static_cast<UINT>(lists.size()),
                                                    const_cast<PCIDLIST_ABSOLUTE_ARRAY>(lists.data()), &items),
                  S_OK);
        for (PIDLIST_ABSOLUTE list : lists) ILFree(list);
        return items;
    }
    // Invokes the command and waits for the stand-in's record: its command line, then its folder.
    std::wstring Started(IShellItemArray* items) {
        const HRESULT hr = command_->Invoke(items, nullptr);
        EXPECT_EQ(hr, S_OK);
        if (FAILED(hr)) return {};
        const std::wstring record = CopyFolder() + L"\\started.txt";
        for (int waited = 0; waited < 100 && GetFileAttributesW(record.c_str()) == INVALID_FILE_ATTRIBUTES; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::wstring text = ReadRecord(record);
        DeleteFileW(record.c_str());
        return text;
    }
    std::wstring Copy() const { return CopyFolder() + L"\\zelvanor.exe"; }
    // The handler with a site whose open folder is path.
    void SetSiteFolder(const std::wstring& path, FolderSite*& site) {
        IShellItem* open = Item(path);
        ASSERT_NE(open, nullptr);
        site = new FolderSite(open);
        open->Release();
        IObjectWithSite* withSite = nullptr;
        ASSERT_EQ(command_->QueryInterface(IID_PPV_ARGS(&withSite)), S_OK);
        ASSERT_EQ(withSite->SetSite(static_cast<IServiceProvider*>(site)), S_OK);
        withSite->Release();
    }

    std::wstring folder_, clicked_, second_;
    HMODULE module_ = nullptr;
    IExplorerCommand* command_ = nullptr;
};

TEST_F(MenuHandlerTest, TitleAndIconAreTheCopysOwn) {
    LPWSTR text = nullptr;
    ASSERT_EQ(command_->GetTitle(nullptr, &text), S_OK);
    EXPECT_EQ(TakeText(text), L"ZelVanor");
    ASSERT_EQ(command_->GetIcon(nullptr, &text), S_OK);
    EXPECT_EQ(TakeText(text), Copy() + L",0");
    EXPECT_NE(command_->GetToolTip(nullptr, &text), S_OK);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(command_->QueryInterface(IID_IContextMenu, reinterpret_cast<void**>(&text)), E_NOINTERFACE);
    GUID name = GUID_NULL;
    EXPECT_EQ(command_->GetCanonicalName(&name), S_OK);
    EXPECT_TRUE(IsEqualGUID(name, zv::menu::kHandlerClass));
}

TEST_F(MenuHandlerTest, OfferedForOneFolderOrDriveOrABackgroundHiddenForSeveral) {
    struct Case {
        const char* what;
        std::vector<std::wstring> paths;
        bool background;
        EXPCMDSTATE expected;
    } cases[] = {
        {"one folder", {clicked_}, false, ECS_ENABLED},
        {"a drive", {L"C:\\"}, false, ECS_ENABLED},
        {"two folders", {clicked_, second_}, false, ECS_HIDDEN},
        {"a background, no array", {}, true, ECS_ENABLED},
        {"a background, an empty array", {}, false, ECS_ENABLED},
    };
    EmptyItems empty;
    for (const Case& c : cases) {
        IShellItemArray* items = c.background ? nullptr : c.paths.empty() ? &empty : Items(c.paths);
        EXPCMDSTATE state = ECS_DISABLED;
        EXPECT_EQ(command_->GetState(items, FALSE, &state), S_OK) << c.what;
        EXPECT_EQ(state, c.expected) << c.what;
        if (items) items->Release();
    }
}

// The stand-in sees what the classic verb's command gives: the quoted copy, the folder with its
// dot, in the folder that holds it (a drive in itself, a background in the open folder).
TEST_F(MenuHandlerTest, InvokeStartsTheCopyAsTheClassicVerbDoes) {
    struct Case {
        const char* what;
        std::wstring clicked;
        std::wstring workingFolder;
    } cases[] = {
        {"a folder with a blank", clicked_, folder_},
        {"a drive", L"C:\\", L"C:\\"},
    };
    for (const Case& c : cases) {
        IShellItem* item = Item(c.clicked);
        ASSERT_NE(item, nullptr);
        IShellItemArray* items = nullptr;
        ASSERT_EQ(SHCreateShellItemArrayFromShellItem(item, IID_PPV_ARGS(&items)), S_OK);
        item->Release();
        EXPECT_EQ(Started(items), L"\"" + Copy() + L"\" \"" + c.clicked + L".\"\n" + c.workingFolder + L"\n") << c.what;
        items->Release();
    }
}

// Every background reaches the site's open folder, whether it comes as no array or an empty one;
// the desktop's own background too.
TEST_F(MenuHandlerTest, ABackgroundsFolderComesFromTheSite) {
    wchar_t desktop[MAX_PATH] = {};
    ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, 0, desktop), S_OK);
    EmptyItems empty;
    struct Case {
        const char* what;
        std::wstring open;
        IShellItemArray* items;
    } cases[] = {
        {"no array", clicked_, nullptr},
        {"an empty array", clicked_, &empty},
        {"the desktop, an empty array", desktop, &empty},
    };
    for (const Case& c : cases) {
        FolderSite* site = nullptr;
        SetSiteFolder(c.open, site);
        EXPECT_EQ(Started(c.items), L"\"" + Copy() + L"\" \"" + c.open + L".\"\n" + c.open + L"\n") << c.what;
        IObjectWithSite* withSite = nullptr;
        ASSERT_EQ(command_->QueryInterface(IID_PPV_ARGS(&withSite)), S_OK);
        withSite->SetSite(nullptr);
        withSite->Release();
        delete site;
    }
    // Without a site there is no folder: nothing is started.
    EXPECT_NE(command_->Invoke(nullptr, nullptr), S_OK);
    EXPECT_NE(command_->Invoke(&empty, nullptr), S_OK);
    EXPECT_EQ(GetFileAttributesW((CopyFolder() + L"\\started.txt").c_str()), INVALID_FILE_ATTRIBUTES);
}

// The machine's layout: the handler in the program's own folder under Program Files, which holds
// no program; the copy it starts is the Windows folder's, as the machine's classic verb's.
class MachineMenuHandlerTest : public MenuHandlerTest {
protected:
    std::wstring MenuFolder() const override { return folder_ + L"\\ZelVanor"; }
    std::wstring CopyFolder() const override { return WindowsFolder(); }
};

TEST_F(MachineMenuHandlerTest, StartsTheWindowsFoldersCopy) {
    LPWSTR text = nullptr;
    ASSERT_EQ(command_->GetIcon(nullptr, &text), S_OK);
    EXPECT_EQ(TakeText(text), WindowsFolder() + L"\\zelvanor.exe,0");
    IShellItemArray* items = Items({clicked_});
    EXPECT_EQ(Started(items), L"\"" + WindowsFolder() + L"\\zelvanor.exe\" \"" + clicked_ + L".\"\n" + folder_ + L"\n");
    items->Release();
}

// A menu asks the state each time it opens: it must cost nothing the user could notice.
TEST_F(MenuHandlerTest, TheStateIsAnsweredInWellUnderAMillisecond) {
    IShellItemArray* items = Items({clicked_});
    constexpr int kCalls = 10000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kCalls; ++i) {
        EXPCMDSTATE state;
        command_->GetState(items, FALSE, &state);
    }
    const double each =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kCalls;
    items->Release();
    RecordProperty("GetStateMicroseconds", std::to_string(each));
    std::printf("GetState: %.3f us each\n", each);
    EXPECT_LT(each, 100.0);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: zv_menu_handler_tests <zelvanor-menu.dll> <recording copy>\n");
        return 2;
    }
    g_handler = Widened(argv[1]);
    g_recorder = Widened(argv[2]);
    return RUN_ALL_TESTS();
}
