// The two installations against another program of the same user: a download swapped while it
// installs, links and foreign values under the program's keys, a copy deleted, another spelling of
// a copy's path. Nothing foreign is installed, followed or kept, and a step that is not complete
// never says it is.
#include <algorithm>

#include "e2e_support.h"
#include "platform/program_image.h"
#include "platform/win32/wide.h"
#include "ui/control_ids.h"

namespace zv::e2e {
namespace {

constexpr long kInstallFailure = 1603;
const std::wstring kQuestion = L"La config n'est pas complète.\n\rOn met à jour ?";
const std::wstring kTarget = L"ZelVanorCibleDuLien";  // beneath the machine's classes

class HostileInstallationTest : public EndToEnd {
protected:
    long Silently(const std::wstring& arguments) { return RunSilently(work_.Path(), arguments); }
    void PlantTarget() {
        SetDefault(kTarget, L"à garder");
        SetDefault(kTarget + L"\\sous-clé", L"aussi");
    }
    void ExpectTargetUntouched() {
        EXPECT_EQ(DefaultValue(kTarget), L"à garder");
        EXPECT_EQ(DefaultValue(kTarget + L"\\sous-clé"), L"aussi");
    }
};

// Another ZelVanor as far as any check can tell: the program with one byte changed and its checksum
// written anew.
std::string AnotherProgram(std::string image) {
    image[image.size() - 1] ^= 0x5A;
    const std::size_t offset = *ChecksumOffset(image);
    const std::uint32_t sum = ImageChecksum(image);
    for (int i = 0; i < 4; ++i) image[offset + i] = static_cast<char>((sum >> (8 * i)) & 0xFF);
    return image;
}

// While the first run asks its question, another program renames the download away and puts its
// own file at its name: the copy installed is still the program that runs.
TEST_F(HostileInstallationTest, ADownloadSwappedWhileItInstallsIsNotWhatIsCopied) {
    ScratchFolder downloads;
    const std::wstring download = downloads.Path() + L"\\zelvanor.exe";
    const std::string program = ReadAll(ProgramPath());
    WriteAll(download, program);
    Program run(work_.Path(), CommandLine{L"\"" + download + L"\""});
    ASSERT_TRUE(run.WaitMessageBox(L"Confirmation"));
    ASSERT_TRUE(MoveFileW(download.c_str(), (downloads.Path() + L"\\ancien.exe").c_str())) << "it may be renamed";
    const std::string other = AnotherProgram(program);
    ASSERT_TRUE(ImageIsUndamaged(other));
    WriteAll(download, other);
    AnswerBox(run, L"Confirmation", kQuestion, ids::MessageYes);
    AnswerBox(run, L"Information",
              L"Installation terminée.\r\nDésormais, vous trouverez ZelVanor dans le menu Clic de droite des dossiers.",
              ids::MessageOk);
    EXPECT_EQ(run.WaitExit(), 0);
    EXPECT_TRUE(ReadAll(InstalledCopy()) == program)
        << "the copy is the program that ran, not the file put in its place";
    ExpectRegisteredAt(InstalledCopy());
}

// A link beneath the Apps entry that the step cannot take away, and a foreign value beside it: the
// installation is not complete, and the silent step says so.
TEST_F(HostileInstallationTest, ASilentInstallationThatIsNotCompleteFails) {
    PlantTarget();
    SetDefault(kAppsEntry, L"", HKEY_CURRENT_USER);
    ASSERT_TRUE(PlantLink(kAppsEntry + L"\\lien", kTarget, HKEY_CURRENT_USER));
    EXPECT_EQ(Silently(L"/install /user"), kInstallFailure);
    ExpectTargetUntouched();
    {
        Program program(work_.Path(), CommandLine{L"\"" + UserCopy() + L"\""});
        HWND main = program.WaitMainWindow();
        ASSERT_TRUE(main);
        EXPECT_TRUE(IsVisible(main, IdOf(MainControl::Button2))) << "the start counts it incomplete too";
        PostMessageW(main, WM_CLOSE, 0, 0);
        EXPECT_EQ(program.WaitExit(), 0);
    }
    DeleteLink(kAppsEntry + L"\\lien", HKEY_CURRENT_USER);
    EXPECT_EQ(Silently(L"/install /user"), 0) << "the link gone, the installation completes";
    ExpectRegisteredAt(UserCopy(), Scope::User);
    ExpectTargetUntouched();
    DeleteTree(kTarget);
}

// A value that hides the entry, or hands the click to a COM server, is no part of a complete
// installation, and the next installation takes it away.
TEST_F(HostileInstallationTest, ForeignValuesThatChangeWhatTheMenuDoesGo) {
    ASSERT_EQ(Silently(L"/install /user"), 0);
    const RegistryPlace place = ClassesOf(Scope::User);
    const auto setNamed = [&](const std::wstring& key, const wchar_t* name, const std::wstring& value) {
        HKEY opened = nullptr;
        ASSERT_EQ(RegOpenKeyExW(place.root, (place.classes + key).c_str(), 0, KEY_SET_VALUE, &opened), ERROR_SUCCESS);
        RegSetValueExW(opened, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(opened);
    };
    setNamed(Verbs()[0], L"LegacyDisable", L"");
    setNamed(Verbs()[1] + L"\\command", L"DelegateExecute", L"{00000000-0000-0000-0000-000000000001}");
    {
        Program program(work_.Path(), CommandLine{L"\"" + UserCopy() + L"\""});
        HWND main = program.WaitMainWindow();
        ASSERT_TRUE(main);
        EXPECT_TRUE(IsVisible(main, IdOf(MainControl::Button2)));
        PostMessageW(main, WM_CLOSE, 0, 0);
        EXPECT_EQ(program.WaitExit(), 0);
    }
    EXPECT_EQ(Silently(L"/install /user"), 0);
    EXPECT_EQ(NamedValue(place.root, place.classes + Verbs()[0], L"LegacyDisable"), L"<absent>");
    EXPECT_EQ(NamedValue(place.root, place.classes + Verbs()[1] + L"\\command", L"DelegateExecute"), L"<absent>");
    ExpectRegisteredAt(UserCopy(), Scope::User);
}

// The user's folder deleted, the machine's copy still there: the user's menu entry would start
// nothing, so the start offers to complete, and completing makes the user's copy again.
TEST_F(HostileInstallationTest, TheUsersEntriesWhoseCopyIsGoneAreCompletedAgain) {
    ASSERT_EQ(Silently(L"/install"), 0);
    ASSERT_EQ(Silently(L"/install /user"), 0);
    RemoveTree(UserCopyFolder());
    Program program(work_.Path(), CommandLine{L"\"" + InstalledCopy() + L"\""});
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    CompleteFromTheButton(program, main);
    EXPECT_EQ(ReadAll(UserCopy()), ReadAll(ProgramPath()));
    ExpectRegisteredAt(UserCopy(), Scope::User);
}

// The machine's copy started through another drive (as a mapped or substituted drive gives it):
// "-u" removes the installation the file belongs to, not the one its path's text would suggest.
TEST_F(HostileInstallationTest, MinusUFromACopyByAnotherSpellingOfItsPath) {
    wchar_t prefix[MAX_PATH] = L"";
    ASSERT_NE(GetEnvironmentVariableW(L"WINEPREFIX", prefix, MAX_PATH), 0u);
    std::wstring otherSpelling = L"Z:" + std::wstring(prefix) + L"/drive_c/windows/zelvanor.exe";
    std::replace(otherSpelling.begin(), otherSpelling.end(), L'/', L'\\');
    ASSERT_EQ(Silently(L"/install"), 0);
    ASSERT_EQ(Silently(L"/install /user"), 0);
    ASSERT_EQ(ReadAll(otherSpelling), ReadAll(InstalledCopy())) << Narrow(otherSpelling);
    Program program(work_.Path(), CommandLine{L"\"" + otherSpelling + L"\" -u"});
    AnswerBox(program, L"Confirmation", kRemovalQuestion, ids::MessageYes);
    AnswerBox(program, L"ZelVanor", L"ZelVanor a été désinstallé.", ids::MessageOk);
    EXPECT_EQ(program.WaitExit(), 0);
    ExpectNothingOf(Scope::Machine);
    ExpectRegisteredAt(UserCopy(), Scope::User);
}

// The user's classes held none of the keys the verbs stand beneath: the removal takes them again.
TEST_F(HostileInstallationTest, TheUsersRemovalLeavesNoEmptyKeyItMade) {
    const std::wstring made[] = {L"Software\\Classes\\Directory", L"Software\\Classes\\Drive"};
    for (const std::wstring& key : made) DeleteTree(key, HKEY_CURRENT_USER);  // what earlier tests left
    ASSERT_EQ(Silently(L"/install /user"), 0);
    SetDefault(L"Software\\Classes\\Drive\\autre", L"à garder", HKEY_CURRENT_USER);
    EXPECT_EQ(Silently(L"/uninstall /user"), 0);
    EXPECT_FALSE(KeyExists(made[0], HKEY_CURRENT_USER));
    EXPECT_EQ(DefaultValue(L"Software\\Classes\\Drive\\autre", HKEY_CURRENT_USER), L"à garder")
        << "not empty: it stays";
    EXPECT_FALSE(KeyExists(L"Software\\Classes\\Drive\\shell", HKEY_CURRENT_USER));
    DeleteTree(L"Software\\Classes\\Drive", HKEY_CURRENT_USER);
}

// The about window's removal made to fail: its message, then the end, with nothing after it.
TEST_F(HostileInstallationTest, AFailedRemovalFromTheAboutWindowEndsTheProgram) {
    PlantTarget();
    Install();
    ASSERT_TRUE(PlantLink(L"Directory\\shell\\ZelVanor\\lien", kTarget));
    Program program(work_.Path());
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    Click(main, IdOf(MainControl::ButtonAbout));
    HWND about = program.WaitAboutWindow();
    ASSERT_TRUE(about);
    Click(about, IdOf(AboutControl::ButtonUninstall));
    AnswerBox(program, L"Confirmation", kRemovalQuestion, ids::MessageYes);
    AnswerBox(program, L"ZelVanor", L"Désinstallation impossible.\r\nVous avez bidouillé quoi, là ?", ids::MessageOk);
    EXPECT_FALSE(program.WaitMessageBox(L"ZelVanor", 1000)) << "no message after it";
    EXPECT_EQ(program.WaitExit(), 0);
    ExpectTargetUntouched();
    DeleteLink(L"Directory\\shell\\ZelVanor\\lien");
    DeleteTree(kTarget);
}

}  // namespace
}  // namespace zv::e2e
