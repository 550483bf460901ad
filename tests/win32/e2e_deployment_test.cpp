// What IT deploys with: the silent switches, their scopes and exit codes; and the user's own
// installation, started from the menu as the explorer starts it. Wine gives every program an
// administrator's full token (and its limited half to a run started with it); it can make no
// standard user's token, whose double-click flow is tested natively.
#include "e2e_support.h"
#include "platform/win32/wide.h"
#include "ui/control_ids.h"

namespace zv::e2e {
namespace {

constexpr long kElevationRequired = 740;
constexpr long kInvalidParameter = 87;

class DeploymentTest : public EndToEnd {
protected:
    // The switches' run: no window of the program's ever shown; its exit code.
    long Silently(const std::wstring& arguments, Token token = Token::Full) {
        return RunSilently(work_.Path(), arguments, token);
    }
    void ExpectNothingOfTheUsers() {
        ExpectNothingOf(Scope::User);
        EXPECT_FALSE(KeyExists(L"Software\\ZelVanor", HKEY_CURRENT_USER));
    }
    void ExpectNoCopy() {
        EXPECT_EQ(GetFileAttributesW(InstalledCopy().c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(GetFileAttributesW(UserCopyFolder().c_str()), INVALID_FILE_ATTRIBUTES);
    }
};

TEST_F(DeploymentTest, TheUsersOwnInstallationFromTheSwitchToTheMenuAndBack) {
    ASSERT_EQ(Silently(L"/install /user"), 0);
    EXPECT_EQ(UserCopy().find(L"C:\\users\\"), 0u) << Narrow(UserCopy());
    EXPECT_EQ(ReadAll(UserCopy()), ReadAll(ProgramPath()));
    ExpectRegisteredAt(UserCopy(), Scope::User);
    ExpectNothingOf(Scope::Machine);
    EXPECT_EQ(GetFileAttributesW(InstalledCopy().c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(KeyExists(L"Software\\ZelVanor", HKEY_CURRENT_USER)) << "no year choice yet";
    EXPECT_TRUE(Entries(work_.Path()).empty());

    // The menu entry, as the explorer starts the user's verb: the user's copy, the clicked folder.
    ExpectTheVerbMakesTodaysFolder(Scope::User);

    SetDefault(kUserYearKey, L"1", HKEY_CURRENT_USER);
    SetDefault(L"Software\\ZelVanor\\autre", L"à garder", HKEY_CURRENT_USER);
    ASSERT_EQ(Silently(L"/uninstall /user"), 0);
    ExpectNothingOf(Scope::User);
    EXPECT_FALSE(KeyExists(kUserYearKey, HKEY_CURRENT_USER)) << "the user's year choice goes";
    EXPECT_EQ(GetFileAttributesW(UserCopyFolder().c_str()), INVALID_FILE_ATTRIBUTES)
        << "a silent removal takes the copy and its folder";
    EXPECT_EQ(Silently(L"/UNINSTALL /USER"), 0) << "nothing left to remove, in any case";
}

TEST_F(DeploymentTest, TheMachinesInstallationNeedsAnElevatedRun) {
    EXPECT_EQ(Silently(L"/install", Token::Limited), kElevationRequired);
    EXPECT_EQ(Silently(L"/uninstall", Token::Limited), kElevationRequired);
    ExpectNothingOf(Scope::Machine);
    ExpectNothingOfTheUsers();
    ExpectNoCopy();

    ASSERT_EQ(Silently(L"/install"), 0);
    EXPECT_EQ(ReadAll(InstalledCopy()), ReadAll(ProgramPath()));
    ExpectRegisteredAt(InstalledCopy(), Scope::Machine);
    ExpectNothingOfTheUsers();
    EXPECT_EQ(GetFileAttributesW(UserCopyFolder().c_str()), INVALID_FILE_ATTRIBUTES);

    // Again on a complete installation: nothing changes. On an incomplete one: completed.
    const std::wstring size = NamedValue(HKEY_LOCAL_MACHINE, kAppsEntry, L"EstimatedSize");
    EXPECT_EQ(Silently(L"/Install"), 0);
    ExpectRegisteredAt(InstalledCopy(), Scope::Machine);
    EXPECT_EQ(NamedValue(HKEY_LOCAL_MACHINE, kAppsEntry, L"EstimatedSize"), size);
    DeleteTree(ClassesOf(Scope::Machine).classes + Verbs().back(), HKEY_LOCAL_MACHINE);
    EXPECT_EQ(Silently(L"/install"), 0);
    ExpectRegisteredAt(InstalledCopy(), Scope::Machine);

    EXPECT_EQ(Silently(L"/uninstall"), 0);
    ExpectNothingOf(Scope::Machine);
    ExpectNothingOfTheUsers();
    EXPECT_EQ(GetFileAttributesW(InstalledCopy().c_str()), INVALID_FILE_ATTRIBUTES)
        << "a silent removal takes the copy";
}

TEST_F(DeploymentTest, ASwitchFollowedByAnythingButUserIsRefusedAndDoesNothing) {
    for (const wchar_t* arguments :
         {L"/install /autre", L"/install /user /user", L"/uninstall C:\\dossier", L"/install -u", L"/uninstall /user x",
          L"/S", L"/quiet", L"/silent", L"/VERYSILENT /norestart", L"/install /log", L"/uninstall /log \"\""}) {
        const DWORD start = GetTickCount();
        EXPECT_EQ(Silently(arguments), kInvalidParameter) << Narrow(arguments);
        EXPECT_LT(GetTickCount() - start, 5000u) << Narrow(arguments) << ": a deployment would wait for it";
    }
    ExpectNothingOf(Scope::Machine);
    ExpectNothingOfTheUsers();
    ExpectNoCopy();
}

// A log is a diagnostic: one that cannot be opened never fails a step, and the elevated run (Wine's
// runs are an administrator's) appends only to a log of its own, never through a link or another
// name of a file, leaving every such file as it was.
TEST_F(DeploymentTest, NoLogFailsAStepAndTheElevatedRunWritesOnlyItsOwn) {
    const std::wstring foreign = work_.Path() + L"\\notes.txt";
    const std::string mine = "mes notes\r\n";
    WriteAll(foreign, mine);
    const std::wstring secondName = work_.Path() + L"\\second.txt";
    ASSERT_TRUE(CreateHardLinkW(secondName.c_str(), foreign.c_str(), nullptr));
    const std::wstring link = work_.Path() + L"\\link.txt";
    const bool linked = CreateSymbolicLinkW(link.c_str(), foreign.c_str(), 0);
    std::vector<std::wstring> logs = {L"C:\\absent\\zv.txt", foreign, secondName};
    if (linked) logs.push_back(link);
    for (const std::wstring& log : logs) {
        EXPECT_EQ(Silently(L"/install /log \"" + log + L"\""), 0) << Narrow(log);
        ExpectRegisteredAt(InstalledCopy());
        EXPECT_EQ(Silently(L"/uninstall /log \"" + log + L"\""), 0) << Narrow(log);
        ExpectNothingOf(Scope::Machine);
        EXPECT_EQ(ReadAll(foreign), mine) << Narrow(log);
    }
    EXPECT_EQ(GetFileAttributesW(L"C:\\absent"), INVALID_FILE_ATTRIBUTES);
    // A log the program made says so in its first line, and the next run appends to it.
    const std::wstring own = work_.Path() + L"\\zv.txt";
    ASSERT_EQ(Silently(L"/install /log \"" + own + L"\""), 0);
    ASSERT_EQ(Silently(L"/uninstall /log \"" + own + L"\""), 0);
    const std::string written = ReadAll(own);
    const std::string first = written.substr(0, written.find("\r\n"));
    EXPECT_EQ(first.substr(first.size() - std::string(" ZelVanor: journal d'installation").size()),
              " ZelVanor: journal d'installation")
        << first;
    EXPECT_NE(written.find("/install, the machine's installation"), std::string::npos) << written;
    EXPECT_NE(written.find("/uninstall, the machine's installation"), std::string::npos) << written;
    // Another name of that log, or a link to it, is still not followed: the log is left as it is.
    const std::wstring ownSecondName = work_.Path() + L"\\zv-second.txt";
    ASSERT_TRUE(CreateHardLinkW(ownSecondName.c_str(), own.c_str(), nullptr));
    std::vector<std::wstring> others = {ownSecondName};
    const std::wstring ownLink = work_.Path() + L"\\zv-link.txt";
    if (linked && CreateSymbolicLinkW(ownLink.c_str(), own.c_str(), 0)) others.push_back(ownLink);
    for (const std::wstring& log : others) {
        EXPECT_EQ(Silently(L"/install /log \"" + log + L"\""), 0) << Narrow(log);
        EXPECT_EQ(Silently(L"/uninstall /log \"" + log + L"\""), 0) << Narrow(log);
        EXPECT_EQ(ReadAll(own), written) << Narrow(log);
    }
    std::printf("a symbolic link under Wine: %s\n", linked ? "made, and not followed" : "refused");
}

// "-u" from a copy removes the installation that copy belongs to, with its question; the about
// window's message names the folder where that copy stays.
TEST_F(DeploymentTest, EachCopyRemovesItsOwnInstallation) {
    ASSERT_EQ(Silently(L"/install"), 0);
    ASSERT_EQ(Silently(L"/install /user"), 0);
    {
        Program program(work_.Path(), CommandLine{L"\"" + UserCopy() + L"\" -u"});
        AnswerBox(program, L"Confirmation", kRemovalQuestion, ids::MessageYes);
        AnswerBox(program, L"ZelVanor", L"ZelVanor a été désinstallé.", ids::MessageOk);
        EXPECT_EQ(program.WaitExit(), 0);
    }
    ExpectNothingOf(Scope::User);
    ExpectRegisteredAt(InstalledCopy(), Scope::Machine);

    ASSERT_EQ(Silently(L"/install /user"), 0);
    {
        Program program(work_.Path(), CommandLine{L"\"" + InstalledCopy() + L"\""});
        HWND main = program.WaitMainWindow();
        ASSERT_TRUE(main);
        RemoveThroughTheAboutWindow(program, main);
        EXPECT_EQ(program.WaitExit(), 0);
    }
    ExpectNothingOf(Scope::Machine);
    ExpectRegisteredAt(UserCopy(), Scope::User);

    {
        Program program(work_.Path(), CommandLine{L"\"" + UserCopy() + L"\""});
        HWND main = program.WaitMainWindow();
        ASSERT_TRUE(main);
        EXPECT_FALSE(IsVisible(main, IdOf(MainControl::Button2))) << "the user's, complete, counts";
        RemoveThroughTheAboutWindow(program, main, UserCopyFolder());
        EXPECT_EQ(program.WaitExit(), 0);
    }
    ExpectNothingOf(Scope::User);
}

}  // namespace
}  // namespace zv::e2e
