// The shell's functions, looked up on first use: linking shell32 would load it, and all it brings,
// at every start. Loaded from the system directory only, with COM on this thread first, as the
// shell wants; once loaded it stays (ShellExecute may go on working on threads of its own).
#pragma once

#include "platform/win32/library_entry.h"

namespace zv {

// The shell, loaded on first use; null when it cannot be had.
HMODULE ShellLibrary();

template <typename Function>
Function ShellEntry(const char* name) {
    return EntryOf<Function>(ShellLibrary(), name);
}

}  // namespace zv
