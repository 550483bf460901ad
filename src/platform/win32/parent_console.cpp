#include "platform/win32/parent_console.h"

#include <windows.h>

#include "platform/win32/owned_handle.h"
#include "platform/win32/wide.h"

namespace zv::win {

bool WriteForTheStarter(std::string_view text) {
    DWORD written = 0;
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    // A file or pipe the starter handed over takes the text in UTF-8, as it stands.
    if (output && output != INVALID_HANDLE_VALUE && GetFileType(output) != FILE_TYPE_UNKNOWN &&
        GetFileType(output) != FILE_TYPE_CHAR)
        return WriteFile(output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return false;
    const OwnedHandle console =
        OwnedFile(CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    // The console's own characters: its code page may be any.
    const std::wstring wide = Wide(std::string("\r\n") + std::string(text));
    const bool done =
        console && WriteConsoleW(console.Get(), wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    FreeConsole();
    return done;
}

}  // namespace zv::win
