// A function of a library loaded at run time, as the type it is called with; null when the library
// or the function is not there.
#pragma once

#include <windows.h>

namespace zv {

template <typename Function>
Function EntryOf(HMODULE library, const char* name) {
    return library ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name))) : nullptr;
}

}  // namespace zv
