/*
 * Finds out what rights the process token gives, and starts the two processes that can do more: an
 * elevated copy of the program, and Windows Installer for a removal. The token's facts go through
 * RightsOf once, and rights_ keeps the result. The elevated copy is waited for and its exit code
 * handed back, while the installer is left to run on its own. A prompt owner has to be set before
 * RunElevatedCopy to have any effect on it.
 */
#include "platform/win32/win32_elevation.h"

#include <shellapi.h>

#include <string>

#include "platform/token_rights.h"
#include "platform/trace.h"
#include "platform/win32/owned_handle.h"
#include "platform/win32/shell_library.h"
#include "platform/win32/wide.h"

namespace zv {

// A limited token's administrators' group is for denying only: the membership test says no.
TokenFacts FactsOf(HANDLE token) {
    TokenFacts facts;
    TOKEN_ELEVATION elevation{};
    TOKEN_ELEVATION_TYPE type{};
    DWORD size = 0;
    // Both queries have to succeed; otherwise the caller gets readable as false and the remaining
    // facts at their defaults.
    facts.readable = GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) &&
                     GetTokenInformation(token, TokenElevationType, &type, sizeof type, &size);
    if (!facts.readable) return facts;
    facts.elevated = elevation.TokenIsElevated != 0;
    facts.limited = type == TokenElevationTypeLimited;
    BYTE administrators[SECURITY_MAX_SID_SIZE];
    DWORD sidSize = sizeof administrators;
    OwnedHandle impersonation;
    BOOL member = FALSE;
    // CheckTokenMembership accepts only an impersonation token, and a process has a primary one,
    // hence the duplicate. The handle passed in therefore needs TOKEN_DUPLICATE besides
    // TOKEN_QUERY.
    const bool known = CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, administrators, &sidSize) &&
                       DuplicateToken(token, SecurityIdentification, impersonation.Out()) &&
                       CheckTokenMembership(impersonation.Get(), administrators, &member);
    // Only a definite no from the membership test makes this false; a failure in any of the three
    // calls counts as administrator.
    facts.administrator = !known || member;
    return facts;
}

namespace {

// Until the process ends. The program's windows go on painting meanwhile; input waits in the
// queue (Windows' prompt has the screen while it is up).
void WaitPainting(HANDLE process) {
    for (;;) {
        const DWORD woke = MsgWaitForMultipleObjects(1, &process, FALSE, INFINITE, QS_PAINT | QS_SENDMESSAGE);
        // With one handle, WAIT_OBJECT_0 is the process's end and WAIT_OBJECT_0 + 1 a message; a
        // failed wait also leaves, so the loop cannot spin on an error.
        if (woke != WAIT_OBJECT_0 + 1) return;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT)) DispatchMessageW(&message);
    }
}

}  // namespace

TokenRights Win32Elevation::Rights() {
    // Worked out on the first call only. A token that cannot be opened counts as Elevated, and
    // that answer is kept too.
    if (!rights_) {
        OwnedHandle token;
        rights_ = OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY | TOKEN_DUPLICATE, token.Out())
                      ? RightsOf(FactsOf(token.Get()))
                      : TokenRights::Elevated;
    }
    return *rights_;
}

bool Win32Elevation::RunsAsSystemAccount() {
    OwnedHandle token;
    // The SID that TOKEN_USER points to is written behind it in the same buffer, so there is room
    // for the longest one.
    BYTE buffer[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
    DWORD size = 0;
    return OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.Out()) &&
           GetTokenInformation(token.Get(), TokenUser, buffer, sizeof buffer, &size) &&
           IsWellKnownSid(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, WinLocalSystemSid);
}

ElevatedRun Win32Elevation::RunElevatedCopy(const std::string& argumentText) {
    using ShellExecuteExFunction = BOOL(WINAPI*)(SHELLEXECUTEINFOW*);
    const auto execute = ShellEntry<ShellExecuteExFunction>("ShellExecuteExW");
    const std::wstring program = Wide(files_.OwnExecutablePath());
    if (!execute || program.empty()) return {};
    const std::wstring argument = Wide(argumentText);

    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    // NOCLOSEPROCESS yields the process handle to wait on, which is then ours to close; NOASYNC
    // keeps the call from returning before the launch is done; NO_UI leaves error messages to the
    // caller.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    HWND active = GetActiveWindow();
    info.hwnd = active ? active : owner_;
    info.lpVerb = L"runas";
    info.lpFile = program.c_str();
    info.lpParameters = argument.c_str();
    info.nShow = SW_HIDE;
    // A refusal at the prompt arrives as ERROR_CANCELLED, which keeps the user's no apart from a
    // real failure.
    if (!execute(&info))
        return {GetLastError() == ERROR_CANCELLED ? ElevatedRun::Status::Declined : ElevatedRun::Status::NotStarted};
    const OwnedHandle process(info.hProcess);
    // The shell can report success without handing over a process; there is then nothing to wait
    // for.
    if (!process) return {};
    WaitPainting(process.Get());
    DWORD code = 0;
    if (!GetExitCodeProcess(process.Get(), &code)) return {};
    return {ElevatedRun::Status::Ended, code};
}

// Windows Installer's own program from System32, never one found on the search path; it asks for
// elevation itself through its service.
bool Win32Elevation::StartWindowsInstallerRemoval(const std::string& productCode) {
    wchar_t system[MAX_PATH];
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    // Zero is a failure, and a length of MAX_PATH or more means the buffer was too small and holds
    // no usable path.
    if (length == 0 || length >= MAX_PATH) return false;
    const std::wstring program = std::wstring(system, length) + L"\\msiexec.exe";
    // Not const, because CreateProcessW may write into the command line it is given.
    std::wstring commandLine = L"\"" + program + L"\" /x " + Wide(productCode);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, system, &startup,
                        &started)) {
        Trace(WithCode("Windows Installer's removal cannot be started", GetLastError()));
        return false;
    }
    // Lets the installer's window come to the front, which Windows may otherwise deny to a process
    // just started.
    AllowSetForegroundWindow(started.dwProcessId);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    Trace("handed over to Windows Installer: " + productCode);
    return true;
}

}  // namespace zv
