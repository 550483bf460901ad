// The date and time stamps, taken once at start from one clock reading.
#pragma once

#include <string>
#include <string_view>

#include "platform/ports.h"

namespace zv {

struct Stamps {
    std::string year;      // 2024
    std::string monthDay;  // 06-05
    std::string hour;      // 09
    std::string minute;    // 07
};

Stamps TakeStamps(const LocalDateTime& now);

std::string TimeStamp(const Stamps& stamps);  // 09-07

// Both look only at whether the year occurs in the text, never where.
std::string StripYear(std::string_view text, std::string_view yearStamp);
std::string AddYear(std::string_view text, std::string_view yearStamp);

}  // namespace zv
