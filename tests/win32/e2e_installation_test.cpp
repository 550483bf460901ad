// Installing, completing and removing, as the user meets them in real message boxes.
#include "e2e_support.h"
#include "platform/win32/wide.h"
#include "ui/control_ids.h"

namespace zv::e2e {
namespace {

const std::wstring kQuestion = L"La config n'est pas complète.\n\rOn met à jour ?";

class InstallationTest : public EndToEnd {
protected:
    void ExpectRegistered() {
        for (const wchar_t* verb : {L"Directory\\shell\\ZelVanor", L"Drive\\shell\\ZelVanor"}) {
            EXPECT_EQ(DefaultValue(verb), L"ZelVanor");
            EXPECT_EQ(DefaultValue(std::wstring(verb) + L"\\command"), InstalledCopy());
        }
    }
};

TEST_F(InstallationTest, FirstRunAcceptedInstallsWithoutTheMainWindow) {
    for (int answer : {ids::MessageYes, VK_RETURN, 0}) {
        RemoveInstalledCopy();
        RemoveRegistration();
        Program program(work_.Path());
        AnswerBox(program, L"Confirmation", kQuestion, answer);
        AnswerBox(program, L"Information",
                  L"Installation terminée.\r\nDésormais, vous trouverez ZelVanor dans le menu Clic de droite des dossiers.",
               ids::MessageOk);
        EXPECT_EQ(program.WaitExit(), 0);
        EXPECT_EQ(ReadAll(InstalledCopy()), ReadAll(ProgramPath()));
        ExpectRegistered();
        EXPECT_TRUE(Entries(work_.Path()).empty());
    }
}

TEST_F(InstallationTest, FirstRunDeclinedThenCompletedFromTheButton) {
    Program program(work_.Path());
    AnswerBox(program, L"Confirmation", kQuestion, ids::MessageNo);
    AnswerBox(program, L"Information", L"Tant pis...", ids::MessageOk);
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    EXPECT_TRUE(IsVisible(main, ids::Button2));
    EXPECT_EQ(ControlText(main, ids::Button2), L"Cliquez ici pour terminer l'installation. ");
    EXPECT_EQ(ControlRect(main, ids::Button2).left, 7);
    EXPECT_EQ(ControlRect(main, ids::Button2).top, 18);
    EXPECT_EQ(program.Focus(), Control(main, ids::Button2));
    EXPECT_EQ(GetFileAttributesW(InstalledCopy().c_str()), INVALID_FILE_ATTRIBUTES);
    Key(program.Focus(), VK_RETURN);
    AnswerBox(program, L"Information",
           L"Parfait\n\rDésormais, vous trouverez ZelVanor dans le menu Clic de droite des dossiers\n\r", ids::MessageOk);
    EXPECT_EQ(program.WaitExit(), 0);
    ExpectRegistered();
    EXPECT_TRUE(Entries(work_.Path()).empty()) << "Enter completed; it created no folder";
    EXPECT_EQ(GetFileAttributesW(InstalledCopy().c_str()), INVALID_FILE_ATTRIBUTES) << "completion copies nothing";
}

TEST_F(InstallationTest, CommandLineRemovalOnYesAndOnEscape) {
    Install(true);
    {
        Program program(work_.Path(), L"-u");
        AnswerBox(program, L"Confirmation", kRemovalQuestion, VK_ESCAPE);
        AnswerBox(program, L"ZelVanor", L"Désinstallation annulée", ids::MessageOk);
        EXPECT_EQ(program.WaitExit(), 0);
        ExpectRegistered();
    }
    Program program(work_.Path(), L"-u extra");
    AnswerBox(program, L"Confirmation", kRemovalQuestion, ids::MessageYes);
    AnswerBox(program, L"ZelVanor", L"ZelVanor a été désinstallé.", ids::MessageOk);
    EXPECT_EQ(program.WaitExit(), 0);
    EXPECT_FALSE(KeyExists(L"Directory\\shell\\ZelVanor"));
    EXPECT_FALSE(KeyExists(L"Drive\\shell\\ZelVanor"));
    EXPECT_TRUE(KeyExists(L"Directory\\shell")) << "only our own keys go";
    EXPECT_EQ(ReadAll(InstalledCopy()), ReadAll(ProgramPath())) << "the copy stays";
    EXPECT_TRUE(Entries(work_.Path()).empty());
}

TEST_F(InstallationTest, TheInstalledCopyIsNeverReplaced) {
    const std::string other = "not the program: an older installed copy";
    WriteAll(InstalledCopy(), other);
    {
        Program program(work_.Path());  // incomplete: completion button, completed
        HWND main = program.WaitMainWindow();
        ASSERT_TRUE(main);
        Click(main, ids::Button2);
        AnswerBox(program, L"Information",
               L"Parfait\n\rDésormais, vous trouverez ZelVanor dans le menu Clic de droite des dossiers\n\r",
               ids::MessageOk);
        EXPECT_EQ(program.WaitExit(), 0);
    }
    EXPECT_EQ(ReadAll(InstalledCopy()), other);
    {
        Program program(work_.Path(), L"-u");
        AnswerBox(program, L"Confirmation", kRemovalQuestion, ids::MessageYes);
        AnswerBox(program, L"ZelVanor", L"ZelVanor a été désinstallé.", ids::MessageOk);
        EXPECT_EQ(program.WaitExit(), 0);
    }
    EXPECT_EQ(ReadAll(InstalledCopy()), other);
    {
        Program program(work_.Path());  // a normal run that creates a folder
        HWND main = program.WaitMainWindow();
        ASSERT_TRUE(main);
        Click(main, ids::OK);
        EXPECT_EQ(program.WaitExit(), 0);
    }
    EXPECT_EQ(ReadAll(InstalledCopy()), other);
    {
        Program program(work_.Path());  // removal from the about window
        HWND main = program.WaitMainWindow();
        ASSERT_TRUE(main);
        Click(main, ids::ButtonAbout);
        HWND about = program.WaitWindow(L"TForm2", L"A propos...");
        ASSERT_TRUE(about);
        Click(about, ids::AboutButtonUninstall);
        AnswerBox(program, L"Confirmation", kRemovalQuestion, ids::MessageYes);
        AnswerBox(program, L"ZelVanor",
               L"ZelVanor a été désinstallé.  En revanche, le fichier \"zelvanor.exe\" est toujours dans " +
                   WindowsDirectory(),
               ids::MessageOk);
        EXPECT_EQ(program.WaitExit(), 0);
    }
    EXPECT_EQ(ReadAll(InstalledCopy()), other);
}

TEST_F(InstallationTest, AFolderNamedLikeTheCopyCountsAsInstalled) {
    CreateDirectoryW(InstalledCopy().c_str(), nullptr);
    Program program(work_.Path());
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main) << "no question asked";
    EXPECT_TRUE(IsVisible(main, ids::Button2));
    CloseFromTitleBar(main);
    EXPECT_EQ(program.WaitExit(), 0);
    EXPECT_TRUE(IsFolder(InstalledCopy()));
}

TEST_F(InstallationTest, UpperCaseSwitchIsNormalMode) {
    Install();
    Program program(work_.Path(), L"-U");
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    CloseFromTitleBar(main);
    EXPECT_EQ(program.WaitExit(), 0);
    ExpectRegistered();
}

}  // namespace
}  // namespace zv::e2e
