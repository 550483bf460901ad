#include "platform/program_image.h"

namespace zv {
namespace {

std::uint32_t Read(std::string_view bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

}  // namespace

bool ImageIsWhole(std::string_view headers, std::uint64_t fileSize) {
    auto fits = [&](std::uint64_t at, std::uint64_t size) { return at + size <= headers.size(); };
    if (!fits(0, 0x40) || headers.substr(0, 2) != "MZ") return false;
    const std::uint32_t pe = Read(headers, 0x3C, 4);
    if (!fits(pe, 24) || headers.substr(pe, 4) != std::string_view("PE\0\0", 4)) return false;
    const std::uint32_t sections = Read(headers, pe + 6, 2);
    const std::uint32_t optionalSize = Read(headers, pe + 20, 2);
    const std::uint64_t optional = pe + 24;
    if (sections == 0 || !fits(optional, optionalSize)) return false;

    // The signature, where there is one, is the last thing in the file: its place is a file offset.
    const std::uint32_t magic = optionalSize >= 2 ? Read(headers, optional, 2) : 0;
    const std::uint64_t directories = optional + (magic == 0x20B ? 112 : magic == 0x10B ? 96 : 0);
    if (directories == optional) return false;
    const std::uint64_t security = directories + 4 * 8;
    if (security + 8 <= optional + optionalSize) {
        const std::uint64_t at = Read(headers, security, 4), size = Read(headers, security + 4, 4);
        if (size != 0 && at + size > fileSize) return false;
    }

    const std::uint64_t table = optional + optionalSize;
    if (!fits(table, std::uint64_t{sections} * 40)) return false;
    for (std::uint32_t i = 0; i < sections; ++i) {
        const std::uint64_t entry = table + std::uint64_t{i} * 40;
        const std::uint64_t size = Read(headers, entry + 16, 4), at = Read(headers, entry + 20, 4);
        if (size != 0 && at + size > fileSize) return false;
    }
    return true;
}

std::optional<std::size_t> ChecksumOffset(std::string_view image) {
    if (image.size() < 0x40 || image.substr(0, 2) != "MZ") return std::nullopt;
    const std::uint32_t pe = Read(image, 0x3C, 4);
    if (std::uint64_t{pe} + 24 + 68 > image.size() || image.substr(pe, 4) != std::string_view("PE\0\0", 4))
        return std::nullopt;
    return pe + 24 + 64;  // the same place in both optional headers
}

std::uint32_t ImageChecksum(std::string_view image) {
    const std::optional<std::size_t> skip = ChecksumOffset(image);
    std::uint64_t sum = 0;
    for (std::size_t at = 0; at < image.size(); at += 2) {
        if (skip && at >= *skip && at < *skip + 4) continue;
        const std::uint32_t word = static_cast<unsigned char>(image[at]) |
                                   (at + 1 < image.size() ? static_cast<unsigned char>(image[at + 1]) << 8 : 0u);
        sum += word;
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint32_t>(sum + image.size());
}

bool ImageIsUndamaged(std::string_view image) {
    const std::optional<std::size_t> at = ChecksumOffset(image);
    if (!at || !ImageIsWhole(image.substr(0, kImageHeadersSize), image.size())) return false;
    const std::uint32_t stored = Read(image, *at, 4);
    return stored != 0 && stored == ImageChecksum(image);
}

}  // namespace zv
