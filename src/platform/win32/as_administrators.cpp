/*
 * Puts a restricted impersonation token on the calling thread for as long as the object lives, so
 * it must be destroyed on the thread that made it.
 */
#include "platform/win32/as_administrators.h"

#include <windows.h>

#include "platform/win32/owned_handle.h"

namespace zv::win {

ActingAsAdministrators::ActingAsAdministrators() {
    OwnedHandle own;
    OwnedHandle restricted;
    OwnedHandle impersonation;
    BYTE administrators[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof administrators;
    SID_AND_ATTRIBUTES restrictTo{administrators, 0};
    // The thread's token is set last, so a failure in an earlier call leaves the thread as it was.
    acting_ = OpenProcessToken(GetCurrentProcess(), TOKEN_DUPLICATE | TOKEN_QUERY, own.Out()) &&
              CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, administrators, &size) &&
              CreateRestrictedToken(own.Get(), 0, 0, nullptr, 0, nullptr, 1, &restrictTo, restricted.Out()) &&
              DuplicateToken(restricted.Get(), SecurityImpersonation, impersonation.Out()) &&
              SetThreadToken(nullptr, impersonation.Get());
    // Read before the handles close, which could change the code.
    if (!acting_) error_ = GetLastError();
}

ActingAsAdministrators::~ActingAsAdministrators() {
    if (acting_) RevertToSelf();
}

}  // namespace zv::win
