#include "platform/win32/win32_elevation.h"

#include <shellapi.h>

#include <string>

#include "platform/win32/shell_library.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_system.h"
#include "shell/elevated_step.h"

namespace zv {
namespace {

// A token of the default kind that is an administrator's runs without User Account Control: it may
// change the machine. A limited token is an administrator's under it (its administrators' group is
// for denying only, so the membership test says no). A token that cannot be read counts as elevated:
// the step is tried, and a refusal shows its message.
TokenRights RightsOf(HANDLE token) {
    TOKEN_ELEVATION elevation{};
    TOKEN_ELEVATION_TYPE type{};
    DWORD size = 0;
    if (!GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) ||
        !GetTokenInformation(token, TokenElevationType, &type, sizeof type, &size))
        return TokenRights::Elevated;
    if (elevation.TokenIsElevated) return TokenRights::Elevated;
    if (type == TokenElevationTypeLimited) return TokenRights::Elevatable;
    BYTE administrators[SECURITY_MAX_SID_SIZE];
    DWORD sidSize = sizeof administrators;
    HANDLE impersonation = nullptr;
    BOOL member = FALSE;
    const bool known = CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, administrators, &sidSize) &&
                       DuplicateToken(token, SecurityIdentification, &impersonation) &&
                       CheckTokenMembership(impersonation, administrators, &member);
    if (impersonation) CloseHandle(impersonation);
    return !known || member ? TokenRights::Elevated : TokenRights::Standard;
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

TokenRights Win32Elevation::Rights() {
    if (!rights_) {
        HANDLE token = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY | TOKEN_DUPLICATE, &token)) {
            rights_ = TokenRights::Elevated;
        } else {
            rights_ = RightsOf(token);
            CloseHandle(token);
        }
    }
    return *rights_;
}

StepOutcome Win32Elevation::RunElevated(InstallationStep step) {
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
