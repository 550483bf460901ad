#include "platform/win32/shell_library.h"

namespace zv {
namespace {

HMODULE Shell() {
    static const HMODULE shell = [] {
        if (HMODULE ole = LoadLibraryExW(L"ole32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
            using InitializeFunction = HRESULT(WINAPI*)(LPVOID, DWORD);
            auto initialize =
                reinterpret_cast<InitializeFunction>(reinterpret_cast<void*>(GetProcAddress(ole, "CoInitializeEx")));
            if (initialize) initialize(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        }
        return LoadLibraryExW(L"shell32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    }();
    return shell;
}

}  // namespace

FARPROC ShellFunction(const char* name) {
    HMODULE shell = Shell();
    return shell ? GetProcAddress(shell, name) : nullptr;
}

}  // namespace zv
