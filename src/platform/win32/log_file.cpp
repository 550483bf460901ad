#include "platform/win32/log_file.h"

#include <windows.h>

#include <optional>

#include "platform/trace.h"
#include "platform/win32/as_administrators.h"
#include "platform/win32/wide.h"

namespace zv::win {
namespace {

// Appending only (no right to change what is there), reading for its first line, and shared: a
// deployment's other runs, or someone reading it, may hold it open too. A link is opened itself.
HANDLE OpenLog(const std::wstring& path, DWORD disposition) {
    return CreateFileW(path.c_str(), FILE_APPEND_DATA | FILE_READ_DATA | FILE_READ_ATTRIBUTES,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

bool BeginsAsOurLog(HANDLE file) {
    char start[128] = {};
    DWORD read = 0;
    if (!ReadFile(file, start, sizeof start, &read, nullptr)) return false;
    const std::string_view text(start, read);
    const std::size_t end = text.find("\r\n");
    if (end == std::string_view::npos) return false;
    const std::string_view first = text.substr(0, end);
    return first.size() > kLogFirstLine.size() && first.substr(first.size() - kLogFirstLine.size()) == kLogFirstLine;
}

}  // namespace

bool LogFile::Open(const std::string& path, bool privileged) {
    const std::wstring wide = Wide(path);
    OwnedHandle file;
    bool made = false;
    DWORD error = ERROR_SUCCESS;
    {
        // Opened, or made, with no more than the administrators' rights: the access is the
        // handle's, so it holds for every later line.
        std::optional<ActingAsAdministrators> asAdministrators;
        if (privileged && !asAdministrators.emplace()) {
            Trace(WithCode("no log: " + path + " cannot be opened with only the administrators' rights",
                           asAdministrators->Error()));
            return false;
        }
        file = OwnedFile(OpenLog(wide, CREATE_NEW));
        made = static_cast<bool>(file);
        if (!made && GetLastError() == ERROR_FILE_EXISTS) file = OwnedFile(OpenLog(wide, OPEN_EXISTING));
        if (!file) error = GetLastError();
    }
    if (!file) {
        Trace(WithCode("no log: " + path + " cannot be opened", error));
        return false;
    }
    BY_HANDLE_FILE_INFORMATION info;
    const char* refused = nullptr;
    if (!GetFileInformationByHandle(file.Get(), &info))
        refused = "cannot be looked at";
    else if (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY))
        refused = "is a link or a folder";
    else if (info.nNumberOfLinks > 1)
        refused = "is another name of a file";
    else if (!made && privileged && !BeginsAsOurLog(file.Get()))
        refused = "is not a log this program made";
    if (refused) {
        Trace("no log: " + path + " " + refused + ", left as it is");
        return false;
    }
    file_ = std::move(file);
    if (made) Write(kLogFirstLine);
    return true;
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
