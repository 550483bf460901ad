// The texts in English, line for line as the French ones, in the same spirit.
#include "texts.h"
#include "version.h"

// Every key filled: a key left out is an error, not an empty text.
#pragma GCC diagnostic error "-Wmissing-field-initializers"

namespace zv {

// The entries follow the order of the fields in Texts, as C++ requires of designated initializers,
// so a new key goes at the same place in the struct and in both tables. Some texts are fragments
// whose edges matter: RemovedCopyStaysIn and the first two FolderFailure pieces end in a space
// because a folder or a name is joined after them, and MailSubject starts with "?" because
// MailLinkTarget appends it straight to the address. The "&" in "&Yes" marks the keyboard
// mnemonic, here Y. ZV_VERSION_TEXT must expand to a string literal, since it is pasted to its
// neighbours at compile time.
const Texts kEnglish{
    .MainWindowTitle = "ZelVanor  -  Today's date! ",
    .AboutWindowTitle = "About...",

    .ConfirmationTitle = "Confirmation",
    .InformationTitle = "Information",
    .ErrorTitle = "Error",
    .Yes = "&Yes",
    .No = "&No",
    .Ok = "OK",

    .UpdateQuestion = "The setup isn't complete.\n\rShall we update it?",
    .TooBad = "Too bad...",
    .RegistryTrouble = "Arrgghh!\n\rI don't know what's going on, but something's fishy...\n\r",
    .InstallationDone =
        "Installation complete.\r\nFrom now on, you'll find ZelVanor in the right-click menu of folders.",
    .CopyFailed = "Copy error.\r\n Do you have administrator rights on this machine?",
    .CompletionDone = "Perfect\n\rFrom now on, you'll find ZelVanor in the right-click menu of folders\n\r",
    .RemovalQuestion = "You are about to uninstall \"ZelVanor\"\r\nDo you want to continue?",
    .Removed = "ZelVanor has been uninstalled.",
    .RemovedCopyStaysIn = "ZelVanor has been uninstalled.  However, the file \"zelvanor.exe\" is still in ",
    .RemovalCancelled = "Uninstall cancelled",
    .RemovalImpossible = "Can't uninstall.\r\nWhat have you been tinkering with?",
    .MachinesRemovalIsAnAdministrators =
        "ZelVanor is installed for every user of this PC.\r\nOnly an administrator can uninstall it.",
    .PerUserInstallationDisabled =
        "Your administrator does not allow installing ZelVanor for you alone.\r\n"
        "You can create your folder this time; to have it in the right-click menu, "
        "ask them to install it for the whole PC.",
    .YearSetByTheAdministrator = "Choice set by your administrator",

    .FolderFailureStart = "Can't create the folder ",
    .FolderFailureIn = "in the folder ",
    .FolderFailureEnd = "Check all that for me...",

    .CompletionButton = "Click here to finish the installation. ",
    .Cancel = "Cancel",
    .WithTheHour = "With the hour?",
    .TextGroup = " Add text to the folder name ",
    .OptionsGroup = " Options ",
    .CreateTheFolderNamed = "Create the folder named",
    .InTheFolder = "In the folder:",
    .WithoutTheYearHint = "Without the year",
    .WithTheYearHint = "With the year",
    .AboutHint = "About...",

    .AddTextName = "Add text to the folder name",
    .DescriptionName = "Description",

    .Version = "Version " ZV_VERSION_TEXT,
    .Close = "Close",
    .Uninstall = "Uninstall Zelvanor",
    .MailHint = "Click'n'Mail!",
    .MailSubject = "?subject=About Zelvanor...",
    .Description =
        "Create a folder named after \r\n"
        "today's date (see options)\r\n"
        "with a right-click on a folder \r\n"
        "name, in the Windows \r\n"
        "explorer.\r\n"
        "\r\n"
        "ZelVanor is freeware (free of charge).",

    .SwitchesHelp = "ZelVanor " ZV_VERSION_TEXT
                    "\r\n"
                    "\r\n"
                    "zelvanor.exe /install\r\n"
                    "    installs for every user (elevated administrator session, or SYSTEM)\r\n"
                    "zelvanor.exe /install /user\r\n"
                    "    installs for the user alone, without an administrator\r\n"
                    "zelvanor.exe /uninstall [/user]\r\n"
                    "    uninstalls without asking anything, the program's copy included\r\n"
                    "... /log FILE\r\n"
                    "    after one of them: adds each step to FILE (UTF-8)\r\n"
                    "zelvanor.exe -u\r\n"
                    "    uninstalls after confirmation\r\n"
                    "\r\n"
                    "Exit codes:\r\n"
                    "    0     done, or nothing to do\r\n"
                    "    87    unknown or incomplete switch; nothing is done\r\n"
                    "    740   the machine's installation needs an elevated session; nothing is done\r\n"
                    "    1603  the installation or the removal failed\r\n"
                    "    1625  a policy forbids the installation for the user alone; nothing is done\r\n"
                    "    1638  a newer version is installed; nothing is done\r\n",

    .MainWindowFailed = "Can't create the main window.",
    .AboutWindowFailed = "Can't create the \"About...\" window.",
    .NoTimer = "Not enough timers available.",
    .ModalOfVisible = "Can't make a visible window modal.",
};

}  // namespace zv
