// The token of this run, and the elevated copy of the program that Windows starts after its prompt.
#pragma once

#include <windows.h>

#include <optional>

#include "platform/ports.h"

namespace zv {

class Win32Elevation : public Elevation {
public:
    // Windows' prompt belongs to the program's active window, or to this one when none is.
    void SetPromptOwner(HWND owner) { owner_ = owner; }

    TokenRights Rights() override;
    StepOutcome RunElevated(InstallationStep step) override;

private:
    HWND owner_ = nullptr;
    std::optional<TokenRights> rights_;
};

}  // namespace zv
