/*
 * Checks two judgements about program files on small images built by hand. ImageIsWhole gets the
 * headers and a file size and decides whether the sections and the signature fit within it;
 * IsTheLoadedImage compares a file with the image mapped at a given base. Image and Mapped each
 * build a valid 64-bit layout, and every case then changes a fresh copy in one respect, so a wrong
 * answer points to that respect. Both write their header fields through Put, at the offsets of the
 * PE format.
 */
#include "platform/program_image.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace zv {
namespace {

// Writes a number over existing bytes, lowest byte first, as PE fields are stored: 0x8664 with
// size 2 becomes 64 86. It never lengthens the string, so at + size has to lie within it.
void Put(std::string& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The headers of a small 64-bit program: two sections of 0x200 bytes at 0x400 and 0x600, so that the
// whole file is 0x800 bytes; optionally a signature at 0x800.
struct Image {
    // Only the headers are built. The sections' contents are not needed, because the file's size
    // is passed to ImageIsWhole as a number of its own.
    std::string headers = std::string(0x400, '\0');
    // The PE header starts at 0x80. Its 4-byte signature and 20-byte file header put the optional
    // header at 0x98, and 240 bytes further, at 0x188, the section table begins.
    static constexpr std::size_t kPe = 0x80, kOptional = kPe + 24, kOptionalSize = 240;
    Image() {
        headers[0] = 'M';
        headers[1] = 'Z';
        // The four bytes at 0x3C say where the PE header starts; the reader finds everything else
        // from there.
        Put(headers, 0x3C, kPe, 4);
        // The length 4 is given because a string made from the literal alone would end at its
        // first NUL and lose both zero bytes.
        headers.replace(kPe, 4, std::string("PE\0\0", 4));
        // The file header's machine type (x64), number of sections and size of the optional
        // header, then the optional header's magic for 64-bit images. The size is what leads to
        // the section table.
        Put(headers, kPe + 4, 0x8664, 2);
        Put(headers, kPe + 6, 2, 2);
        Put(headers, kPe + 20, kOptionalSize, 2);
        Put(headers, kOptional, 0x20B, 2);
        Section(0, 0x400, 0x200);
        Section(1, 0x600, 0x200);
    }
    // Each table entry takes 40 bytes, with the size in the file at 16 and the offset in the file
    // at 20. Section 1 has its entry at 0x188 + 40 = 0x1B0.
    void Section(int index, std::uint32_t at, std::uint32_t size) {
        const std::size_t entry = kOptional + kOptionalSize + index * 40;
        Put(headers, entry + 16, size, 4);
        Put(headers, entry + 20, at, 4);
    }
    // Sets the fifth data directory, 4 * 8 = 32 bytes into the directories. For signatures the
    // format stores an offset in the file here, not an address in memory, so it can be compared
    // with the file's size directly.
    void Signature(std::uint32_t at, std::uint32_t size) {
        Put(headers, kOptional + 112 + 32, at, 4);
        Put(headers, kOptional + 112 + 36, size, 4);
    }
};

TEST(ProgramImage, WholeOnlyWhenEverySectionAndTheSignatureFitTheFile) {
    // The second section ends at 0x600 + 0x200 = 0x800, so 0x7FF bytes are one too few; a
    // signature of 0x100 bytes at 0x800 needs 0x900. The empty section points far past the end,
    // but with size 0 it asks for no bytes, and 0x600 is enough for the first. Forty sections
    // would need 1600 bytes from 0x188, up to 0x7C8, past the 0x400 bytes of headers.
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
    // Empty headers have to be refused before any field is read from them.
    EXPECT_FALSE(ImageIsWhole("", 0));
}

// A small 64-bit image as a file and as the loader maps it: ".text" at 0x1000 (its relocation block
// inside it, one pointer at 0x1010 to relocate), ".data" at 0x2000, the import address table at
// 0x1180; SizeOfImage 0x3000.
struct Mapped {
    // The base lies above 4 GB, so its upper half is not zero, and code that handled only the
    // lower 32 bits of a pointer would be noticed.
    static constexpr std::uint64_t kBase = 0x140000000;
    static constexpr std::size_t kOptional = 0x80 + 24, kDirectories = kOptional + 112, kTable = kOptional + 240;
    std::string file = std::string(0x800, '\0');
    Mapped() {
        file[0] = 'M';
        file[1] = 'Z';
        Put(file, 0x3C, 0x80, 4);
        file.replace(0x80, 4, std::string("PE\0\0", 4));
        Put(file, 0x80 + 4, 0x8664, 2);
        Put(file, 0x80 + 6, 2, 2);
        Put(file, 0x80 + 20, 240, 2);
        Put(file, kOptional, 0x20B, 2);
        // The 64-bit image base in two halves: 0x40000000 below, 1 above.
        Put(file, kOptional + 24, static_cast<std::uint32_t>(kBase), 4);
        Put(file, kOptional + 28, static_cast<std::uint32_t>(kBase >> 32), 4);
        Put(file, kOptional + 56, 0x3000, 4);  // SizeOfImage
        Put(file, kOptional + 60, 0x400, 4);   // SizeOfHeaders
        // Directories are 8 bytes each, an address and a size. Number 5 places the relocations at
        // 0x1100, number 12 the import address table at 0x1180 with 16 bytes, so that it ends
        // before 0x1190. Both lie inside ".text".
        Put(file, kDirectories + 5 * 8, 0x1100, 4);  // relocations
        Put(file, kDirectories + 5 * 8 + 4, 12, 4);
        Put(file, kDirectories + 12 * 8, 0x1180, 4);  // import address table
        Put(file, kDirectories + 12 * 8 + 4, 16, 4);
        Section(0, ".text", 0x1000, 0x400);
        Section(1, ".data", 0x2000, 0x600);
        // Fills both sections with changing bytes, so that a comparison at a wrong offset does not
        // pass by meeting zeros. It has to run before the pointer and the relocation block are
        // written, or it would overwrite them.
        for (std::size_t i = 0x400; i < 0x800; ++i) file[i] = static_cast<char>(i * 7);
        // Offset 0x410 in the file is address 0x1010 once mapped. The pointer is stored as it is
        // right for the image's own base.
        Put(file, 0x400 + 0x10, static_cast<std::uint32_t>(kBase + 0x1234), 4);
        Put(file, 0x400 + 0x14, static_cast<std::uint32_t>((kBase + 0x1234) >> 32), 4);
        Put(file, 0x400 + 0x100, 0x1000, 4);  // the block's page
        Put(file, 0x400 + 0x104, 12, 4);      // its size: two entries
        // The upper four bits, 10, are the relocation's type, the lower twelve, 0x010, the offset
        // in the page at 0x1000. The block is 8 bytes of header and two entries of 2 bytes, 12 in
        // all.
        Put(file, 0x400 + 0x108, 0xA010, 2);  // DIR64 at 0x1010
        Put(file, 0x400 + 0x10A, 0, 2);       // padding
    }
    // The name is written over as many bytes as it has, so the file keeps its length and the rest
    // of the 8-byte field stays zero. After it come the size in memory, the address, the size in
    // the file and the offset in the file.
    void Section(int index, const char* name, std::uint32_t address, std::uint32_t rawAt) {
        const std::size_t entry = kTable + index * 40;
        file.replace(entry, std::string(name).size(), name);
        Put(file, entry + 8, 0x200, 4);
        Put(file, entry + 12, address, 4);
        Put(file, entry + 16, 0x200, 4);
        Put(file, entry + 20, rawAt, 4);
    }
    // As the loader maps it at base.
    std::string Loaded(std::uint64_t base) const {
        // The mapped image has the full SizeOfImage. What lies between the headers and the
        // sections stays zero, as the file has nothing for it.
        std::string image(0x3000, '\0');
        image.replace(0, 0x400, file.substr(0, 0x400));
        image.replace(0x1000, 0x200, file.substr(0x400, 0x200));
        image.replace(0x2000, 0x200, file.substr(0x600, 0x200));
        // The pointer moves as far as the image did. At 0x1BFFF0000 it becomes 0x1BFFF1234; at the
        // image's own base it equals the one in the file.
        const std::uint64_t pointer = kBase + 0x1234 + (base - kBase);
        Put(image, 0x1010, static_cast<std::uint32_t>(pointer), 4);
        Put(image, 0x1014, static_cast<std::uint32_t>(pointer >> 32), 4);
        return image;
    }
};

// The program copies only the file that is the image running: its headers and every section it
// never writes equal what the loader mapped, relocations applied for wherever it was loaded.
TEST(ProgramImage, TheFileIsTheLoadedImageOnlyWhereNothingButWhatRunsWritesDiffers) {
    constexpr std::uint64_t kElsewhere = Mapped::kBase + 0x7FFF0000;
    // The addresses are chosen at the edges of what may differ. 0x1184 lies inside the import
    // address table, while 0x590 in the file is 0x1190 mapped, the first byte after it, and must
    // match. 0x2010 is in ".data", which the program writes. The pointer 0x40001234 keeps its old
    // lower half although the image moved, so it agrees with no relocation for that base.
    struct Case {
        const char* what;
        std::uint64_t base;
        std::function<void(std::string& file, std::string& loaded)> change;
        bool same;
    } cases[] = {
        {"loaded at its own base", Mapped::kBase, [](std::string&, std::string&) {}, true},
        {"loaded elsewhere, relocated", kElsewhere, [](std::string&, std::string&) {}, true},
        {"the loader wrote its base into the headers", kElsewhere,
         [](std::string&, std::string& l) { Put(l, Mapped::kOptional + 24, 0x7FFF0000, 4); }, true},
        {"the program wrote its data", Mapped::kBase, [](std::string&, std::string& l) { l[0x2010] ^= 1; }, true},
        {"the loader filled the import address table", Mapped::kBase,
         [](std::string&, std::string& l) { l[0x1184] ^= 1; }, true},
        {"a byte of code changed in the file", Mapped::kBase, [](std::string& f, std::string&) { f[0x480] ^= 1; },
         false},
        {"the file's code beside the table", Mapped::kBase, [](std::string& f, std::string&) { f[0x400 + 0x190] ^= 1; },
         false},
        {"a pointer the relocation did not cover", kElsewhere,
         [](std::string&, std::string& l) { Put(l, 0x1010, 0x40001234, 4); }, false},
        {"the file's headers differ", Mapped::kBase, [](std::string& f, std::string&) { f[0x3F0] ^= 1; }, false},
        {"another image size", Mapped::kBase, [](std::string&, std::string& l) { l.resize(0x2000); }, false},
    };
    for (const Case& c : cases) {
        const Mapped image;
        // Both sides are copies, so a case can spoil the file or the mapping alone and leave the
        // next case untouched.
        std::string file = image.file;
        std::string loaded = image.Loaded(c.base);
        c.change(file, loaded);
        EXPECT_EQ(IsTheLoadedImage(file, loaded, c.base), c.same) << c.what;
    }
}

}  // namespace
}  // namespace zv
