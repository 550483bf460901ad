// Which of the program's languages speaks to a user of Windows' display language.
#pragma once

#include <cstdint>

#include "texts.h"

namespace zv {

// A language identifier as Windows gives it (GetUserDefaultUILanguage): French for every French
// of any country, English for every other language.
Language LanguageForDisplay(std::uint16_t languageId);

}  // namespace zv
