#include "platform/win32/log_file.h"

#include <windows.h>

#include "platform/trace.h"
#include "platform/win32/wide.h"

namespace zv::win {

// Appending only (no right to change what is there), and shared: a deployment's other runs, or
// someone reading it, may hold it open too.
bool LogFile::Open(const std::string& path) {
    file_ = OwnedFile(CreateFileW(Wide(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    return IsOpen();
}

void LogFile::Write(std::string_view line) {
    if (!file_) return;
    SYSTEMTIME now;
    GetLocalTime(&now);
    const std::string text = TimedLine({now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond}, line);
    DWORD written = 0;
    WriteFile(file_.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace zv::win
