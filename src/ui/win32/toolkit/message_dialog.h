// Our message box: French captions on every system, and a title-bar close that a confirmation
// tells apart from "&Non". Modal, centred on the screen.
#pragma once

#include <windows.h>

#include <string>

#include "platform/ports.h"

namespace zv::win {

class Win32Dialogs : public Dialogs {
public:
    Answer Show(MessageKind kind, const std::string& text, bool yesElevates = false) override;
};

// The window that owns a box when no window of the program is active (the boxes of start-up):
// the program's task-bar window, so that no box gets a task-bar button of its own.
void SetBoxOwner(HWND owner);

// The box for a failure that escaped a handler: titled "ZelVanor", error icon, "OK".
void ShowFailure(const std::string& text);

}  // namespace zv::win
