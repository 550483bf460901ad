// A handle of the system's that closes itself: registry keys, process, token, file and search
// handles, drawing objects and icons, device contexts.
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
inline BOOL CloseSearch(HANDLE search) { return FindClose(search); }
template <typename Object>
BOOL DeleteDrawingObject(Object object) {
    return DeleteObject(object);
}
inline BOOL DestroyIconObject(HICON icon) { return DestroyIcon(icon); }
inline BOOL DeleteMemoryDC(HDC dc) { return DeleteDC(dc); }
}  // namespace owned_detail

using OwnedKey = Owned<HKEY, owned_detail::CloseKey>;
// A process's, a token's or a file's; a file that could not be opened is held as none.
using OwnedHandle = Owned<HANDLE, owned_detail::CloseObject>;
inline OwnedHandle OwnedFile(HANDLE file) { return OwnedHandle(file == INVALID_HANDLE_VALUE ? nullptr : file); }
// A FindFirstFileW search; one that found nothing is held as none.
using OwnedSearch = Owned<HANDLE, owned_detail::CloseSearch>;
inline OwnedSearch OwnedFind(HANDLE search) { return OwnedSearch(search == INVALID_HANDLE_VALUE ? nullptr : search); }

using OwnedFont = Owned<HFONT, owned_detail::DeleteDrawingObject<HFONT>>;
using OwnedBrush = Owned<HBRUSH, owned_detail::DeleteDrawingObject<HBRUSH>>;
using OwnedBitmap = Owned<HBITMAP, owned_detail::DeleteDrawingObject<HBITMAP>>;
using OwnedIcon = Owned<HICON, owned_detail::DestroyIconObject>;
// A memory device context of CreateCompatibleDC.
using OwnedMemoryDC = Owned<HDC, owned_detail::DeleteMemoryDC>;

// A window's device context (the screen's for none), released when it goes.
class WindowDC {
public:
    explicit WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDC() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC Get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// An object selected into a device context, put back when it goes.
class Selected {
public:
    Selected(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    ~Selected() {
        if (old_) SelectObject(dc_, old_);
    }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

}  // namespace zv
