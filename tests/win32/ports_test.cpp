// The Win32 ports against the real registry and file system under Wine.
#include <windows.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include "contract/hostile_names.h"
#include "contract/registry_contract.h"
#include "e2e_support.h"
#include "naming/folder_creation.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_elevation.h"
#include "platform/win32/win32_menu_package.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_system.h"

namespace zv {

// The contract on each root the program works under, in a key of the test's own beneath it: the
// user's, and the machine's classes.
struct UserPlace {
    static HKEY Root() { return HKEY_CURRENT_USER; }
    static constexpr const wchar_t* kBase = L"Software\\ZelVanorContrat";
    // The base as the kernel names it, for a link's target: the user's hive by the user's SID.
    static std::wstring KernelBase() {
        HANDLE token = nullptr;
        BYTE buffer[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
        DWORD size = 0;
        wchar_t* sid = nullptr;
        std::wstring base;
        if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token) &&
            GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size) &&
            ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, &sid)) {
            base = std::wstring(L"\\Registry\\User\\") + sid + L"\\" + kBase;
            LocalFree(sid);
        }
        if (token) CloseHandle(token);
        return base;
    }
};
struct MachinePlace {
    static HKEY Root() { return HKEY_LOCAL_MACHINE; }
    static constexpr const wchar_t* kBase = L"Software\\Classes\\ZelVanorContrat";
    static std::wstring KernelBase() { return std::wstring(L"\\Registry\\Machine\\") + kBase; }
};

