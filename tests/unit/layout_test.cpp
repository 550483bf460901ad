// The rules that keep the windows on their screen: the widened main window and the message box's
// lines.
#include <gtest/gtest.h>

#include "ui/main/layout.h"
#include "ui/scale.h"
#include "ui/text_wrap.h"

namespace zv {
namespace {

TEST(Scale, DesignUnitsToPixelsWithOneRoundingRule) {
    struct Case {
        int design, dpi, pixels;
    } cases[] = {
        {396, 96, 396},  {262, 144, 393},   {141, 144, 212},  // 211.5: halves away from zero
        {204, 120, 255}, {-377, 144, -566}, {1, 144, 2},      // the animation's step
        {13, 192, 26},   {0, 144, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Scaled(c.design, c.dpi), c.pixels) << c.design << " at " << c.dpi;
    EXPECT_EQ(Unscaled(151, 144), 101);
    EXPECT_EQ(Unscaled(594, 144), 396);
    EXPECT_EQ(Unscaled(Scaled(402, 120), 120), 402);
}

// A 1,274-pixel work area less its frame at 300 %: 424.67 design units, rounded to 425 they would
// make 1,275 pixels, one past the edge.
TEST(Scale, ALimitInPixelsIsNeverPassedByTheRounding) {
    EXPECT_EQ(Unscaled(1274, 288), 425);
    EXPECT_EQ(UnscaledWithin(1274, 288), 424);
    for (int dpi : {96, 120, 144, 168, 192, 288})
        for (int pixels = 0; pixels < 2000; ++pixels) {
            const int design = UnscaledWithin(pixels, dpi);
            ASSERT_LE(Scaled(design, dpi), pixels) << pixels << " at " << dpi;
            ASSERT_GT(Scaled(design + 1, dpi), pixels) << pixels << " at " << dpi;
        }
}

TEST(LeftOnScreen, KeepsTheLeftEdgeUntilTheWindowWouldLeaveTheWorkArea) {
    struct Case {
        int left, width, expected;
    } cases[] = {
        {300, 402, 300},  // fits
        {300, 724, 300},  // right edge on the work area's
        {300, 725, 299},  // one past: one to the left
        {300, 1024, 0},   // as wide as the work area
        {300, 2304, 0},   // wider: never past the left edge
        {-50, 402, -50},  // a window the user moved partly off stays where it is
    };
    for (const auto& c : cases) EXPECT_EQ(layout::LeftOnScreen(c.left, c.width, 0, 1024), c.expected) << c.width;
    EXPECT_EQ(layout::LeftOnScreen(1500, 600, 1024, 2048), 1448) << "a second monitor's work area";
}

// Every character is 10 wide, the ellipsis too.
int Tens(const std::u16string& text) { return static_cast<int>(text.size()) * 10; }

TEST(WrapText, TheTextsOwnBreaksThenBlanksThenCharacters) {
    struct Case {
        const char* what;
        std::u16string text;
        int maxWidth;
        std::vector<std::u16string> lines;
    } cases[] = {
        {"fits", u"abc def", 100, {u"abc def"}},
        {"each break kind once", u"a\r\nb\n\rc\rd\ne", 100, {u"a", u"b", u"c", u"d", u"e"}},
        {"two breaks make an empty line", u"a\r\n\r\nb", 100, {u"a", u"", u"b"}},
        {"a break at the end adds no line", u"a\n\r", 100, {u"a"}},
        {"at the last blank that fits", u"aaa bbb ccc", 70, {u"aaa bbb", u"ccc"}},
        {"the blanks at a break go", u"aaa  bbb", 40, {u"aaa", u"bbb"}},
        {"a path stays whole when it fits", u"toujours dans C:\\windows", 160, {u"toujours dans", u"C:\\windows"}},
        {"a long word is cut between characters", u"abcdefghij", 40, {u"abcd", u"efgh", u"ij"}},
        {"never inside a surrogate pair", u"ab\U0001F600cd", 30, {u"ab", u"\U0001F600c", u"d"}},
        {"a pair alone is one character", u"\U0001F600\U0001F600", 10, {u"\U0001F600", u"\U0001F600"}},
    };
    for (const auto& c : cases) EXPECT_EQ(WrapText(c.text, c.maxWidth, 100, Tens), c.lines) << c.what;
}

TEST(WrapText, TooManyLinesCutTheLongestParagraphShort) {
    const std::u16string text = u"Impossible " + std::u16string(300, u'x') + u"\r\n\r\nVérifiez";
    const auto lines = WrapText(text, 100, 6, Tens);
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"Impossible", u"xxxxxxxxxx", u"xxxxxxxxxx", u"xxxxxxxxx…", u"",
                                                  u"Vérifiez"}));
    for (const auto& line : lines) EXPECT_LE(Tens(line), 100);
}

TEST(WrapText, ALongWordInAWideTextMeasuresEachLineNearItsLength) {
    long measured = 0;
    const TextWidth counting = [&](const std::u16string& t) {
        measured += static_cast<long>(t.size());
        return Tens(t);
    };
    const auto lines = WrapText(std::u16string(30000, u'x'), 1000, 10000, counting);
    EXPECT_EQ(lines.size(), 300u);
    EXPECT_LT(measured, 30000L * 40) << "not quadratic in the word's length";
}

}  // namespace
}  // namespace zv
