// The silent run's log for IT ("/log FILE"): one UTF-8 line per step, appended, each with its local
// time.
#pragma once

#include <string>
#include <string_view>

#include "platform/win32/owned_handle.h"

namespace zv::win {

class LogFile {
public:
    // Opened to append, made when missing; false when it cannot be.
    bool Open(const std::string& path);
    bool IsOpen() const { return static_cast<bool>(file_); }
    void Write(std::string_view line);

private:
    OwnedHandle file_;
};

}  // namespace zv::win
