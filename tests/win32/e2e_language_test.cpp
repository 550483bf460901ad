// The program in the display language the runner gives Wine (ZV_WINE_LANGUAGE): French for a
// French one, English for any other. The same flows as everywhere, every text read back from the
// real windows and boxes, the boxes answered by their mnemonics.
#include "e2e_support.h"
#include "platform/win32/wide.h"
#include "ui/control_ids.h"

namespace zv::e2e {
namespace {

// Each test takes its expected strings from Shown() and compares them with what the real windows
// and boxes display, so the same code serves both languages. Boxes offering Yes and No are
// answered through MnemonicOf, which ties the key pressed to the caption of that language.
class LanguageTest : public EndToEndWithCom {};

// The letter after "&": the key that presses the button in its box.
int MnemonicOf(const char* caption) {
    const std::string text = caption;
    // The cast keeps a negative char away from toupper, which is undefined for it. "&Yes" gives
    // 'Y'. Without an "&", find returns npos, and npos + 1 wraps to 0, so the first letter is
    // taken; an empty caption or one ending in "&" makes at() throw.
    return std::toupper(static_cast<unsigned char>(text.at(text.find('&') + 1)));
}

// Expects the main window to be up already. The checks are EXPECTs, so one run reports every
// caption that differs. Button2's caption is compared even where the button is hidden.
void ExpectMainWindowSpeaks(HWND main, const Texts& t) {
    EXPECT_EQ(Text(main), Wide(t.MainWindowTitle));
    struct Caption {
        MainControl control;
        const char* text;
    } captions[] = {
        {MainControl::OK, t.Ok},
        {MainControl::Cancel, t.Cancel},
        {MainControl::CheckBoxHeure, t.WithTheHour},
        {MainControl::GroupBox3, t.TextGroup},
        {MainControl::GroupBox2, t.OptionsGroup},
        {MainControl::Label1, t.CreateTheFolderNamed},
        {MainControl::Labelin, t.InTheFolder},
        {MainControl::Button2, t.CompletionButton},
    };
    for (const auto& c : captions) EXPECT_EQ(ControlText(main, IdOf(c.control)), Wide(c.text)) << c.text;
    // What a screen reader says of a captioned control, through Wine's accessibility layer (which
    // takes no annotation: the annotated names are checked natively).
    for (MainControl c : {MainControl::Cancel, MainControl::CheckBoxHeure, MainControl::Button2})
        EXPECT_EQ(AccessibleName(Control(main, IdOf(c))), ControlText(main, IdOf(c)));
}

// The order matters: the first run's Yes registers the verb that the second run is started with.
TEST_F(LanguageTest, TheFirstRunAsksInTheLanguageItsYesInstallsAndTheVerbSpeaksIt) {
    const Texts& t = Shown();
    {
        Program program(work_.Path());
        AnswerBox(program, Wide(t.ConfirmationTitle), Wide(t.UpdateQuestion), MnemonicOf(t.Yes));
        AnswerBox(program, Wide(t.InformationTitle), Wide(t.InstallationDone), ids::MessageOk);
        EXPECT_EQ(program.WaitExit(), 0);
    }
    ExpectRegisteredAt(InstalledCopy());
    ScratchFolder clicked(L"Client");
    {
        // The program starts in the parent folder, so an entry found in the clicked folder shows
        // that the verb's argument was followed, not the current folder.
        Program verb(clicked.Parent(), CommandLine{ExplorerCommandLine(Verbs().front(), clicked.Path())});
        HWND main = verb.WaitMainWindow();
        ASSERT_TRUE(main) << "titled \"" << t.MainWindowTitle << "\"";
        ExpectMainWindowSpeaks(main, t);
        // With the installation complete there is nothing left to offer, so the button must be
        // hidden.
        EXPECT_FALSE(IsVisible(main, IdOf(MainControl::Button2)));
        Click(main, IdOf(MainControl::OK));
        EXPECT_EQ(verb.WaitExit(), 0);
    }
    EXPECT_EQ(Entries(clicked.Path()), std::vector<std::wstring>{Now().monthDay});
}

// Answering No leaves the installation incomplete and lets the program go on to its main window,
// which is what makes the completion button usable at the end.
TEST_F(LanguageTest, ItsNoTheAboutWindowAndTheCompletionSpeakTheLanguage) {
    const Texts& t = Shown();
    Program program(work_.Path());
    AnswerBox(program, Wide(t.ConfirmationTitle), Wide(t.UpdateQuestion), MnemonicOf(t.No));
    AnswerBox(program, Wide(t.InformationTitle), Wide(t.TooBad), ids::MessageOk);
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    ExpectMainWindowSpeaks(main, t);

    Click(main, IdOf(MainControl::ButtonAbout));
    HWND about = program.WaitAboutWindow();
    ASSERT_TRUE(about) << "titled \"" << t.AboutWindowTitle << "\"";
    EXPECT_EQ(ControlText(about, IdOf(AboutControl::Label2)), Wide(t.Version));
    EXPECT_EQ(ControlText(about, IdOf(AboutControl::Memo1)), Wide(t.Description));
    EXPECT_EQ(ControlText(about, IdOf(AboutControl::ButtonUninstall)), Wide(t.Uninstall));
    EXPECT_EQ(ControlText(about, IdOf(AboutControl::Button1)), Wide(t.Ok));
    Click(about, IdOf(AboutControl::Button1));
    // The first click only changes the caption from Ok to Close. Waiting for that keeps the second
    // click, the one that hides the window, from being sent too early.
    EXPECT_TRUE(WaitUntil([&] { return ControlText(about, IdOf(AboutControl::Button1)) == Wide(t.Close); }));
    Click(about, IdOf(AboutControl::Button1));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(about); }));

    Click(main, IdOf(MainControl::Button2));
    AnswerBox(program, Wide(t.InformationTitle), Wide(t.CompletionDone), ids::MessageOk);
    EXPECT_EQ(program.WaitExit(), 0);
    ExpectRegisteredAt(InstalledCopy());
}

