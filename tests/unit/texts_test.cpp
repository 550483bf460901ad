// The two languages: which one a Windows display language gets, and the English table as a
// translation of the French one, key by key.
#include "texts.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "naming/folder_creation.h"
#include "test_machine.h"
#include "texts/language.h"
#include "ui/about/about_window_description.h"
#include "ui/main/main_window_description.h"

namespace zv {
namespace {

TEST(Language, FrenchForEveryFrenchElseEnglish) {
    struct Case {
        std::uint16_t id;
        Language language;
        const char* what;
    } cases[] = {
        {0x040c, Language::French, "fr-FR"},    {0x080c, Language::French, "fr-BE"},
        {0x0c0c, Language::French, "fr-CA"},    {0x100c, Language::French, "fr-CH"},
        {0x140c, Language::French, "fr-LU"},    {0x180c, Language::French, "fr-MC"},
        {0x000c, Language::French, "fr"},       {0x0409, Language::English, "en-US"},
        {0x0809, Language::English, "en-GB"},   {0x0407, Language::English, "de-DE"},
        {0x0c0a, Language::English, "es-ES"},   {0x0410, Language::English, "it-IT"},
        {0x0462, Language::English, "fy-NL"},   // Frisian: its country bits hold the French number
        {0x0484, Language::English, "gsw-FR"},  // Alsatian, of France: the country is not the language
        {0x0000, Language::English, "neutral"},
    };
    for (const auto& c : cases) EXPECT_EQ(LanguageForDisplay(c.id), c.language) << c.what;
}

// Every key of a table, in its order: Texts holds nothing but its texts.
constexpr std::size_t kKeys = sizeof(Texts) / sizeof(const char*);
static_assert(sizeof(Texts) == kKeys * sizeof(const char*));
std::span<const char* const> TextsOf(const Texts& texts) {
    return {reinterpret_cast<const char* const*>(&texts), kKeys};
}

// The line breaks in their order, the mnemonics and the spaces at either end: what a translation
// keeps of the French.
std::string ShapeOf(std::string_view text) {
    std::string shape;
    for (std::size_t i = 0; i < text.size() && text[i] == ' '; ++i) shape += "<space>";
    for (char c : text) {
        if (c == '\r') shape += "\\r";
        if (c == '\n') shape += "\\n";
        if (c == '&') shape += "&";
    }
    for (std::size_t i = text.size(); i > 0 && text[i - 1] == ' '; --i) shape += "<space>";
    return shape;
}

TEST(Texts, EnglishKeepsTheShapeOfEveryFrenchText) {
    const auto french = TextsOf(kFrench);
    const auto english = TextsOf(kEnglish);
    for (std::size_t key = 0; key < kKeys; ++key) {
        SCOPED_TRACE(french[key]);
        ASSERT_TRUE(english[key] && *english[key]);
        EXPECT_EQ(ShapeOf(english[key]), ShapeOf(french[key])) << english[key];
        EXPECT_EQ(std::string_view(english[key]).find_first_of("àâçéèêëîïôùûü"), std::string_view::npos)
            << "a French letter in the English: " << english[key];
    }
    EXPECT_STREQ(kEnglish.Yes, "&Yes");
    EXPECT_STREQ(kEnglish.No, "&No");
}

// The language chosen for a run reaches what the flows and the naming rules show.
struct InEnglish : ::testing::Test, test::TestMachine {
    InEnglish() { UseLanguage(Language::English); }
    ~InEnglish() override { UseLanguage(Language::French); }
};

TEST_F(InEnglish, TheFirstRunAsksAndAnswersInEnglish) {
    dialogs.answers = {Answer::Yes};
    flows.CheckInstallation();
    EXPECT_EQ(dialogs.shown, (std::vector<test::ScriptedDialogs::Shown>{
                                 {MessageKind::Confirmation, "The setup isn't complete.\n\rShall we update it?"},
                                 {MessageKind::Information, kEnglish.InstallationDone}}));
}

TEST_F(InEnglish, TheWindowsNameTheirControlsInEnglish) {
    EXPECT_STREQ(kMainWindow.Of(MainControl::Label1).caption.Get(), "Create the folder named");
    EXPECT_STREQ(kMainWindow.Of(MainControl::Edit2).accessibleName.Get(), "Add text to the folder name");
    EXPECT_STREQ(kMainWindow.Of(MainControl::ButtonAbout).accessibleName.Get(), "About...");
    EXPECT_STREQ(kMainWindow.Of(MainControl::ButtonAbout).caption.Get(), "?");
    EXPECT_STREQ(kAboutWindow.Of(AboutControl::ButtonUninstall).caption.Get(), "Uninstall Zelvanor");
    EXPECT_STREQ(kAboutWindow.Of(AboutControl::Image1).accessibleName.Get(), "ZelVanor");
}

TEST_F(InEnglish, TheFolderFailureJoinsTheEnglishPieces) {
    EXPECT_EQ(FolderCreationFailureMessage("06-05 ", "D:\\"),
              "Can't create the folder 06-05 \r\n\r\nin the folder D:\\\r\n\r\nCheck all that for me...");
}

}  // namespace
}  // namespace zv
