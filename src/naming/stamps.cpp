/*
 * Turns one clock reading into fixed-width text, and puts the year before a text or takes it off
 * again.
 */
#include "naming/stamps.h"

#include "platform/utf16.h"

namespace zv {
namespace {

// Fixed-width decimal with leading zeros (the clock never gives negative fields).
std::string Digits(int value, int width) {
    std::string text(width, '0');
    // Fills from the right: 7 in width 2 gives "07", and digits beyond the width are lost at the
    // left.
    for (int i = width - 1; i >= 0 && value > 0; --i, value /= 10) text[i] = static_cast<char>('0' + value % 10);
    return text;
}

std::string TwoDigits(int value) { return Digits(value, 2); }
std::string FourDigits(int value) { return Digits(value, 4); }

}  // namespace

Stamps TakeStamps(const LocalDateTime& now) {
    return Stamps{FourDigits(now.year), TwoDigits(now.month) + "-" + TwoDigits(now.day), TwoDigits(now.hour),
                  TwoDigits(now.minute)};
}

std::string TimeStamp(const Stamps& stamps) { return stamps.hour + "-" + stamps.minute; }

std::string StripYear(std::string_view text, std::string_view yearStamp) {
    if (text.find(yearStamp) == std::string_view::npos) return std::string(text);
    // Five is the four-digit year and its hyphen, as AddYear writes them. A bare "06-05" never
    // holds a four-digit year and comes back unchanged above.
    return std::string(DropCodePoints(text, 5));
}

std::string AddYear(std::string_view text, std::string_view yearStamp) {
    // A text that already has the year is left alone, so a second call adds nothing.
    if (text.find(yearStamp) != std::string_view::npos) return std::string(text);
    return std::string(yearStamp) + "-" + std::string(text);
}

}  // namespace zv
