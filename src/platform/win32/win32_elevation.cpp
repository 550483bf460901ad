#include "platform/win32/win32_elevation.h"

#include <shellapi.h>

#include <string>

#include "platform/win32/shell_library.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_system.h"
#include "shell/elevated_step.h"

namespace zv {
namespace {

bool TokenSaysElevated() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return true;
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    const bool known = GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size);
    CloseHandle(token);
    return !known || elevation.TokenIsElevated != 0;
}

// Until the process ends. The program's windows go on painting meanwhile; input waits in the
// queue (Windows' prompt has the screen while it is up).
void WaitPainting(HANDLE process) {
    for (;;) {
        const DWORD woke = MsgWaitForMultipleObjects(1, &process, FALSE, INFINITE, QS_PAINT | QS_SENDMESSAGE);
        if (woke != WAIT_OBJECT_0 + 1) return;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT)) DispatchMessageW(&message);
    }
}

}  // namespace

bool Win32Elevation::IsElevated() {
    if (!elevated_) elevated_ = TokenSaysElevated();
    return *elevated_;
}

StepOutcome Win32Elevation::RunElevated(MachineStep step) {
    using ShellExecuteExFunction = BOOL(WINAPI*)(SHELLEXECUTEINFOW*);
    const auto execute = ShellEntry<ShellExecuteExFunction>("ShellExecuteExW");
    const std::wstring program = Wide(Win32FileSystem().OwnExecutablePath());
    if (!execute || program.empty()) return StepOutcome::Impossible;
    const std::wstring argument = Wide(ElevatedStepArgument(step));

    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    HWND active = GetActiveWindow();
    info.hwnd = active ? active : owner_;
    info.lpVerb = L"runas";
    info.lpFile = program.c_str();
    info.lpParameters = argument.c_str();
    info.nShow = SW_HIDE;
    if (!execute(&info)) return GetLastError() == ERROR_CANCELLED ? StepOutcome::Declined : StepOutcome::Impossible;
    if (!info.hProcess) return StepOutcome::Impossible;
    WaitPainting(info.hProcess);
    DWORD code = 0;
    const bool ended = GetExitCodeProcess(info.hProcess, &code);
    CloseHandle(info.hProcess);
    return ended ? OutcomeOfExitCode(code) : StepOutcome::Impossible;
}

}  // namespace zv
