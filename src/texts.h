// Every text the user sees, in one place and exact to the character (UTF-8; line breaks in their
// stored order, "\n\r" in some messages and "\r\n" in others). The flows, the naming rules, the
// windows' descriptions and the Win32 layer all take their texts from here.
#pragma once

#include "version.h"

namespace zv::texts {

// Titles.
inline constexpr const char* ApplicationTitle = "ZelVanor";
inline constexpr const char* MainWindowTitle = "ZelVanor  -  La date du jour ! ";
inline constexpr const char* AboutWindowTitle = "A propos...";

// The explorer's menu entry, and the entry in Settings, Apps.
inline constexpr const char* MenuEntry = "ZelVanor";
inline constexpr const char* AppsEntryName = "ZelVanor";
inline constexpr const char* Publisher = "ZelVanor";

// The message boxes' titles and buttons; a plain box is titled with the application's title.
inline constexpr const char* ConfirmationTitle = "Confirmation";
inline constexpr const char* InformationTitle = "Information";
inline constexpr const char* ErrorTitle = "Erreur";
inline constexpr const char* Yes = "&Oui";
inline constexpr const char* No = "&Non";
inline constexpr const char* Ok = "OK";

// The flows' messages.
inline constexpr const char* UpdateQuestion = "La config n'est pas complète.\n\rOn met à jour ?";
inline constexpr const char* TooBad = "Tant pis...";
inline constexpr const char* RegistryTrouble =
    "Arrgghh !\n\rJe ne sais pas ce qui se passe mais y a comme un lézard...\n\r";
inline constexpr const char* InstallationDone =
    "Installation terminée.\r\nDésormais, vous trouverez ZelVanor dans le menu Clic de droite des dossiers.";
inline constexpr const char* CopyFailed =
    "Erreur de copie.\r\n Avez-vous les droits administrateur sur cette machine ?";
inline constexpr const char* CompletionDone =
    "Parfait\n\rDésormais, vous trouverez ZelVanor dans le menu Clic de droite des dossiers\n\r";
inline constexpr const char* RemovalQuestion =
    "Vous êtes sur le point de désinstaller \"ZelVanor\"\r\nVoulez-vous continuer ?";
inline constexpr const char* Removed = "ZelVanor a été désinstallé.";
inline constexpr const char* RemovedCopyStaysIn =
    "ZelVanor a été désinstallé.  En revanche, le fichier \"zelvanor.exe\" est toujours dans ";
inline constexpr const char* RemovalCancelled = "Désinstallation annulée";
inline constexpr const char* RemovalImpossible = "Désinstallation impossible.\r\nVous avez bidouillé quoi, là ?";
inline constexpr const char* MachinesRemovalIsAnAdministrators =
    "ZelVanor est installé pour tous les utilisateurs de ce PC.\r\nSeul un administrateur peut le désinstaller.";
// Set by IT's policies.
inline constexpr const char* PerUserInstallationDisabled =
    "Votre administrateur ne permet pas d'installer ZelVanor pour vous seul.\r\n"
    "Vous pouvez créer votre dossier cette fois-ci ; pour l'avoir dans le menu Clic de droite, "
    "demandez-lui de l'installer pour tout le PC.";
inline constexpr const char* YearSetByTheAdministrator = "Choix fixé par votre administrateur";

// The folder creation's failure, joined around the proposal and the folder.
inline constexpr const char* FolderFailureStart = "Impossible de créer le dossier ";
inline constexpr const char* FolderFailureIn = "dans le dossier ";
inline constexpr const char* FolderFailureEnd = "Vérifiez-moi tout ça...";

// The main window's captions and hints.
inline constexpr const char* CompletionButton = "Cliquez ici pour terminer l'installation. ";
inline constexpr const char* Cancel = "Annuler";
inline constexpr const char* AboutButton = "?";
inline constexpr const char* WithTheHour = "Avec l'heure ?";
inline constexpr const char* TextGroup = " Ajouter du texte au nom de dossier ";
inline constexpr const char* OptionsGroup = " Options ";
inline constexpr const char* ProductName = "ZelVanor";
inline constexpr const char* CreateTheFolderNamed = "Créer le dossier nommé";
inline constexpr const char* InTheFolder = "Dans le dossier :";
inline constexpr const char* WithoutTheYearHint = "Sans l'année";
inline constexpr const char* WithTheYearHint = "Avec l'année";
inline constexpr const char* AboutHint = "A propos...";

// What a screen reader calls the controls whose caption cannot say it.
inline constexpr const char* AddTextName = "Ajouter du texte au nom de dossier";
inline constexpr const char* DescriptionName = "Description";

// The about window's.
inline constexpr const char* Version = "Version " ZV_VERSION_TEXT;
inline constexpr const char* Close = "Fermer";
inline constexpr const char* Uninstall = "Désinstaller Zelvanor";
inline constexpr const char* MailHint = "Click'n'Mail !";
inline constexpr const char* MailSubject = "?subject=A propos de Zelvanor...";
inline constexpr const char* Description =
    "Créez un dossier portant le nom \r\n"
    "de la date du jour (v. options)\r\n"
    "grâce à un clic de droite sur un nom \r\n"
    "de dossier, dans l'explorateur \r\n"
    "Windows.\r\n"
    "\r\n"
    "ZelVanor est un gratuiciel (freeware).";

// The author's address, in the about window's mail link.
inline constexpr const char* AuthorMailAddress = "Contact@ZelVanor.fr";

// "/?" and "/help": the switches for IT, in the console that started the program or in a box.
inline constexpr const char* SwitchesHelp =
    "ZelVanor " ZV_VERSION_TEXT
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
    "    1638  une version plus récente est installée ; rien n'est fait\r\n";

// Failures the windows report.
inline constexpr const char* MainWindowFailed = "Impossible de créer la fenêtre principale.";
inline constexpr const char* AboutWindowFailed = "Impossible de créer la fenêtre \"A propos...\".";
inline constexpr const char* NoTimer = "Pas assez de timers disponibles.";
inline constexpr const char* ModalOfVisible = "Impossible de rendre modale une fenêtre visible.";

}  // namespace zv::texts
