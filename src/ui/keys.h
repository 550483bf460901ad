#pragma once

namespace zv {

struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeyComma = 188;  // its shifted character is "?" on a French keyboard

}  // namespace zv
