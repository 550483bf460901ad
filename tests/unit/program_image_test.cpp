#include "platform/program_image.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace zv {
namespace {

void Put(std::string& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The headers of a small 64-bit program: two sections of 0x200 bytes at 0x400 and 0x600, so that the
// whole file is 0x800 bytes; optionally a signature at 0x800.
struct Image {
    std::string headers = std::string(0x400, '\0');
    static constexpr std::size_t kPe = 0x80, kOptional = kPe + 24, kOptionalSize = 240;
    Image() {
        headers[0] = 'M';
        headers[1] = 'Z';
        Put(headers, 0x3C, kPe, 4);
        headers.replace(kPe, 4, std::string("PE\0\0", 4));
        Put(headers, kPe + 4, 0x8664, 2);
        Put(headers, kPe + 6, 2, 2);
        Put(headers, kPe + 20, kOptionalSize, 2);
        Put(headers, kOptional, 0x20B, 2);
        Section(0, 0x400, 0x200);
        Section(1, 0x600, 0x200);
    }
    void Section(int index, std::uint32_t at, std::uint32_t size) {
        const std::size_t entry = kOptional + kOptionalSize + index * 40;
        Put(headers, entry + 16, size, 4);
        Put(headers, entry + 20, at, 4);
    }
    void Signature(std::uint32_t at, std::uint32_t size) {
        Put(headers, kOptional + 112 + 32, at, 4);
        Put(headers, kOptional + 112 + 36, size, 4);
    }
};

TEST(ProgramImage, WholeOnlyWhenEverySectionAndTheSignatureFitTheFile) {
    struct Case {
        const char* what;
        std::function<void(Image&)> change;
        std::uint64_t fileSize;
        bool whole;
    } cases[] = {
        {"whole", [](Image&) {}, 0x800, true},
        {"longer (data after the image)", [](Image&) {}, 0x900, true},
        {"one byte short", [](Image&) {}, 0x7FF, false},
        {"cut inside the first section", [](Image&) {}, 0x500, false},
        {"signed and whole", [](Image& i) { i.Signature(0x800, 0x100); }, 0x900, true},
        {"signed, signature cut", [](Image& i) { i.Signature(0x800, 0x100); }, 0x8FF, false},
        {"a 32-bit program", [](Image& i) { Put(i.headers, Image::kOptional, 0x10B, 2); }, 0x800, true},
        {"an empty section counts for nothing", [](Image& i) { i.Section(1, 0xFFFFFFF0, 0); }, 0x600, true},
        {"not MZ", [](Image& i) { i.headers[0] = 'X'; }, 0x800, false},
        {"no PE signature", [](Image& i) { i.headers[Image::kPe] = 'Q'; }, 0x800, false},
        {"PE header outside the headers", [](Image& i) { Put(i.headers, 0x3C, 0x3FF0, 4); }, 0x800, false},
        {"no section", [](Image& i) { Put(i.headers, Image::kPe + 6, 0, 2); }, 0x800, false},
        {"a section table past the headers", [](Image& i) { Put(i.headers, Image::kPe + 6, 40, 2); }, 0x800, false},
        {"an unknown optional header", [](Image& i) { Put(i.headers, Image::kOptional, 0x107, 2); }, 0x800, false},
        {"headers cut short", [](Image& i) { i.headers.resize(0x100); }, 0x800, false},
    };
    for (const auto& c : cases) {
        Image image;
        c.change(image);
        EXPECT_EQ(ImageIsWhole(image.headers, c.fileSize), c.whole) << c.what;
    }
    EXPECT_FALSE(ImageIsWhole("", 0));
}

}  // namespace
}  // namespace zv
