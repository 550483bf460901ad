// The flows' messages, from the program's table of texts.
#pragma once

#include <string_view>

#include "texts.h"

namespace zv::messages {

// Gives the flows one namespace to take their messages from, each under the name it has in
// texts.h. These are views, with no characters of their own: a wording is changed in the table,
// and a text renamed or removed there stops the build here.
inline constexpr std::string_view UpdateQuestion = texts::UpdateQuestion;
inline constexpr std::string_view TooBad = texts::TooBad;
inline constexpr std::string_view RegistryTrouble = texts::RegistryTrouble;
inline constexpr std::string_view InstallationDone = texts::InstallationDone;
inline constexpr std::string_view CopyFailed = texts::CopyFailed;
inline constexpr std::string_view CompletionDone = texts::CompletionDone;
inline constexpr std::string_view RemovalQuestion = texts::RemovalQuestion;
inline constexpr std::string_view Removed = texts::Removed;
inline constexpr std::string_view RemovedCopyStaysIn = texts::RemovedCopyStaysIn;
inline constexpr std::string_view RemovalCancelled = texts::RemovalCancelled;
inline constexpr std::string_view RemovalImpossible = texts::RemovalImpossible;

}  // namespace zv::messages