template <typename Place>
struct Win32Harness {
    // A backend whose root is the key made at path (beneath the base), closed at the end.
    static std::unique_ptr<RegistryBackend> Rooted(const std::wstring& path) {
        struct Below : Win32Registry {
            explicit Below(HKEY key) : Win32Registry(key), key(key) {}
            ~Below() override {
                OperationEnded();
                RegCloseKey(key);
            }
            HKEY key;
        };
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExW(Place::Root(), path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        return std::make_unique<Below>(key);
    }
    static std::wstring Full(const std::string& path) { return std::wstring(Place::kBase) + L"\\" + Wide(path); }

    std::unique_ptr<RegistryBackend> Make() { return Rooted(Place::kBase); }
    std::unique_ptr<RegistryBackend> MakeBelow(const std::string& path) { return Rooted(Full(path)); }
    void Plant(const std::string& path, const std::string& name, RegistryValue value) {
        HKEY key = nullptr;
        ASSERT_EQ(
            RegCreateKeyExW(Place::Root(), Full(path).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
        RegSetValueExW(key, Wide(name).c_str(), 0, value.type, reinterpret_cast<const BYTE*>(value.bytes.data()),
                       static_cast<DWORD>(value.bytes.size()));
        RegCloseKey(key);
    }
    void PlantLink(const std::string& path, const std::string& target) {
        ASSERT_TRUE(e2e::PlantLinkTo(Place::Root(), Full(path), Place::KernelBase() + L"\\" + Wide(target))) << path;
        ASSERT_EQ(e2e::DefaultValue(Full(path), Place::Root()), e2e::DefaultValue(Full(target), Place::Root()))
            << path << ": the link leads to its target";
        links.push_back(Full(path));
    }
    // RegDeleteTreeW would follow a link, so the links go first, as themselves.
    void Clean(const std::string& path) {
        for (const std::wstring& link : links) e2e::DeleteLink(link, Place::Root());
        links.clear();
        RegDeleteTreeW(Place::Root(), Full(path).c_str());
    }
    std::vector<std::wstring> links;
};

namespace contract {
INSTANTIATE_TYPED_TEST_SUITE_P(Win32User, RegistryContract, Win32Harness<UserPlace>);
INSTANTIATE_TYPED_TEST_SUITE_P(Win32Machine, RegistryContract, Win32Harness<MachinePlace>);
}  // namespace contract

namespace {

// A scratch working directory; every test leaves it and its parent as it found them.
class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        parent_ = std::wstring(temp) + L"zv-ports-" + std::to_wstring(GetCurrentProcessId());
        work_ = parent_ + L"\\travail";
        CreateDirectoryW(parent_.c_str(), nullptr);
        CreateDirectoryW(work_.c_str(), nullptr);
        GetCurrentDirectoryW(MAX_PATH, previous_);
        SetCurrentDirectoryW(work_.c_str());
    }
    void TearDown() override {
        SetCurrentDirectoryW(previous_);
        e2e::RemoveTree(parent_);
    }
    static void WriteFile(const std::wstring& path, const char* content) { e2e::WriteAll(path, content); }

    std::wstring parent_, work_;
    wchar_t previous_[MAX_PATH];
    Win32FileSystem files_;
};

TEST_F(FileSystemTest, WorkingAndWindowsDirectoriesAsTheSystemReportsThem) {
    EXPECT_EQ(files_.WorkingDirectory(), Narrow(work_));
    wchar_t windows[MAX_PATH];
    GetWindowsDirectoryW(windows, MAX_PATH);
    EXPECT_EQ(files_.WindowsDirectory(), Narrow(windows));
    EXPECT_TRUE(files_.FileExists(files_.OwnExecutablePath()));
}

TEST_F(FileSystemTest, EntriesOfAnyKindCountButOnlyFilesAreFiles) {
    WriteFile(work_ + L"\\fichier", "x");
    CreateDirectoryW((work_ + L"\\dossier").c_str(), nullptr);
    WriteFile(work_ + L"\\cache", "x");
    SetFileAttributesW((work_ + L"\\cache").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    const std::string base = Narrow(work_) + "\\";
    EXPECT_TRUE(files_.AnyEntryExists(base + "fichier"));
    EXPECT_TRUE(files_.AnyEntryExists(base + "dossier"));
    EXPECT_TRUE(files_.AnyEntryExists(base + "cache"));
    EXPECT_FALSE(files_.AnyEntryExists(base + "absent"));
    EXPECT_TRUE(files_.FileExists(base + "fichier"));
    EXPECT_FALSE(files_.FileExists(base + "dossier"));
}

// The copy is of this running program, from the file it started from; it never lands on anything.
TEST_F(FileSystemTest, TheProgramIsCopiedFromItsOwnFileAndNeverOverAnything) {
    WriteFile(work_ + L"\\target", "old");
    const std::string base = Narrow(work_) + "\\";
    const std::string own = files_.OwnExecutablePath();
    EXPECT_FALSE(files_.CopyOwnProgramTo(base + "target"));
    EXPECT_EQ(e2e::ReadAll(work_ + L"\\target"), "old");
    EXPECT_TRUE(files_.CopyOwnProgramTo(base + "copy"));
    EXPECT_EQ(e2e::ReadAll(work_ + L"\\copy"), e2e::ReadAll(Wide(own)));
    CreateDirectoryW((work_ + L"\\dossier").c_str(), nullptr);
    EXPECT_FALSE(files_.CopyOwnProgramTo(base + "dossier"));
    EXPECT_FALSE(files_.CopyOwnProgramTo(base + "absent\\autre"));
    // Whatever the outcome, nothing half-done stays beside the target.
    EXPECT_EQ(e2e::Entries(work_), (std::vector<std::wstring>{L"copy", L"dossier", L"target"}));
    EXPECT_EQ(files_.FileSize(base + "copy"), files_.FileSize(own));
    EXPECT_EQ(files_.FileSize(base + "absent"), 0u);
}

// Which file is the program's own is told by the file, not by the spelling of its path.
TEST_F(FileSystemTest, TheProgramsOwnFileWhateverItsPathsSpelling) {
    const std::string own = files_.OwnExecutablePath();
    ASSERT_TRUE(files_.CopyOwnProgramTo(Narrow(work_) + "\\copy.exe"));
    struct Case {
        std::string path;
        bool own;
    } cases[] = {
        {own, true},
        {"\\\\?\\" + own, true},
        {Narrow(work_) + "\\copy.exe", false},  // the same bytes, another file
        {Narrow(work_) + "\\absent.exe", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(files_.IsOwnProgramFile(c.path), c.own) << c.path;
}

TEST_F(FileSystemTest, HostileNamesCreateOneFolderInsideOrNothing) {
    const std::wstring base = L"06-05 ";
    WriteFile(work_ + L"\\" + base + Wide(contract::kExistingFile), "x");
    CreateDirectoryW((work_ + L"\\" + base + Wide(contract::kExistingFolder)).c_str(), nullptr);
    for (const contract::HostileName& c : contract::HostileNames()) {
        SCOPED_TRACE(c.text);
        const auto parentBefore = e2e::Entries(parent_);
        const auto before = e2e::Entries(work_);
        const bool created = CreateFolderIn(files_, files_.WorkingDirectory(), Narrow(base) + c.text);
        EXPECT_EQ(e2e::Entries(parent_), parentBefore);
        if (c.outcome == contract::Outcome::Refused) {
            EXPECT_FALSE(created);
        }
        if (c.outcome == contract::Outcome::Created) {
            EXPECT_TRUE(created);
        }
        e2e::ExpectAtMostOneFolderInside(work_, before, created,
                                         c.outcome == contract::Outcome::Created ? base + Wide(c.appears) : L"");
    }
}

// Only Wine makes keys deeper than Windows' 512 levels; such a tree is refused, not walked into a
// stack overflow, and a tree of an ordinary depth is still deleted.
TEST(Win32RegistryDepth, ATreeDeeperThanWindowsAllowsIsRefused) {
    const std::wstring top = L"ZelVanorProfondeur";
    auto build = [&](int levels) {
        std::vector<HKEY> keys(1);
        EXPECT_EQ(
            RegCreateKeyExW(HKEY_CLASSES_ROOT, top.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &keys[0], nullptr),
            ERROR_SUCCESS);
        for (int i = 0; i < levels; ++i) {
            HKEY child = nullptr;
            if (RegCreateKeyExW(keys.back(), L"k", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, nullptr) !=
                ERROR_SUCCESS)
                break;
            keys.push_back(child);
        }
        return keys;
    };
    auto removeAll = [&](std::vector<HKEY>& keys) {
        for (std::size_t i = keys.size() - 1; i > 0; --i) {
            RegCloseKey(keys[i]);
            RegDeleteKeyW(keys[i - 1], L"k");
        }
        RegCloseKey(keys[0]);
        RegDeleteKeyW(HKEY_CLASSES_ROOT, top.c_str());
    };
    std::vector<HKEY> deep = build(6000);
    ASSERT_EQ(deep.size(), 6001u) << "Wine makes such a tree";
    Win32Registry registry(HKEY_CLASSES_ROOT);
    EXPECT_FALSE(registry.DeleteTree(Narrow(top)));
    EXPECT_TRUE(registry.Exists(Narrow(top) + "\\k\\k"));
    removeAll(deep);

    std::vector<HKEY> ordinary = build(50);
    for (std::size_t i = 1; i < ordinary.size(); ++i) RegCloseKey(ordinary[i]);
    RegCloseKey(ordinary[0]);
    EXPECT_TRUE(registry.DeleteTree(Narrow(top)));
    EXPECT_FALSE(registry.Exists(Narrow(top)));
}

// Another program turns a key of the path into a link between the check and the act: whichever key
// it turns, and whenever, neither a write nor a deletion reaches the link's target.
TEST(Win32RegistryLinks, AKeyTurnedIntoALinkMeanwhileLeadsNowhere) {
    const std::wstring classes = L"Software\\Classes\\";
    const std::wstring target = L"ZelVanorCible";  // beneath the machine's classes
    const std::wstring top = classes + L"ZelVanorChemin";
    std::vector<std::wstring> links;
    const auto clean = [&] {
        for (const std::wstring& link : links) e2e::DeleteLink(link, HKEY_LOCAL_MACHINE);
        links.clear();
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, top.c_str());
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, (classes + target).c_str());
    };
    const auto make = [](const std::wstring& path) {
        HKEY key = nullptr;
        ASSERT_EQ(
            RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
        RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(L"x"), 4);
        RegCloseKey(key);
    };
    // The target: its default value and one sub-key, nothing else.
    const auto targetUntouched = [&] {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, (classes + target).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        DWORD subKeys = 0, values = 0;
        RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                         nullptr);
        RegCloseKey(key);
        return subKeys == 1 && values == 1 && e2e::DefaultValue(target) == L"x";
    };
    // At the moment the walk has checked the key at `when`, the key at `turned` becomes a link.
    static struct Turn {
        std::wstring when, turned, target;
        std::vector<std::wstring>* links = nullptr;
        bool done = false;
    } turn;
    const auto turnInto = [](const std::wstring& checked) {
        if (turn.done || checked != turn.when) return;
        turn.done = true;
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, turn.turned.c_str());
        RegDeleteKeyW(HKEY_LOCAL_MACHINE, turn.turned.c_str());
        ASSERT_TRUE(e2e::PlantLink(turn.turned, turn.target, HKEY_LOCAL_MACHINE)) << Narrow(turn.turned);
        turn.links->push_back(turn.turned);
    };
    const std::wstring a = top + L"\\a", b = a + L"\\b", c = b + L"\\c";
    const std::pair<std::wstring, std::wstring> turns[] = {
        {top, top}, {top, a}, {a, a}, {a, b}, {b, b}, {b, c}, {c, c},
    };
    for (const auto& [when, turned] : turns) {
        SCOPED_TRACE(Narrow(when) + " checked, " + Narrow(turned) + " turned");
        for (bool deletion : {false, true}) {
            clean();
            make(classes + target);
            make(classes + target + L"\\sous");
            make(deletion ? c : a);  // a write makes b and c on its way
            turn = {when, turned, target, &links};
            Win32Registry registry(HKEY_LOCAL_MACHINE, turnInto);
            if (deletion) {
                registry.DeleteTree(Narrow(a));
            } else if (auto key = registry.Open(Narrow(c), true, KeyAccess::Full)) {
                key->Write("v", RegistryValue{reg_type::String, std::string("y\0\0\0", 4)});
            }
            EXPECT_TRUE(targetUntouched()) << (deletion ? "deletion" : "write");
            EXPECT_TRUE(turn.done || (deletion && when == c)) << "the walk checked " << Narrow(when);
        }
    }
    clean();
}

// The tokens Wine can make: the administrator's full token, its limited half, and a handle that
// may not be read. (A standard user's token, of the default kind and no administrator's, is beyond
// Wine: a restricted token keeps its source's kind.)
TEST(Win32Token, TheRightsOfAFullALimitedAndAnUnreadableToken) {
    HANDLE own = nullptr;
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY | TOKEN_DUPLICATE, &own));
    EXPECT_EQ(RightsOf(FactsOf(own)), TokenRights::Elevated);
    TOKEN_LINKED_TOKEN linked{};
    DWORD size = 0;
    ASSERT_TRUE(GetTokenInformation(own, TokenLinkedToken, &linked, sizeof linked, &size));
    const TokenFacts limited = FactsOf(linked.LinkedToken);
    EXPECT_TRUE(limited.readable);
    EXPECT_FALSE(limited.elevated);
    EXPECT_TRUE(limited.limited);
    EXPECT_EQ(RightsOf(limited), TokenRights::Elevatable);
    CloseHandle(linked.LinkedToken);
    HANDLE unreadable = nullptr;
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), own, GetCurrentProcess(), &unreadable, TOKEN_DUPLICATE, FALSE, 0));
    EXPECT_FALSE(FactsOf(unreadable).readable);
    EXPECT_EQ(RightsOf(FactsOf(unreadable)), TokenRights::Elevated);
    CloseHandle(unreadable);
    CloseHandle(own);
    Win32FileSystem files;
    EXPECT_EQ(Win32Elevation(files).Rights(), TokenRights::Elevated) << "Wine's token for every program";
}

