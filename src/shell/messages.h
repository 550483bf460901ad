// Every text the flows show, exact to the character, line breaks in their stored order.
#pragma once

#include <string_view>

namespace zv::messages {

inline constexpr std::string_view UpdateQuestion = "La config n'est pas complète.\n\rOn met à jour ?";
inline constexpr std::string_view TooBad = "Tant pis...";
inline constexpr std::string_view RegistryTrouble =
    "Arrgghh !\n\rJe ne sais pas ce qui se passe mais y a comme un lézard...\n\r";
inline constexpr std::string_view InstallationDone =
    "Installation terminée.\r\nDésormais, vous trouverez ZelVanor dans le menu Clic de droite des dossiers.";
inline constexpr std::string_view CopyFailed =
    "Erreur de copie.\r\n Avez-vous les droits administrateur sur cette machine ?";
inline constexpr std::string_view CompletionDone =
    "Parfait\n\rDésormais, vous trouverez ZelVanor dans le menu Clic de droite des dossiers\n\r";
inline constexpr std::string_view RemovalQuestion =
    "Vous êtes sur le point de désinstaller \"ZelVanor\"\r\nVoulez-vous continuer ?";
inline constexpr std::string_view Removed = "ZelVanor a été désinstallé.";
inline constexpr std::string_view RemovedCopyStaysIn =
    "ZelVanor a été désinstallé.  En revanche, le fichier \"zelvanor.exe\" est toujours dans ";
inline constexpr std::string_view RemovalCancelled = "Désinstallation annulée";
inline constexpr std::string_view RemovalImpossible = "Désinstallation impossible.\r\nVous avez bidouillé quoi, là ?";

}  // namespace zv::messages
