// COM on the program's one thread, loaded on first use from the system directory only: linking
// ole32 would load it at every start. The apartment, single-threaded as the shell and the
// accessibility services want, stays for the program's run.
#pragma once

#include <windows.h>

namespace zv {

// ole32, with the thread's apartment entered; null when it cannot be had.
HMODULE ComOnThisThread();

}  // namespace zv
