// Pictures of windows for the README and the walkthrough.
#pragma once

#include <windows.h>

#include <string>

namespace zv::tools {

// Saves what the screen shows of the window, frame included, as a 24-bit BMP file.
bool SaveWindowPicture(HWND window, const std::wstring& path);

}  // namespace zv::tools
