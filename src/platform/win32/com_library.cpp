#include "platform/win32/com_library.h"
#include "platform/win32/library_entry.h"

namespace zv {

HMODULE ComOnThisThread() {
    static const HMODULE ole = [] {
        HMODULE library = LoadLibraryExW(L"ole32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!library) return library;
        using InitializeFunction = HRESULT(WINAPI*)(LPVOID, DWORD);
        auto initialize = EntryOf<InitializeFunction>(library, "CoInitializeEx");
        if (initialize) initialize(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        return library;
    }();
    return ole;
}

}  // namespace zv
