// The Windows 11 menu's entry: an explorer command that offers "ZelVanor" on one folder, one
// drive or an open folder's background, and starts the installed copy beside this library as the
// classic verb does. It links no C++ library and throws nothing: the explorer's surrogate loads it.
#pragma once

#include <windows.h>
#include <shobjidl.h>

namespace zv::menu {

// This library's live objects and locks: DllCanUnloadNow's answer.
void AddModuleReference();
void ReleaseModuleReference();
bool ModuleInUse();

// A new command with one reference, or E_OUTOFMEMORY.
HRESULT CreateExplorerCommand(REFIID iid, void** object);

// The folder this library was loaded from ("C:\\...\\ZelVanor"), without its final separator.
bool ModuleFolder(wchar_t* out, DWORD capacity);

}  // namespace zv::menu
