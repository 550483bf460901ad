/*
 * Loads ole32 and enters the apartment inside a static's initializer, so both happen once, on the
 * first caller's thread.
 */
#include "platform/win32/com_library.h"
#include "platform/win32/library_entry.h"

namespace zv {

HMODULE ComOnThisThread() {
    // A null from a failed load is kept too: later calls return it without trying again.
    static const HMODULE ole = [] {
        HMODULE library = SystemLibrary(L"ole32.dll");
        if (!library) return library;
        using InitializeFunction = HRESULT(WINAPI*)(LPVOID, DWORD);
        auto initialize = EntryOf<InitializeFunction>(library, "CoInitializeEx");
        if (initialize) initialize(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        return library;
    }();
    return ole;
}

}  // namespace zv
