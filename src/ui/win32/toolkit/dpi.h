// The display scale at the Win32 boundary: what a window's monitor asks for, and the frame sizes
// at that scale. The calls of Windows 10 are looked up when first needed, so that the program
// still starts where they are missing (there it follows the system's one scale).
#pragma once

#include <windows.h>

namespace zv::win {

int DpiOf(HWND window);
// The outer size of a window of this style around a client area, at the scale given.
SIZE OuterSizeAt(int dpi, DWORD style, DWORD exStyle, int clientWidth, int clientHeight);
// The work area (the screen less the task bar) of the monitor the window is on.
RECT WorkAreaOf(HWND window);

}  // namespace zv::win
