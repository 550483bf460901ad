#include "platform/win32/com_library.h"

namespace zv {

HMODULE ComOnThisThread() {
    static const HMODULE ole = [] {
        HMODULE library = LoadLibraryExW(L"ole32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!library) return library;
        using InitializeFunction = HRESULT(WINAPI*)(LPVOID, DWORD);
        auto initialize =
            reinterpret_cast<InitializeFunction>(reinterpret_cast<void*>(GetProcAddress(library, "CoInitializeEx")));
        if (initialize) initialize(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        return library;
    }();
    return ole;
}

}  // namespace zv
