// UTF-8 inside the program, UTF-16 at the Win32 calls and in the registry's bytes.
#pragma once

#include <string>
#include <string_view>

namespace zv {

// Invalid UTF-8 becomes U+FFFD; nothing is dropped silently.
std::u16string Utf8ToUtf16(std::string_view text);
// Lone surrogates are kept (as WTF-8), so a name typed in a window survives the round trip.
std::string Utf16ToUtf8(std::u16string_view text);

// Little-endian bytes as the registry stores a string; a trailing odd byte is ignored.
std::u16string Utf16FromBytes(std::string_view bytes);
std::string BytesFromUtf16(std::u16string_view text);

// Count and cut by characters (code points), not bytes.
std::size_t CodePointCount(std::string_view text);
std::string_view DropCodePoints(std::string_view text, std::size_t count);

}  // namespace zv
