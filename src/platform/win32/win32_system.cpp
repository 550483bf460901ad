#include "platform/win32/win32_system.h"

#include <windows.h>

#include <vector>

#include "naming/current_folder.h"
#include "platform/win32/wide.h"

namespace zv {
namespace {

// Calls a "fill this buffer" API until the buffer was large enough.
template <typename Call>
std::string GrowingBuffer(Call call) {
    std::vector<wchar_t> buffer(MAX_PATH + 1);
    for (;;) {
        const DWORD length = call(buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) return Narrow(std::wstring_view(buffer.data(), length));
        buffer.resize(length + 1 > buffer.size() * 2 ? length + 1 : buffer.size() * 2);
    }
}

}  // namespace

std::string Win32FileSystem::WindowsDirectory() {
    return GrowingBuffer([](wchar_t* b, DWORD n) { return static_cast<DWORD>(GetWindowsDirectoryW(b, n)); });
}

bool Win32FileSystem::AnyEntryExists(const std::string& path) {
    WIN32_FIND_DATAW data;
    const HANDLE find = FindFirstFileW(Wide(path).c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return false;
    FindClose(find);
    return true;
}

bool Win32FileSystem::FileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32FileSystem::CopyWithoutOverwrite(const std::string& from, const std::string& to) {
    return CopyFileW(Wide(from).c_str(), Wide(to).c_str(), TRUE) != 0;
}

bool Win32FileSystem::CreateOneDirectory(const std::string& path) {
    return CreateDirectoryW(Wide(path).c_str(), nullptr) != 0;
}

std::string Win32FileSystem::WorkingDirectory() {
    return GrowingBuffer([](wchar_t* b, DWORD n) { return GetCurrentDirectoryW(n, b); });
}

std::string Win32FileSystem::ExistingFolder(const std::string& text) {
    if (text.empty()) return {};
    const std::wstring wide = Wide(text);
    // Makes the path absolute and drops the trailing dot of the menu command's "%V.".
    const std::string full = WithoutTrailingSeparator(
        GrowingBuffer([&](wchar_t* b, DWORD n) { return GetFullPathNameW(wide.c_str(), n, b, nullptr); }));
    if (full.empty()) return {};
    const DWORD attributes = GetFileAttributesW(Wide(full).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return {};
    return full;
}

std::string Win32FileSystem::OwnExecutablePath() {
    std::vector<wchar_t> buffer(MAX_PATH + 1);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) return Narrow(std::wstring_view(buffer.data(), length));
        buffer.resize(buffer.size() * 2);
    }
}

LocalDateTime Win32Clock::Now() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return LocalDateTime{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute};
}

void Win32Lifecycle::RequestEnd() {
    endRequested_ = true;
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);  // wakes the loop that checks the flag
}

void Win32Lifecycle::EndAtOnce() { ExitProcess(0); }

bool Win32Lifecycle::EndRequested() const { return endRequested_; }

}  // namespace zv
