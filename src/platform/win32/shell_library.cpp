#include "platform/win32/shell_library.h"

#include "platform/win32/com_library.h"

namespace zv {

HMODULE ShellLibrary() {
    static const HMODULE shell = [] {
        ComOnThisThread();  // as the shell wants, before it is loaded
        return SystemLibrary(L"shell32.dll");
    }();
    return shell;
}

}  // namespace zv
