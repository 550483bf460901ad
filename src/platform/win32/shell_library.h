// The shell's functions, looked up on first use: linking shell32 would load it, and all it brings,
// at every start. Loaded from the system directory only, with COM on this thread first, as the
// shell wants; once loaded it stays (ShellExecute may go on working on threads of its own).
#pragma once

#include <windows.h>

namespace zv {

// Null when the shell or the function cannot be had.
FARPROC ShellFunction(const char* name);

template <typename Function>
Function ShellEntry(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(ShellFunction(name)));
}

}  // namespace zv
