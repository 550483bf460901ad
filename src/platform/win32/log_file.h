// The silent run's log for IT ("/log FILE"): one UTF-8 line per step, appended, each with its local
// time. A log is a diagnostic: one that cannot be opened is traced and the run goes on.
#pragma once

#include <string>
#include <string_view>

#include "platform/win32/owned_handle.h"

namespace zv::win {

// The first line of a log the program made, after its time.
inline constexpr std::string_view kLogFirstLine = "ZelVanor: journal d'installation";

class LogFile {
public:
    // Opened to append, made when missing; false (traced, with Windows' code) when it cannot be or
    // may not be. Never through a link or a second name of another file. A privileged run (an
    // elevated one, the system account's) appends only to a log the program made, whose first line
    // says so, and only where the administrators could write: the path may be a caller's, pointed
    // at a file or a folder only the privilege could change.
    bool Open(const std::string& path, bool privileged);
    bool IsOpen() const { return static_cast<bool>(file_); }
    void Write(std::string_view line);

private:
    OwnedHandle file_;
};

}  // namespace zv::win
