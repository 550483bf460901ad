// What the built program carries: its version record, its icon, its picture and its manifest.
#include <windows.h>
#include <imagehlp.h>

#include "e2e_support.h"
#include "platform/program_image.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_system.h"

namespace zv::e2e {
namespace {

// Reads the record from the file with the version functions, without running the program.
// VerQueryValueW hands back pointers into data, so the buffer has to outlive every value read
// below.
TEST(Resources, VersionRecordHoldsEveryString) {
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(ProgramPath().c_str(), &handle);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> data(size);
    ASSERT_TRUE(GetFileVersionInfoW(ProgramPath().c_str(), 0, size, data.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // The high word is the major number and the low word the minor one: MAKELONG(2, 2) is
    // 0x00020002, version 2.2. The zero in the LS half completes 2.2.0.0.
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(2, 2));
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(2, 2));
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);

    WORD* translation = nullptr;
    ASSERT_TRUE(
        VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length));
    // The length is in bytes: two pairs of language and code page, each made of two 2-byte words,
    // give 8. It is asserted first because translation[3] would otherwise be read past the value.
    ASSERT_EQ(length, 8u);
    EXPECT_EQ(translation[0], 0x040C) << "French first";
    EXPECT_EQ(translation[1], 1252);
    EXPECT_EQ(translation[2], 0x0409) << "then English";
    EXPECT_EQ(translation[3], 1252);

    // A block's name is its language and code page in hexadecimal: 040C with 04E4, which is 1252.
    // The names must therefore match the translation pairs checked above, or a reader that follows
    // those pairs finds no strings.
    struct Block {
        const wchar_t* name;
        const wchar_t* description;
        const wchar_t* comments;
    } blocks[] = {
        {L"040C04E4", L"Création d'un dossier <date du jour>", L"Crée un dossier <date-du-jour> d'un clic droite."},
        {L"040904E4", L"Creation of a <today's date> folder", L"Creates a <today's-date> folder with a right click."},
    };
    for (const Block& block : blocks) {
        // Only the description and the comments are translated; the other five strings must be the
        // same in both blocks.
        const std::pair<const wchar_t*, const wchar_t*> strings[] = {
            {L"FileDescription", block.description}, {L"FileVersion", L"2.2.0.0"},  {L"InternalName", L"ZelVanor"},
            {L"OriginalFilename", L"zelvanor.exe"},  {L"ProductName", L"ZelVanor"}, {L"ProductVersion", L"2.2"},
            {L"Comments", block.comments},
        };
        for (const auto& [name, expected] : strings) {
            wchar_t* value = nullptr;
            // For the first block and FileVersion this gives \StringFileInfo\040C04E4\FileVersion.
            const std::wstring query = std::wstring(L"\\StringFileInfo\\") + block.name + L"\\" + name;
            ASSERT_TRUE(VerQueryValueW(data.data(), query.c_str(), reinterpret_cast<void**>(&value), &length))
                << Narrow(query);
            EXPECT_EQ(std::wstring(value), expected) << Narrow(query);
        }
    }
}

// Opens the program as a data file for each test and releases it afterwards. The tests get a
// resource's raw bytes from Resource and lay the Windows structures over them, so each checks the
// size, or that the bytes are not empty, before reading.
class ProgramResources : public ::testing::Test {
protected:
    void SetUp() override {
        // Mapped as data, the program runs none of its code and has none of its imports loaded.
        module_ = LoadLibraryExW(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_TRUE(module_);
    }
    void TearDown() override { FreeLibrary(module_); }
    std::string Resource(const wchar_t* name, const wchar_t* type) {
        HRSRC found = FindResourceW(module_, name, type);
        // A missing resource gives an empty string, which the callers' first assertion then
        // reports.
        if (!found) return {};
        const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module_, found)));
        // The locked bytes belong to the module, so they are copied out. The explicit size keeps
        // the zero bytes that binary resources contain.
        return std::string(bytes, SizeofResource(module_, found));
    }
    HMODULE module_ = nullptr;
};

