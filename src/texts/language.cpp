#include "texts/language.h"

namespace zv {
namespace {

// Windows' primary language of an identifier is its low ten bits; the country is above them.
constexpr std::uint16_t kPrimaryLanguageMask = 0x3ff;
constexpr std::uint16_t kPrimaryFrench = 0x0c;

const Texts* g_texts = &kFrench;

}  // namespace

Language LanguageForDisplay(std::uint16_t languageId) {
    return (languageId & kPrimaryLanguageMask) == kPrimaryFrench ? Language::French : Language::English;
}

void UseLanguage(Language language) { g_texts = language == Language::French ? &kFrench : &kEnglish; }

const Texts& Text() { return *g_texts; }

}  // namespace zv
