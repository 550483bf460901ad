#include "naming/stamps.h"

#include <cstdio>

#include "platform/utf16.h"

namespace zv {
namespace {

std::string TwoDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

std::string FourDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d", value);
    return buffer;
}

}  // namespace

Stamps TakeStamps(const LocalDateTime& now) {
    return Stamps{FourDigits(now.year), TwoDigits(now.month) + "-" + TwoDigits(now.day), TwoDigits(now.hour),
                  TwoDigits(now.minute)};
}

std::string TimeStamp(const Stamps& stamps) { return stamps.hour + "-" + stamps.minute; }

std::string StripYear(std::string_view text, std::string_view yearStamp) {
    if (text.find(yearStamp) == std::string_view::npos) return std::string(text);
    return std::string(DropCodePoints(text, 5));
}

std::string AddYear(std::string_view text, std::string_view yearStamp) {
    if (text.find(yearStamp) != std::string_view::npos) return std::string(text);
    return std::string(yearStamp) + "-" + std::string(text);
}

}  // namespace zv
