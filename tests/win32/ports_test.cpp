// The Win32 ports against the real registry and file system under Wine.
#include <windows.h>

#include <gtest/gtest.h>

#include "contract/registry_contract.h"
#include "e2e_support.h"
#include "naming/folder_creation.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_system.h"

namespace zv {

struct Win32Harness {
    std::unique_ptr<RegistryBackend> Make() { return std::make_unique<Win32Registry>(); }
    void Plant(const std::string& path, const std::string& name, RegistryValue value) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, Wide(path).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(key, Wide(name).c_str(), 0, value.type, reinterpret_cast<const BYTE*>(value.bytes.data()),
                       static_cast<DWORD>(value.bytes.size()));
        RegCloseKey(key);
    }
    void PlantLink(const std::string& path, const std::string& target) {
        ASSERT_TRUE(e2e::PlantLink(Wide(path), Wide(target))) << path;
        links.push_back(Wide(path));
    }
    // RegDeleteTreeW would follow a link, so the links go first, as themselves.
    void Clean(const std::string& path) {
        for (const std::wstring& link : links) e2e::DeleteLink(link);
        links.clear();
        RegDeleteTreeW(HKEY_CLASSES_ROOT, Wide(path).c_str());
    }
    std::vector<std::wstring> links;
};

namespace contract {
INSTANTIATE_TYPED_TEST_SUITE_P(Win32, RegistryContract, Win32Harness);
}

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

TEST_F(FileSystemTest, CopyNeverReplacesAnExistingFile) {
    WriteFile(work_ + L"\\source", "new");
    WriteFile(work_ + L"\\target", "old");
    const std::string base = Narrow(work_) + "\\";
    EXPECT_FALSE(files_.CopyWithoutOverwrite(base + "source", base + "target"));
    EXPECT_EQ(e2e::ReadAll(work_ + L"\\target"), "old");
    EXPECT_TRUE(files_.CopyWithoutOverwrite(base + "source", base + "copy"));
    EXPECT_TRUE(files_.FileExists(base + "copy"));
}

TEST_F(FileSystemTest, HostileNamesCreateOneFolderInsideOrNothing) {
    WriteFile(work_ + L"\\06-05 fichier", "x");
    CreateDirectoryW((work_ + L"\\06-05 dossier").c_str(), nullptr);
    // Refused: what must fail on any system. Either: the system decides (Wine accepts some
    // characters that Windows refuses), but at most one folder appears, inside.
    enum class Expect { Refused, Created, Either };
    struct Case {
        std::string name;
        Expect expect;
        std::wstring appears;  // the one new entry when Created
    } cases[] = {
        {"06-05 ..\\..\\evade", Expect::Refused, L""},
        {"06-05 ../evade", Expect::Refused, L""},
        {"06-05 a\\b", Expect::Refused, L""},
        {"06-05 " + std::string(300, 'x'), Expect::Refused, L""},
        {"06-05 fichier", Expect::Refused, L""},
        {"06-05 dossier", Expect::Refused, L""},
        {"06-05 DOSSIER", Expect::Refused, L""},
        {"06-05 a:b", Expect::Either, L""},
        {"06-05 a*b", Expect::Either, L""},
        {"06-05 a?b", Expect::Either, L""},
        {"06-05 a<b>", Expect::Either, L""},
        {"06-05 a|b", Expect::Either, L""},
        {"06-05 a\"b", Expect::Either, L""},
        {"06-05 \x01" "ctl", Expect::Either, L""},
        {"06-05 réunion Ελληνικά 日本", Expect::Created, L"06-05 réunion Ελληνικά 日本"},
        {"06-05 ..", Expect::Refused, L""},  // Windows would make "06-05" of it
        {"06-05 point. ", Expect::Refused, L""},
        {"06-05 .point", Expect::Created, L"06-05 .point"},
    };
    for (const auto& c : cases) {
        const auto parentBefore = e2e::Entries(parent_);
        const auto before = e2e::Entries(work_);
        const bool created = CreateFolderIn(files_, files_.WorkingDirectory(), c.name);
        const auto after = e2e::Entries(work_);
        EXPECT_EQ(e2e::Entries(parent_), parentBefore) << c.name;
        if (c.expect == Expect::Refused) {
            EXPECT_FALSE(created) << c.name;
        }
        if (c.expect == Expect::Created) {
            EXPECT_TRUE(created) << c.name;
        }
        if (!created) {
            EXPECT_EQ(after, before) << c.name;
            continue;
        }
        std::vector<std::wstring> added;
        std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
        ASSERT_EQ(added.size(), 1u) << c.name;
        ASSERT_EQ(after.size(), before.size() + 1) << c.name;
        if (c.expect == Expect::Created) {
            EXPECT_EQ(Narrow(added[0]), Narrow(c.appears)) << c.name;
        }
        RemoveDirectoryW((work_ + L"\\" + added[0]).c_str());
    }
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