TEST_F(LanguageTest, TheFolderFailureTheRemovalAndTheHelpSpeakTheLanguage) {
    const Texts& t = Shown();
    Install();
    // Today's folder already exists, so the OK below cannot create it and the failure box must
    // appear.
    CreateDirectoryW((work_.Path() + L"\\" + Now().monthDay).c_str(), nullptr);
    {
        Program program(work_.Path());
        HWND main = program.WaitMainWindow();
        ASSERT_TRUE(main);
        Click(main, IdOf(MainControl::OK));
        // Both parts of the message are read from the window itself, so the box must name exactly
        // what the user sees there.
        const std::wstring proposal = ControlText(main, IdOf(MainControl::Label2));
        const std::wstring folder = ControlText(main, IdOf(MainControl::Label4));
        AnswerBox(program, Wide(texts::ApplicationTitle),
                  Wide(t.FolderFailureStart) + proposal + L"\r\n\r\n" + Wide(t.FolderFailureIn) + folder + L"\r\n\r\n" +
                      Wide(t.FolderFailureEnd),
                  ids::MessageOk);
        // A failed creation leaves the main window open, so the test has to close it to get an
        // exit code.
        CloseFromTitleBar(main);
        EXPECT_EQ(program.WaitExit(), 0);
    }
    // No comes first because it must leave the installation in place for Yes to remove.
    for (const char* answer : {t.No, t.Yes}) {
        Program removal(work_.Path(), L"-u");
        AnswerBox(removal, Wide(t.ConfirmationTitle), Wide(t.RemovalQuestion), MnemonicOf(answer));
        // This compares pointers, not text, which works because answer is a copy of t.No or t.Yes
        // itself.
        AnswerBox(removal, Wide(texts::ApplicationTitle), Wide(answer == t.No ? t.RemovalCancelled : t.Removed),
                  ids::MessageOk);
        EXPECT_EQ(removal.WaitExit(), 0);
    }
    ExpectNothingOf(Scope::Machine);

    // "/?" into a file: the help, byte for byte.
    const HelpOutput help = HelpIntoAFile(work_.Path());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.text, t.SwitchesHelp);
}

}  // namespace
}  // namespace zv::e2e
