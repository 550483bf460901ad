// The windows' colours with and without a high-contrast theme.
#include "ui/palette.h"

#include <gtest/gtest.h>

#include "ui/about/about_window_description.h"
#include "ui/main/main_window_description.h"

namespace zv {
namespace {

// The system colours of Windows' dark and light high-contrast themes.
const SystemColours kHighContrastBlack{.highContrast = true,
                                       .window = MakeRgb(0, 0, 0),
                                       .windowText = MakeRgb(255, 255, 255),
                                       .buttonFace = MakeRgb(0, 0, 0),
                                       .buttonText = MakeRgb(255, 255, 255),
                                       .hotTrack = MakeRgb(128, 128, 255)};
const SystemColours kHighContrastWhite{.highContrast = true,
                                       .window = MakeRgb(255, 255, 255),
                                       .windowText = MakeRgb(0, 0, 0),
                                       .buttonFace = MakeRgb(255, 255, 255),
                                       .buttonText = MakeRgb(0, 0, 0),
                                       .hotTrack = MakeRgb(0, 0, 159)};
// A dark theme's colours while high contrast is off: the designed colours stay.
const SystemColours kDarkWithoutHighContrast{.highContrast = false,
                                             .window = MakeRgb(0, 0, 0),
                                             .windowText = MakeRgb(255, 255, 255),
                                             .buttonFace = MakeRgb(0, 0, 0),
                                             .buttonText = MakeRgb(255, 255, 255),
                                             .hotTrack = MakeRgb(128, 128, 255)};

// Tells only whether a colour is among the theme's five, not which one it is: under the black
// theme window and buttonFace are both (0, 0, 0). A role that must give one particular colour is
// compared directly in the tests.
bool IsSystemColour(Rgb colour, const SystemColours& s) {
    return colour == s.window || colour == s.windowText || colour == s.buttonFace || colour == s.buttonText ||
           colour == s.hotTrack;
}

// Every control the form paints, as the form paints it.
template <typename Description>
void ExpectReadableInSystemColours(const Description& window, const SystemColours& system) {
    const Palette palette(system);
    EXPECT_EQ(palette.Background(window.background), system.window);
    for (const auto& c : window.controls) {
        // A memo is painted in the system's window pair whatever its own colour role says; the
        // other kinds put their role on the form's background.
        const TextColours colours =
            c.kind == ControlKind::Memo ? palette.OnSystemWindow() : palette.OnWindow(c.colour, window.background);
        SCOPED_TRACE(c.caption.Get());
        // Needed beside the next check, which would accept system.window itself as a text colour
        // and so let an invisible text through.
        EXPECT_NE(colours.text, colours.background) << "a text in its background's colour";
        EXPECT_TRUE(IsSystemColour(colours.text, system));
        EXPECT_EQ(colours.background, system.window);
    }
    // No control in the loop asks for the button-face pair, so it is checked once by itself.
    EXPECT_NE(palette.OnButtonFace().text, palette.OnButtonFace().background);
    EXPECT_TRUE(IsSystemColour(palette.OnButtonFace().text, system));
}

TEST(Palette, UnderAHighContrastThemeEveryTextIsInTheThemesReadablePairs) {
    for (const SystemColours& theme : {kHighContrastBlack, kHighContrastWhite}) {
        ExpectReadableInSystemColours(kMainWindow, theme);
        ExpectReadableInSystemColours(kAboutWindow, theme);
        const Palette palette(theme);
        // The helper is content with any system colour; here the link must be exactly hotTrack,
        // (128, 128, 255) in the black theme and (0, 0, 159) in the white one.
        EXPECT_EQ(palette.OnWindow(ColourRole::MailLink, ColourRole::Black).text, theme.hotTrack) << "the link";
        EXPECT_EQ(palette.OnButtonFace().text, theme.buttonText);
    }
}

// With hotTrack set to the window's (0, 0, 0), a link in its own colour would be black on black,
// so the palette must fall back to windowText, (255, 255, 255).
TEST(Palette, AThemeWhoseLinkColourIsItsBackgroundShowsTheLinkAsText) {
    SystemColours theme = kHighContrastBlack;
    theme.hotTrack = theme.window;
    EXPECT_EQ(Palette(theme).OnWindow(ColourRole::MailLink, ColourRole::Black).text, theme.windowText);
}

TEST(Palette, WithoutHighContrastTheDesignedColoursStay) {
    const SystemColours normal{};
    // The second set has a dark theme's values with the flag off, which shows that highContrast
    // decides and not how dark the colours are.
    for (const SystemColours& system : {normal, kDarkWithoutHighContrast}) {
        const Palette palette(system);
        EXPECT_EQ(palette.Background(ColourRole::White), MakeRgb(255, 255, 255));
        EXPECT_EQ(palette.Background(ColourRole::Black), MakeRgb(0, 0, 0));
        // WindowText is the one role here whose expected colour comes from the system; the others
        // are fixed and the same for both sets.
        struct Case {
            ColourRole role;
            Rgb text;
        } cases[] = {
            {ColourRole::Navy, MakeRgb(0, 0, 128)},      {ColourRole::Blue, MakeRgb(0, 0, 255)},
            {ColourRole::Yellow, MakeRgb(255, 255, 0)},  {ColourRole::MailLink, MakeRgb(255, 255, 255)},
            {ColourRole::WindowText, system.windowText}, {ColourRole::Red, MakeRgb(255, 0, 0)},
        };
        for (const auto& c : cases) {
            EXPECT_EQ(palette.OnWindow(c.role, ColourRole::White).text, c.text) << static_cast<int>(c.role);
            EXPECT_EQ(palette.OnWindow(c.role, ColourRole::White).background, MakeRgb(255, 255, 255));
        }
        EXPECT_EQ(palette.OnSystemWindow().text, system.windowText);
        EXPECT_EQ(palette.OnSystemWindow().background, system.window);
        // Without high contrast the text on a button face is windowText; under a high-contrast
        // theme the first test expects buttonText.
        EXPECT_EQ(palette.OnButtonFace().text, system.windowText);
    }
}

}  // namespace
}  // namespace zv
