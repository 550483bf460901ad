// The program's windows made in this process, as its entry makes them, on a machine of fakes: for
// what Wine cannot show of the started program (a high-contrast theme's state, a move to a monitor
// of another scale) and for the walkthrough's picture under a theme.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "test_machine.h"
#include "ui/win32/main_window.h"

namespace zv::e2e {

// Dispatches the messages of this process's windows for about this long.
inline void PumpOwnMessages(int milliseconds) {
    for (int waited = 0; waited < milliseconds; waited += 10) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        Sleep(10);
    }
}

// A main window on its own machine; its fonts outlive it, and the about window can share them.
struct InProcessMainWindow {
    explicit InProcessMainWindow(LocalDateTime now = {2024, 6, 5, 9, 7}) : clock(now) {}
    // folder: as the explorer's verb passes it; registered: a complete registration (the labels
    // below the completion button), or not (the button).
    bool Create(const std::string& folder, bool registered) {
        machine.files.folders.insert(folder);
        return window.Create({folder, InstallationCheck{.registered = registered}}, nullptr);
    }

    test::TestMachine machine;
    test::FixedClock clock;
    win::FontSet fonts;
    win::MainWindow window{Services{machine.store, machine.flows, machine.files, machine.dialogs, clock},
                           machine.lifecycle, fonts};
};

}  // namespace zv::e2e
