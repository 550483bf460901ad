// The system's libraries the program loads at run time, and a function of one as the type it is
// called with; null when the library or the function is not there.
#pragma once

#include <windows.h>

namespace zv {

// From the system directory only, never from the program's folder (a download sits among whatever
// else the browser put there). Loaded once, it stays for the run.
inline HMODULE SystemLibrary(const wchar_t* name) {
    return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

template <typename Function>
Function EntryOf(HMODULE library, const char* name) {
    return library ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name))) : nullptr;
}

}  // namespace zv
