// A program that imports user32 and does nothing: what Wine loads for any such program before its
// first instruction, from the folder it is started in.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return GetSystemMetrics(SM_CXSCREEN) > 0 ? 0 : 1; }
