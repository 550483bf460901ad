#include "platform/win32/win32_step_lock.h"

#include <windows.h>
#include <sddl.h>

#include <string>

namespace zv {
namespace {

// "S-1-5-21-…" of the token's user; empty when it cannot be read.
std::wstring UserSid() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    OwnedHandle owned(token);
    BYTE buffer[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
    DWORD size = 0;
    if (!GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size)) return {};
    wchar_t* text = nullptr;
    if (!ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, &text)) return {};
    std::wstring sid(text);
    LocalFree(text);
    return sid;
}

}  // namespace

bool Win32StepLock::Lock(bool perUser, std::uint32_t waitMilliseconds) {
    std::wstring name = L"Global\\ZelVanor.Installation";
    if (perUser) {
        const std::wstring sid = UserSid();
        if (sid.empty()) return false;
        name += L"." + sid;
    }
    OwnedHandle mutex(CreateMutexW(nullptr, FALSE, name.c_str()));
    if (!mutex) return false;
    // An abandoned lock (a run that was stopped) is as good as a free one.
    const DWORD waited = WaitForSingleObject(mutex.Get(), waitMilliseconds);
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) return false;
    mutex_ = std::move(mutex);
    return true;
}

void Win32StepLock::Unlock() {
    if (mutex_) ReleaseMutex(mutex_.Get());
    mutex_.Reset();
}

}  // namespace zv
