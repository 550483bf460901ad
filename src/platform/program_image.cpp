/*
 * Reads the fields of a Windows program image straight from its bytes to tell whether a file is
 * complete, matches its own checksum, or equals an image mapped in memory. ImageIsUndamaged and
 * IsTheLoadedImage both pass through ImageIsWhole, giving it the first kImageHeadersSize bytes as
 * headers and the full length as file size. IsTheLoadedImage then rebuilds the mapping in a buffer
 * of its own, in the loader's order: headers, sections, relocations, and only then the comparison.
 * No state is kept between calls.
 */
#include "platform/program_image.h"

#include <algorithm>
#include <string>

namespace zv {
namespace {

// Little-endian whatever the host: bytes are taken from the highest down, so 34 12 with size 2
// gives 0x12, then 0x1234. Nothing is checked here; the caller must have made sure that at + size
// lies within bytes, and size is at most 4.
std::uint32_t Read(std::string_view bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

}  // namespace

bool ImageIsWhole(std::string_view headers, std::uint64_t fileSize) {
    // Summed in 64 bits, so that a 32-bit offset near its top cannot wrap round to a small one and
    // pass.
    auto fits = [&](std::uint64_t at, std::uint64_t size) { return at + size <= headers.size(); };
    if (!fits(0, 0x40) || headers.substr(0, 2) != "MZ") return false;
    const std::uint32_t pe = Read(headers, 0x3C, 4);
    // 24 is the four signature bytes plus the 20-byte file header. The literal's length is given
    // because it holds zero bytes, at which it would otherwise end.
    if (!fits(pe, 24) || headers.substr(pe, 4) != std::string_view("PE\0\0", 4)) return false;
    const std::uint32_t sections = Read(headers, pe + 6, 2);
    const std::uint32_t optionalSize = Read(headers, pe + 20, 2);
    const std::uint64_t optional = pe + 24;
    if (sections == 0 || !fits(optional, optionalSize)) return false;

    // The signature, where there is one, is the last thing in the file: its place is a file offset.
    const std::uint32_t magic = optionalSize >= 2 ? Read(headers, optional, 2) : 0;
    // The directories start at 112 in a 64-bit optional header (0x20B) and at 96 in a 32-bit one
    // (0x10B). Any other magic adds 0, which the next line refuses.
    const std::uint64_t directories = optional + (magic == 0x20B ? 112 : magic == 0x10B ? 96 : 0);
    if (directories == optional) return false;
    const std::uint64_t security = directories + 4 * 8;
    // An optional header too short to hold this entry counts as unsigned, not as cut short.
    if (security + 8 <= optional + optionalSize) {
        const std::uint64_t at = Read(headers, security, 4), size = Read(headers, security + 4, 4);
        if (size != 0 && at + size > fileSize) return false;
    }

    const std::uint64_t table = optional + optionalSize;
    if (!fits(table, std::uint64_t{sections} * 40)) return false;
    for (std::uint32_t i = 0; i < sections; ++i) {
        const std::uint64_t entry = table + std::uint64_t{i} * 40;
        const std::uint64_t size = Read(headers, entry + 16, 4), at = Read(headers, entry + 20, 4);
        // A section without raw data takes no room in the file, so its offset is not judged. One
        // at 0x400 with 0x200 bytes needs a file of at least 0x600.
        if (size != 0 && at + size > fileSize) return false;
    }
    return true;
}

std::optional<std::size_t> ChecksumOffset(std::string_view image) {
    if (image.size() < 0x40 || image.substr(0, 2) != "MZ") return std::nullopt;
    const std::uint32_t pe = Read(image, 0x3C, 4);
    // 68 is the checksum's place, 64, plus its own four bytes, so a caller may read the field
    // without another bounds check.
    if (std::uint64_t{pe} + 24 + 68 > image.size() || image.substr(pe, 4) != std::string_view("PE\0\0", 4))
        return std::nullopt;
    return pe + 24 + 64;  // the same place in both optional headers
}

std::uint32_t ImageChecksum(std::string_view image) {
    const std::optional<std::size_t> skip = ChecksumOffset(image);
    std::uint64_t sum = 0;
    for (std::size_t at = 0; at < image.size(); at += 2) {
        // Without the field itself, the sum is the same before and after the checksum is written
        // into it.
        if (skip && at >= *skip && at < *skip + 4) continue;
        // In a file of odd length the last byte is summed as a word whose high byte is zero.
        const std::uint32_t word = static_cast<unsigned char>(image[at]) |
                                   (at + 1 < image.size() ? static_cast<unsigned char>(image[at + 1]) << 8 : 0u);
        sum += word;
        // The carry goes back in at the low end: 0xFFFF + 2 is 0x10001, which folds to 2.
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    sum = (sum & 0xFFFF) + (sum >> 16);
    // The length is added after the last fold, so the result may exceed 16 bits.
    return static_cast<std::uint32_t>(sum + image.size());
}

bool ImageIsUndamaged(std::string_view image) {
    const std::optional<std::size_t> at = ChecksumOffset(image);
    if (!at || !ImageIsWhole(image.substr(0, kImageHeadersSize), image.size())) return false;
    const std::uint32_t stored = Read(image, *at, 4);
    return stored != 0 && stored == ImageChecksum(image);
}

namespace {

std::uint64_t Read64(std::string_view bytes, std::size_t at) {
    // The upper half is widened before the shift, since a 32-bit value cannot be shifted by 32.
    return std::uint64_t{Read(bytes, at, 4)} | std::uint64_t{Read(bytes, at + 4, 4)} << 32;
}

// Sections the program itself writes while it runs; their first bytes prove nothing.
bool IsWrittenSection(std::string_view name) { return name == ".data" || name == ".bss" || name == ".tls"; }

}  // namespace

bool IsTheLoadedImage(std::string_view file, std::string_view loaded, std::uint64_t loadedBase) {
    if (!ImageIsWhole(file.substr(0, kImageHeadersSize), file.size())) return false;
    const std::uint32_t pe = Read(file, 0x3C, 4);
    const std::size_t optional = pe + 24;
    const std::uint32_t optionalSize = Read(file, pe + 20, 2);
    const bool wide = Read(file, optional, 2) == 0x20B;
    // The 64-bit header keeps an 8-byte base at 24, the 32-bit one a 4-byte base at 28. The two
    // sizes read next are at the same places in both.
    const std::uint64_t fileBase = wide ? Read64(file, optional + 24) : Read(file, optional + 28, 4);
    const std::uint32_t imageSize = Read(file, optional + 56, 4), headersSize = Read(file, optional + 60, 4);
    const std::size_t directories = optional + (wide ? 112 : 96);
    const auto directory = [&](int index) {
        return std::pair{Read(file, directories + index * 8, 4), Read(file, directories + index * 8 + 4, 4)};
    };
    // Equal sizes let one offset index both images below, and the limits on headersSize keep the
    // header copy within file and buffer.
    if (loaded.size() != imageSize || headersSize > file.size() || headersSize > imageSize) return false;

    // The image as the loader maps it from this file, relocated for where it was loaded.
    std::string mapped(imageSize, '\0');
    mapped.replace(0, headersSize, file.substr(0, headersSize));
    const std::uint32_t sections = Read(file, pe + 6, 2);
    const std::size_t table = optional + optionalSize;
    for (std::uint32_t i = 0; i < sections; ++i) {
        const std::size_t entry = table + i * 40;
        const std::uint32_t virtualSize = Read(file, entry + 8, 4), address = Read(file, entry + 12, 4);
        const std::uint32_t rawSize = Read(file, entry + 16, 4), rawAt = Read(file, entry + 20, 4);
        // The smaller size wins, as raw data is padded for the file: virtual 0x1234 with raw
        // 0x1400 copies 0x1234, virtual 0x3000 with raw 0x200 copies 0x200 and leaves the rest
        // zero. A virtual size of 0 means the raw size.
        const std::uint32_t size = rawSize < virtualSize || virtualSize == 0 ? rawSize : virtualSize;
        if (std::uint64_t{address} + size > imageSize) return false;
        mapped.replace(address, size, file.substr(rawAt, size));
    }
    // Unsigned on purpose of the arithmetic: for a base below the file's, the difference wraps,
    // and adding it wraps back to the right address.
    const std::uint64_t delta = loadedBase - fileBase;
    const auto [relocations, relocationsSize] = directory(5);
    if (delta != 0 && std::uint64_t{relocations} + relocationsSize <= imageSize) {
        // Each block is an 8-byte head, the page's address and the block's whole size, followed by
        // 2-byte items.
        for (std::size_t block = relocations; block + 8 <= std::size_t{relocations} + relocationsSize;) {
            const std::uint32_t page = Read(mapped, block, 4), blockSize = Read(mapped, block + 4, 4);
            // A block size of 0 would keep the loop in place for ever, and one past the table
            // would read items that are not its own.
            if (blockSize < 8 || block + blockSize > std::size_t{relocations} + relocationsSize) return false;
            for (std::size_t at = block + 8; at + 2 <= block + blockSize; at += 2) {
                // The top four bits are the type, the rest the offset in the page: 0xA010 on page
                // 0x2000 is type 10 at 0x2010, so eight bytes are moved by delta.
                const std::uint32_t item = Read(mapped, at, 2), type = item >> 12;
                const std::size_t where = page + (item & 0xFFF);
                if (type == 0) continue;  // padding
                const int width = type == 10 ? 8 : type == 3 ? 4 : 0;  // DIR64, HIGHLOW
                if (width == 0 || where + width > imageSize) return false;
                std::uint64_t value = width == 8 ? Read64(mapped, where) : Read(mapped, where, 4);
                value += delta;
                for (int b = 0; b < width; ++b) mapped[where + b] = static_cast<char>(value >> (8 * b));
            }
            block += blockSize;
        }
    }

    // Compared: the headers but the base the loader may write into them, and each section but those
    // the program writes; within the import section, all but the address table the loader fills.
    const auto [iat, iatSize] = directory(12);
    const std::size_t baseField = optional + (wide ? 24 : 28);
    const auto same = [&](std::size_t from, std::size_t to) {
        for (std::size_t at = from; at < to; ++at) {
            if (at >= baseField && at < baseField + (wide ? 8 : 4)) continue;
            if (at >= iat && at < std::size_t{iat} + iatSize) continue;
            if (mapped[at] != loaded[at]) return false;
        }
        return true;
    };
    if (!same(0, headersSize)) return false;
    for (std::uint32_t i = 0; i < sections; ++i) {
        const std::size_t entry = table + i * 40;
        // A name of eight characters has no ending zero; find then gives npos, and substr keeps
        // all eight.
        const std::string_view name = file.substr(entry, 8).substr(0, file.substr(entry, 8).find('\0'));
        const std::uint32_t virtualSize = Read(file, entry + 8, 4), address = Read(file, entry + 12, 4);
        if (IsWrittenSection(name)) continue;
        if (!same(address, std::min<std::size_t>(std::size_t{address} + virtualSize, imageSize))) return false;
    }
    return true;
}

}  // namespace zv
