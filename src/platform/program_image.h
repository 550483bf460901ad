// Whether a Windows program file holds all that its headers promise: a copy cut short (an
// interrupted copy, a disk that filled up) ends before its last section or its signature.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zv {

// headers: the file's first bytes (4 KiB hold every header the linker writes); fileSize: the whole
// file's. False for anything that is not a Windows program image.
bool ImageIsWhole(std::string_view headers, std::uint64_t fileSize);

inline constexpr std::size_t kImageHeadersSize = 4096;

// Where the optional header keeps the image's checksum; nothing for what is not a program image.
std::optional<std::size_t> ChecksumOffset(std::string_view image);
// The checksum Windows' image tools compute: the file's 16-bit words summed with their carries
// folded in, the checksum's own four bytes left out, plus the file's length.
std::uint32_t ImageChecksum(std::string_view image);
// Whole and undamaged: everything its headers promise is there, and its checksum was written (the
// build does) and matches every byte of it.
bool ImageIsUndamaged(std::string_view image);

// Whether file is the image the loader mapped at loaded (its SizeOfImage bytes, at address
// loadedBase): the headers and every section that neither the loader nor the program writes
// (code, constants, unwind tables, resources, relocations, the import descriptors and names), with
// the file's relocations applied for the base it was loaded at, equal what is in memory. The
// sections the program writes (.data, .bss, .tls) and the import address table, which the loader
// fills, are left out, and so is what the loader does not map (a signature after the image).
bool IsTheLoadedImage(std::string_view file, std::string_view loaded, std::uint64_t loadedBase);

}  // namespace zv
