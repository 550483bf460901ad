// Every text the user sees, exact to the character (UTF-8; line breaks in their stored order,
// "\n\r" in some messages and "\r\n" in others). The names below are the same in every language;
// every other text is a key of Texts, with one table per language (texts/french.cpp,
// texts/english.cpp) that fills every key, or does not compile. The flows, the naming rules, the
// windows' descriptions and the Win32 layer all take their texts from here.
#pragma once

namespace zv {

namespace texts {
// The program's name, as the task bar, a plain box's title, the explorer's menu, Settings' Apps
// and the windows show it; the author's address, in the about window's mail link.
inline constexpr const char* ApplicationTitle = "ZelVanor";
inline constexpr const char* MenuEntry = "ZelVanor";
inline constexpr const char* AppsEntryName = "ZelVanor";
inline constexpr const char* Publisher = "ZelVanor";
inline constexpr const char* ProductName = "ZelVanor";
inline constexpr const char* AuthorMailAddress = "Contact@ZelVanor.fr";
inline constexpr const char* AboutButton = "?";
}  // namespace texts

struct Texts {
    // Titles.
    const char* MainWindowTitle;
    const char* AboutWindowTitle;

    // The message boxes' titles and buttons; a plain box is titled with the application's title.
    const char* ConfirmationTitle;
    const char* InformationTitle;
    const char* ErrorTitle;
    const char* Yes;
    const char* No;
    const char* Ok;

    // The flows' messages.
    const char* UpdateQuestion;
    const char* TooBad;
    const char* RegistryTrouble;
    const char* InstallationDone;
    const char* CopyFailed;
    const char* CompletionDone;
    const char* RemovalQuestion;
    const char* Removed;
    const char* RemovedCopyStaysIn;  // the copy's folder follows
    const char* RemovalCancelled;
    const char* RemovalImpossible;
    const char* MachinesRemovalIsAnAdministrators;
    // Set by IT's policies.
    const char* PerUserInstallationDisabled;
    const char* YearSetByTheAdministrator;

    // The folder creation's failure, joined around the proposal and the folder.
    const char* FolderFailureStart;
    const char* FolderFailureIn;
    const char* FolderFailureEnd;

    // The main window's captions and hints.
    const char* CompletionButton;
    const char* Cancel;
    const char* WithTheHour;
    const char* TextGroup;
    const char* OptionsGroup;
    const char* CreateTheFolderNamed;
    const char* InTheFolder;
    const char* WithoutTheYearHint;
    const char* WithTheYearHint;
    const char* AboutHint;

    // What a screen reader calls the controls whose caption cannot say it.
    const char* AddTextName;
    const char* DescriptionName;

    // The about window's.
    const char* Version;
    const char* Close;
    const char* Uninstall;
    const char* MailHint;
    const char* MailSubject;  // after the address in the mail link
    const char* Description;

    // "/?" and "/help": the switches for IT, in the console that started the program or in a box.
    const char* SwitchesHelp;

    // Failures the windows report.
    const char* MainWindowFailed;
    const char* AboutWindowFailed;
    const char* NoTimer;
    const char* ModalOfVisible;
};

// The languages the program speaks: French wherever Windows speaks French, English elsewhere.
enum class Language { French, English };

extern const Texts kFrench;
extern const Texts kEnglish;

// The run's language, chosen once by the entry before any text is shown; French until then.
void UseLanguage(Language language);
const Texts& Text();

// A caption or a name in a window's description: a key of Texts, shown in the run's language, or a
// fixed string (a name, a resource's name); none for a control that has no name of its own.
class Wording {
public:
    constexpr Wording(decltype(nullptr)) {}
    constexpr Wording(const char* fixed) : fixed_(fixed) {}
    constexpr Wording(const char* Texts::*key) : key_(key) {}
    constexpr explicit operator bool() const { return key_ || fixed_; }
    const char* Get() const { return key_ ? Text().*key_ : (fixed_ ? fixed_ : ""); }

private:
    const char* fixed_ = nullptr;
    const char* Texts::*key_ = nullptr;
};

}  // namespace zv
