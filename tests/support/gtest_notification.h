// GoogleTest's Notification, which its thread support declares and only its own thread tests use,
// for the Windows builds: their -win32 runtime has no std::mutex or std::condition_variable, which
// GoogleTest's version is made of. The program's tests run on one thread.
#pragma once

#include <atomic>

namespace testing::internal {

class Notification {
public:
    Notification() = default;
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    void Notify() { notified_.store(true); }
    void WaitForNotification() {
        while (!notified_.load()) {
        }
    }

private:
    std::atomic<bool> notified_{false};
};

}  // namespace testing::internal
