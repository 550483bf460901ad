#include "platform/win32/shell_library.h"

#include "platform/win32/com_library.h"

namespace zv {

HMODULE ShellLibrary() {
    static const HMODULE shell = [] {
        ComOnThisThread();  // as the shell wants, before it is loaded
        return LoadLibraryExW(L"shell32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    }();
    return shell;
}

}  // namespace zv
