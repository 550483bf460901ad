/*
 * Builds the whole bitmap in memory, file header, info header, then pixels, and hands it over in a
 * single write.
 */
#include "window_picture.h"

#include "e2e_support.h"

namespace zv::tools {

bool SaveWindowPicture(HWND window, const std::wstring& path) {
    const RECT r = e2e::WindowRect(window);
    const std::string pixels = e2e::ScreenArea(r);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = r.right - r.left;
    // A positive height declares the rows bottom-up, so the pixels must come in that order, each
    // row padded to four bytes.
    header.biHeight = r.bottom - r.top;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    // 14 + 40 = 54: the pixels follow both headers directly, with no palette at 24 bits.
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    std::string content(reinterpret_cast<const char*>(&file), sizeof file);
    content.append(reinterpret_cast<const char*>(&header), sizeof header);
    content.append(pixels);
    e2e::WriteAll(path, content);
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace zv::tools
