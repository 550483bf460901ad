// Whether a Windows program file holds all that its headers promise: a copy cut short (an
// interrupted copy, a disk that filled up) ends before its last section or its signature.
#pragma once

#include <cstdint>
#include <string_view>

namespace zv {

// headers: the file's first bytes (4 KiB hold every header the linker writes); fileSize: the whole
// file's. False for anything that is not a Windows program image.
bool ImageIsWhole(std::string_view headers, std::uint64_t fileSize);

inline constexpr std::size_t kImageHeadersSize = 4096;

}  // namespace zv
