// UTF-8 in the program, UTF-16 at the W calls.
#pragma once

#include <string>
#include <string_view>

#include "platform/utf16.h"

namespace zv {

inline std::wstring Wide(std::string_view text) {
    const std::u16string u = Utf8ToUtf16(text);
    return std::wstring(u.begin(), u.end());
}

inline std::string Narrow(std::wstring_view text) { return Utf16ToUtf8(std::u16string(text.begin(), text.end())); }

}  // namespace zv
