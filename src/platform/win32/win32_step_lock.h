// The installation's step lock on Win32: a named mutex in the global namespace, so that runs in
// every session (an elevated copy, SYSTEM's deployment agent, a user's second window) see it; the
// user's installation's carries the user's SID in its name.
#pragma once

#include "platform/ports.h"
#include "platform/win32/owned_handle.h"

namespace zv {

class Win32StepLock : public StepLock {
public:
    bool Lock(bool perUser, std::uint32_t waitMilliseconds) override;
    void Unlock() override;

private:
    OwnedHandle mutex_;
};

}  // namespace zv
