// While a modal window or box is up, no other window of the program takes input.
#pragma once

#include <windows.h>

#include <vector>

namespace zv::win {

// Disables every visible, enabled top-level window of this thread but one (which the modal
// window's own machinery looks after), and gives each its input back on Restore or at the end.
class ProgramWindowsDisabled {
public:
    explicit ProgramWindowsDisabled(HWND except);
    ~ProgramWindowsDisabled() { Restore(); }
    ProgramWindowsDisabled(const ProgramWindowsDisabled&) = delete;
    ProgramWindowsDisabled& operator=(const ProgramWindowsDisabled&) = delete;
    void Restore();

private:
    std::vector<HWND> disabled_;
};

}  // namespace zv::win
