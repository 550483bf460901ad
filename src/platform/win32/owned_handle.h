// A handle of the system's that closes itself: registry keys, process, token and file handles.
#pragma once

#include <windows.h>

#include <utility>

namespace zv {

template <typename Handle, BOOL (*Close)(Handle)>
class Owned {
public:
    Owned() = default;
    explicit Owned(Handle handle) : handle_(handle) {}
    ~Owned() { Reset(); }
    Owned(Owned&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Owned& operator=(Owned&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;

    Handle Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    // For the calls that hand one back: whatever was held is closed first.
    Handle* Out() {
        Reset();
        return &handle_;
    }
    void Reset() {
        if (handle_) Close(handle_);
        handle_ = nullptr;
    }

private:
    Handle handle_ = nullptr;
};

namespace owned_detail {
inline BOOL CloseKey(HKEY key) { return RegCloseKey(key) == ERROR_SUCCESS; }
inline BOOL CloseObject(HANDLE handle) { return CloseHandle(handle); }
}  // namespace owned_detail

using OwnedKey = Owned<HKEY, owned_detail::CloseKey>;
// A process's, a token's or a file's; a file that could not be opened is held as none.
using OwnedHandle = Owned<HANDLE, owned_detail::CloseObject>;
inline OwnedHandle OwnedFile(HANDLE file) { return OwnedHandle(file == INVALID_HANDLE_VALUE ? nullptr : file); }

}  // namespace zv