#pragma pack(push, 2)
// Packed to 2, the entry takes 14 bytes, as it does in the resource. Default alignment would round
// it up to 16, and the size check below would then ask for 22 bytes where a group of one icon has
// 6 + 14 = 20.
struct IconDirectoryEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

TEST_F(ProgramResources, MainIconIsOne32By32ImageAt24Bits) {
    const std::string group = Resource(L"MAINICON", RT_GROUP_ICON);
    ASSERT_GE(group.size(), 6u + sizeof(IconDirectoryEntry));
    // The group starts with three words, the last of which, at offset 4, counts the images; the
    // entries follow at offset 6.
    const WORD count = *reinterpret_cast<const WORD*>(group.data() + 4);
    ASSERT_EQ(count, 1);
    const auto* entry = reinterpret_cast<const IconDirectoryEntry*>(group.data() + 6);
    EXPECT_EQ(entry->width, 32);
    EXPECT_EQ(entry->height, 32);
    EXPECT_EQ(entry->bitCount, 24);
    // The group only describes the image; its pixels are in a separate RT_ICON resource, found by
    // the entry's id.
    const std::string image = Resource(MAKEINTRESOURCEW(entry->id), RT_ICON);
    ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER));
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(image.data());
    EXPECT_EQ(header->biWidth, 32);
    EXPECT_EQ(header->biHeight, 64) << "the colour image and its 1-bit mask";
    EXPECT_EQ(header->biBitCount, 24);
}

TEST_F(ProgramResources, RisingPictureIs33By40With32Greys) {
    const std::string bitmap = Resource(L"RISING", RT_BITMAP);
    // A bitmap resource has no file header and begins directly with its information header. The
    // 1024 bytes are the palette: 256 colours of 4 bytes.
    ASSERT_GE(bitmap.size(), sizeof(BITMAPINFOHEADER) + 1024);
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(bitmap.data());
    EXPECT_EQ(header->biWidth, 33);
    EXPECT_EQ(header->biHeight, 40);
    EXPECT_EQ(header->biBitCount, 8);
    EXPECT_EQ(header->biCompression, static_cast<DWORD>(BI_RGB));
    const auto* palette = reinterpret_cast<const RGBQUAD*>(bitmap.data() + header->biSize);
    for (int i = 0; i < 256; ++i) {
        // The first 32 entries climb evenly from black to white, the + 15 rounding to the nearest
        // level: 1 gives 270 / 31 = 8, 16 gives 4095 / 31 = 132, and 31 gives 255. The entries
        // after them are all white.
        const int grey = i < 32 ? (i * 255 + 15) / 31 : 255;
        EXPECT_EQ(palette[i].rgbRed, grey) << i;
        EXPECT_EQ(palette[i].rgbGreen, grey) << i;
        EXPECT_EQ(palette[i].rgbBlue, grey) << i;
    }
    const auto* pixels = reinterpret_cast<const BYTE*>(bitmap.data() + header->biSize + 256 * sizeof(RGBQUAD));
    // Bitmap rows are padded to a multiple of 4 bytes, so 33 pixels take 36. Stepping by 33 would
    // read padding as pixels and shift each later row.
    const int stride = (33 + 3) & ~3;
    // Every pixel must use one of the 32 greys. The loop leaves the padding out, and ASSERT stops
    // at the first bad pixel instead of reporting up to 1320.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 33; ++x) ASSERT_LT(pixels[y * stride + x], 32) << x << "," << y;
}

