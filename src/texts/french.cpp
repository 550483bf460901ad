// The texts in French, as they have always been.
#include "texts.h"
#include "version.h"

// Every key filled: a key left out is an error, not an empty text.
#pragma GCC diagnostic error "-Wmissing-field-initializers"

namespace zv {

// This table is also the starting value of g_texts in language.cpp, so Text() has valid strings
// even before UseLanguage is called. It holds nothing but pointers to literals, which live as long
// as the program, so callers may keep a pointer taken from it. Window descriptions store the key
// rather than the string: &Texts::Close gives "Fermer" here and "Close" in kEnglish, looked up at
// each Wording::Get(). Accented letters take two bytes each in UTF-8, so a byte count exceeds the
// number of characters: "Créez" is five letters and six bytes. The mnemonics differ from the
// English ones: O for "&Oui", N for "&Non".
const Texts kFrench{
    .MainWindowTitle = "ZelVanor  -  La date du jour ! ",
    .AboutWindowTitle = "A propos...",

    .ConfirmationTitle = "Confirmation",
    .InformationTitle = "Information",
    .ErrorTitle = "Erreur",
    .Yes = "&Oui",
    .No = "&Non",
    .Ok = "OK",

    .UpdateQuestion = "La config n'est pas complète.\n\rOn met à jour ?",
    .TooBad = "Tant pis...",
    .RegistryTrouble = "Arrgghh !\n\rJe ne sais pas ce qui se passe mais y a comme un lézard...\n\r",
    .InstallationDone =
        "Installation terminée.\r\nDésormais, vous trouverez ZelVanor dans le menu Clic de droite des dossiers.",
    .CopyFailed = "Erreur de copie.\r\n Avez-vous les droits administrateur sur cette machine ?",
    .CompletionDone = "Parfait\n\rDésormais, vous trouverez ZelVanor dans le menu Clic de droite des dossiers\n\r",
    .RemovalQuestion = "Vous êtes sur le point de désinstaller \"ZelVanor\"\r\nVoulez-vous continuer ?",
    .Removed = "ZelVanor a été désinstallé.",
    .RemovedCopyStaysIn = "ZelVanor a été désinstallé.  En revanche, le fichier \"zelvanor.exe\" est toujours dans ",
    .RemovalCancelled = "Désinstallation annulée",
    .RemovalImpossible = "Désinstallation impossible.\r\nVous avez bidouillé quoi, là ?",
    .MachinesRemovalIsAnAdministrators =
        "ZelVanor est installé pour tous les utilisateurs de ce PC.\r\nSeul un administrateur peut le désinstaller.",
    .PerUserInstallationDisabled =
        "Votre administrateur ne permet pas d'installer ZelVanor pour vous seul.\r\n"
        "Vous pouvez créer votre dossier cette fois-ci ; pour l'avoir dans le menu Clic de droite, "
        "demandez-lui de l'installer pour tout le PC.",
    .YearSetByTheAdministrator = "Choix fixé par votre administrateur",

    .FolderFailureStart = "Impossible de créer le dossier ",
    .FolderFailureIn = "dans le dossier ",
    .FolderFailureEnd = "Vérifiez-moi tout ça...",

    .CompletionButton = "Cliquez ici pour terminer l'installation. ",
    .Cancel = "Annuler",
    .WithTheHour = "Avec l'heure ?",
    .TextGroup = " Ajouter du texte au nom de dossier ",
    .OptionsGroup = " Options ",
    .CreateTheFolderNamed = "Créer le dossier nommé",
    .InTheFolder = "Dans le dossier :",
    .WithoutTheYearHint = "Sans l'année",
    .WithTheYearHint = "Avec l'année",
    .AboutHint = "A propos...",

    .AddTextName = "Ajouter du texte au nom de dossier",
    .DescriptionName = "Description",

    .Version = "Version " ZV_VERSION_TEXT,
    .Close = "Fermer",
    .Uninstall = "Désinstaller Zelvanor",
    .MailHint = "Click'n'Mail !",
    .MailSubject = "?subject=A propos de Zelvanor...",
    .Description =
        "Créez un dossier portant le nom \r\n"
        "de la date du jour (v. options)\r\n"
        "grâce à un clic de droite sur un nom \r\n"
        "de dossier, dans l'explorateur \r\n"
        "Windows.\r\n"
        "\r\n"
        "ZelVanor est un gratuiciel (freeware).",

    .SwitchesHelp = "ZelVanor " ZV_VERSION_TEXT
                    "\r\n"
                    "\r\n"
                    "zelvanor.exe /install\r\n"
                    "    installe pour tous les utilisateurs (session administrateur élevée, ou SYSTEM)\r\n"
                    "zelvanor.exe /install /user\r\n"
                    "    installe pour l'utilisateur seul, sans administrateur\r\n"
                    "zelvanor.exe /uninstall [/user]\r\n"
                    "    désinstalle sans rien demander, la copie du programme comprise\r\n"
                    "... /log FICHIER\r\n"
                    "    après l'un d'eux : ajoute chaque étape à FICHIER (UTF-8)\r\n"
                    "zelvanor.exe -u\r\n"
                    "    désinstalle après confirmation\r\n"
                    "\r\n"
                    "Codes de sortie :\r\n"
                    "    0     fait, ou rien à faire\r\n"
                    "    87    commutateur inconnu ou incomplet ; rien n'est fait\r\n"
                    "    740   l'installation de la machine demande une session élevée ; rien n'est fait\r\n"
                    "    1603  échec de l'installation ou de la désinstallation\r\n"
                    "    1625  une stratégie interdit l'installation pour l'utilisateur seul ; rien n'est fait\r\n"
                    "    1638  une version plus récente est installée ; rien n'est fait\r\n",

    .MainWindowFailed = "Impossible de créer la fenêtre principale.",
    .AboutWindowFailed = "Impossible de créer la fenêtre \"A propos...\".",
    .NoTimer = "Pas assez de timers disponibles.",
    .ModalOfVisible = "Impossible de rendre modale une fenêtre visible.",
};

}  // namespace zv