TEST(Win32FileSystemPlaces, TheUsersProgramsAreInTheirLocalApplicationData) {
    wchar_t local[MAX_PATH] = L"";
    ASSERT_GT(GetEnvironmentVariableW(L"LOCALAPPDATA", local, MAX_PATH), 0u);
    EXPECT_EQ(Win32FileSystem().UserProgramsDirectory(), Narrow(local) + "\\Programs");
}

// Read from the registry, it is the folder the shell and the environment name.
TEST(Win32FileSystemPlaces, TheMachinesProgramsAreInProgramFiles) {
    wchar_t programFiles[MAX_PATH] = L"";
    ASSERT_GT(GetEnvironmentVariableW(L"ProgramFiles", programFiles, MAX_PATH), 0u);
    EXPECT_EQ(Win32FileSystem().ProgramFilesDirectory(), Narrow(programFiles));
}

TEST(Win32Clock, ReadsTheLocalTime) {
    SYSTEMTIME before;
    GetLocalTime(&before);
    const LocalDateTime now = Win32Clock().Now();
    EXPECT_EQ(now.year, before.wYear);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    EXPECT_GE(now.hour, 0);
    EXPECT_LE(now.hour, 23);
}

}  // namespace
}  // namespace zv

namespace zv {
namespace {

// Windows' answers to a deployment as the trace names them, each by its constant in Windows' own
// headers, so that a code in the log is the one Windows gave.
TEST(DeploymentAnswers, EachHresultIsNamedByItsWindowsConstant) {
    using O = DeploymentOutcome;
    const std::pair<HRESULT, O> cases[] = {
        {S_OK, O::Done},
        {S_FALSE, O::Deferred},
        {static_cast<HRESULT>(0x80073CF1), O::NotFound},
        {static_cast<HRESULT>(0x80073CFB), O::AlreadyExists},
        {static_cast<HRESULT>(0x800B0109), O::Untrusted},
        {static_cast<HRESULT>(0x80073CFF), O::SideloadingBlocked},
        {static_cast<HRESULT>(0x80073D01), O::DeploymentBlocked},
        {static_cast<HRESULT>(0x80073CF2), O::InvalidPackage},
        {static_cast<HRESULT>(0x8007000B), O::PublisherNotSubject},
        {static_cast<HRESULT>(0x80073D02), O::InUse},
        {static_cast<HRESULT>(0x80073D06), O::Downgrade},
        {static_cast<HRESULT>(0x80073CF9), O::InstallFailed},
        {static_cast<HRESULT>(0x80073CF6), O::RegistrationFailed},
        {static_cast<HRESULT>(0x80040154), O::NoDeployment},
        {static_cast<HRESULT>(0x80070005), O::Other},
    };
    for (const auto& [code, outcome] : cases) {
        const DeploymentAnswer answer = ClassifyDeploymentAnswer(code);
        EXPECT_EQ(static_cast<int>(answer.outcome), static_cast<int>(outcome)) << std::hex << code;
        EXPECT_EQ(answer.code, static_cast<std::int32_t>(code));
    }
}

}  // namespace
}  // namespace zv