// Wine gives every program the prefix's scale whatever its manifest says, so what the manifest
// declares is checked here, and the scaling end to end.
TEST_F(ProgramResources, ProcessManifestRunsAsInvokerThemedAndPerMonitorAware) {
    // Windows takes an executable's process manifest from resource 1. The checks look for exact
    // pieces of text, so even an equivalent rewrite, such as attributes in another order, fails
    // them.
    const std::string manifest = Resource(MAKEINTRESOURCEW(1), RT_MANIFEST);
    ASSERT_FALSE(manifest.empty());
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos)
        << "the system's visual style";
    EXPECT_NE(manifest.find("publicKeyToken=\"6595b64144ccf1df\""), std::string::npos);
    // Windows uses the first value in the list that it knows, so PerMonitor serves systems without
    // PerMonitorV2.
    EXPECT_NE(manifest.find(">PerMonitorV2, PerMonitor</dpiAwareness>"), std::string::npos);
    EXPECT_NE(manifest.find("http://schemas.microsoft.com/SMI/2016/WindowsSettings"), std::string::npos);
    EXPECT_NE(manifest.find(">true</longPathAware>"), std::string::npos) << "paths of any length";
    EXPECT_NE(manifest.find(">true/pm</dpiAware>"), std::string::npos) << "the fallback before Windows 10";
    EXPECT_NE(manifest.find("http://schemas.microsoft.com/SMI/2005/WindowsSettings"), std::string::npos);
}

}  // namespace
}  // namespace zv::e2e

namespace zv::e2e {
namespace {

// The build writes the image's checksum, as Windows' own tools compute it.
TEST(ProgramCopy, TheProgramCarriesItsChecksum) {
    DWORD stored = 0, computed = 0;
    ASSERT_EQ(MapFileAndCheckSumW(ProgramPath().c_str(), &stored, &computed), static_cast<DWORD>(CHECKSUM_SUCCESS));
    // An image without a checksum holds zero in that field.
    EXPECT_NE(stored, 0u);
    EXPECT_EQ(stored, computed);
    const std::string image = ReadAll(ProgramPath());
    EXPECT_EQ(ImageChecksum(image), computed) << "the program's own computation";
}

// What the installation takes for a whole copy of the program: the program itself, nothing cut off
// it or changed in it, and no other program.
TEST(ProgramCopy, OnlyAWholeCopyOfTheProgramCounts) {
    // Each case writes one content to disk and asks IsProgramCopy about it. The test's own
    // executable stands for another program: it is a valid Windows image, so being one is not
    // enough. The changed byte is XORed with 1, which always makes it differ while the size stays
    // the same.
    ScratchFolder folder;
    const std::string program = ReadAll(ProgramPath());
    wchar_t own[MAX_PATH];
    GetModuleFileNameW(nullptr, own, MAX_PATH);
    const struct Case {
        const char* what;
        std::string content;
        bool whole;
    } cases[] = {
        {"the program", program, true},
        {"one byte short", program.substr(0, program.size() - 1), false},
        {"cut in its last 4 KiB", program.substr(0, program.size() - 4096), false},
        {"cut in half", program.substr(0, program.size() / 2), false},
        {"its headers only", program.substr(0, 4096), false},
        {"another program", ReadAll(own), false},
        {"its code zeroed", WithItsCodeZeroed(program), false},
        {"one byte changed",
         std::string(program).replace(program.size() / 2, 1, 1, static_cast<char>(program[program.size() / 2] ^ 1)),
         false},
        {"text", "not the program", false},
        {"empty", "", false},
    };
    Win32FileSystem files;
    for (const Case& c : cases) {
        // Every case uses the program's real file name, so only the content can decide the answer.
        const std::wstring path = folder.Path() + L"\\zelvanor.exe";
        WriteAll(path, c.content);
        EXPECT_EQ(files.IsProgramCopy(Narrow(path)), c.whole) << c.what;
        DeleteFileW(path.c_str());
    }
    // A path with no file must answer false as well.
    EXPECT_FALSE(files.IsProgramCopy(Narrow(folder.Path() + L"\\absent.exe")));
}

}  // namespace
}  // namespace zv::e2e
