// The token of this run, and the elevated copy of the program that Windows starts after its prompt.
#pragma once

#include <windows.h>

#include <optional>

#include "platform/ports.h"
#include "platform/token_rights.h"

namespace zv {

// What the system says of this token; nothing readable without TOKEN_QUERY.
TokenFacts FactsOf(HANDLE token);

class Win32Elevation : public Elevation {
public:
    // files: where the elevated copy's program file is found (the running program's own).
    explicit Win32Elevation(FileSystem& files) : files_(files) {}
    // Windows' prompt belongs to the program's active window, or to this one when none is.
    void SetPromptOwner(HWND owner) { owner_ = owner; }

    TokenRights Rights() override;
    bool RunsAsSystemAccount() override;
    ElevatedRun RunElevatedCopy(const std::string& argument) override;
    bool StartWindowsInstallerRemoval(const std::string& productCode) override;

private:
    FileSystem& files_;
    HWND owner_ = nullptr;
    std::optional<TokenRights> rights_;
};

}  // namespace zv
