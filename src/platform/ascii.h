// ASCII text as the program needs it: compared as Windows compares switches and paths here (ASCII
// letters without regard to case, every other byte as it is), and numbers written in decimal.
#pragma once

#include <string>
#include <string_view>

namespace zv {

inline bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// Digits written by hand: the library's number formatting brings all of printf into the program.
inline std::string Decimal(unsigned long value) {
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + value % 10));
        value /= 10;
    } while (value != 0);
    return digits;
}

}  // namespace zv
