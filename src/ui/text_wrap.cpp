/*
 * Breaks a text into lines that fit a width, using the caller's function to measure. The text is
 * split into paragraphs at its own breaks, each paragraph is wrapped separately, and the groups
 * are joined only after any shortening, because the cut needs to know which paragraph is longest.
 */
#include "ui/text_wrap.h"

#include <algorithm>

namespace zv {
namespace {

bool IsBreak(char16_t c) { return c == u'\r' || c == u'\n'; }
bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

std::vector<std::u16string> Paragraphs(const std::u16string& text) {
    std::vector<std::u16string> paragraphs(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsBreak(text[i])) {
            paragraphs.back() += text[i];
            continue;
        }
        // A different second break character belongs to the same break, so "\r\n" counts once and
        // "\n\n" twice.
        if (i + 1 < text.size() && IsBreak(text[i + 1]) && text[i + 1] != text[i]) ++i;
        // A break at the very end opens no further paragraph: "a\n" gives one.
        if (i + 1 < text.size()) paragraphs.emplace_back();
    }
    return paragraphs;
}

std::u16string WithoutTrailingBlanks(std::u16string line) {
    while (!line.empty() && line.back() == u' ') line.pop_back();
    return line;
}

// How many characters from the start fit, at least one character (a whole surrogate pair).
std::size_t CharactersThatFit(const std::u16string& rest, int maxWidth, const TextWidth& width) {
    auto fits = [&](std::size_t n) { return width(rest.substr(0, n)) <= maxWidth; };
    // good is a length that fits, bad one that does not. With 10 characters of which 6 fit,
    // doubling stops at 4 and 8, and halving tries 6, then 7, and settles on 6.
    std::size_t good = 0, bad = 1;
    while (bad <= rest.size() && fits(bad)) {  // doubling keeps each measure near one line's length
        good = bad;
        bad *= 2;
    }
    bad = std::min(bad, rest.size() + 1);
    while (bad - good > 1) {
        const std::size_t middle = (good + bad) / 2;
        (fits(middle) ? good : bad) = middle;
    }
    if (good == 0) good = 1;
    // Steps back before a split pair, or takes both halves when the pair comes first.
    if (good < rest.size() && IsHighSurrogate(rest[good - 1])) good = good > 1 ? good - 1 : 2;
    return std::min(good, rest.size());
}

// The loop body runs at least once, so an empty paragraph still yields one empty line.
std::vector<std::u16string> WrapParagraph(const std::u16string& paragraph, int maxWidth, const TextWidth& width) {
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    do {
        const std::u16string rest = paragraph.substr(start);
        const std::size_t fit = CharactersThatFit(rest, maxWidth, width);
        std::size_t next = fit;
        if (fit < rest.size()) {
            // The last blank within what fits, or right after it.
            const std::size_t blank = rest.rfind(u' ', fit);
            // A blank at position 0 is passed over, as breaking there would produce an empty line.
            if (blank != std::u16string::npos && blank > 0) next = blank;
        }
        lines.push_back(WithoutTrailingBlanks(rest.substr(0, next)));
        while (next < rest.size() && rest[next] == u' ') ++next;
        start += next;
    } while (start < paragraph.size());
    return lines;
}

}  // namespace

std::vector<std::u16string> WrapText(const std::u16string& text, int maxWidth, int maxLines, const TextWidth& width) {
    std::vector<std::vector<std::u16string>> wrapped;
    std::size_t total = 0;
    for (const std::u16string& paragraph : Paragraphs(text)) {
        wrapped.push_back(WrapParagraph(paragraph, maxWidth, width));
        total += wrapped.back().size();
    }
    const std::size_t room = static_cast<std::size_t>(std::max(maxLines, 1));
    if (total > room) {
        auto& longest = *std::max_element(wrapped.begin(), wrapped.end(),
                                          [](const auto& a, const auto& b) { return a.size() < b.size(); });
        // Paragraphs of 2 and 6 lines with room for 5 drop 3 from the longer; its first line
        // always stays.
        const std::size_t excess = std::min(total - room, longest.size() - 1);
        longest.resize(longest.size() - excess);
        std::u16string& last = longest.back();
        while (!last.empty() && width(last + u"…") > maxWidth) last.pop_back();
        // Trimming by single units can leave half a pair at the end.
        if (!last.empty() && IsHighSurrogate(last.back())) last.pop_back();
        last += u"…";
    }
    std::vector<std::u16string> lines;
    for (auto& paragraph : wrapped)
        for (auto& line : paragraph) lines.push_back(std::move(line));
    return lines;
}

}  // namespace zv
