/*
 * Checks the conversions between UTF-8, UTF-16 and raw bytes at their edges: embedded NULs, lone
 * surrogates, malformed input, odd lengths and counts past the end.
 */
#include "platform/utf16.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

TEST(Utf16, RoundTripsTextBeyondCodePage1252) {
    // The embedded NUL travels too: the text is built with its length, not cut at the NUL.
    const std::string texts[] = {"",           "06-05 réunion",       "Ελληνικά", "日本語のフォルダ",
                                 "emoji 😀 ok", std::string("a\0b", 3)};
    for (const std::string& text : texts) EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text) << text.size();
    EXPECT_EQ(Utf8ToUtf16(std::string("a\0b", 3)), (std::u16string{u'a', u'\0', u'b'}));
}

TEST(Utf16, LoneSurrogateSurvivesTheRoundTrip) {
    const std::u16string lone = {u'a', char16_t(0xD800), u'b'};
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(lone)), lone);
}

TEST(Utf16, InvalidUtf8BecomesReplacementCharacters) {
    // The literal is in two pieces because a hex escape takes in every hex digit after it, and "b"
    // is one. The lead byte \xc3 without its second byte becomes one replacement.
    EXPECT_EQ(Utf8ToUtf16("a\xff"
                          "b\xc3"),
              (std::u16string{u'a', char16_t(0xFFFD), u'b', char16_t(0xFFFD)}));
}

TEST(Utf16, BytesAreLittleEndianAndIgnoreAnOddTrailingByte) {
    // The length is given because the high byte of U+00E9 is zero.
    EXPECT_EQ(BytesFromUtf16(u"é"), std::string("\xe9\x00", 2));
    EXPECT_EQ(Utf16FromBytes(std::string("A\0B\0C", 5)), u"AB");
}

TEST(Utf16, CodePointsAreCountedAndDroppedWhole) {
    EXPECT_EQ(CodePointCount("été"), 3u);
    EXPECT_EQ(DropCodePoints("éééééX", 5), "X");
    EXPECT_EQ(DropCodePoints("abc", 5), "");
}

}  // namespace
}  // namespace zv
