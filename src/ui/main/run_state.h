// Values set at start or by the handlers and shared by the main window's rules.
#pragma once

#include <optional>
#include <string>

#include "naming/stamps.h"

namespace zv {

struct RunState {
    int buttonPairWidth = 0;
    bool withYear = false;
    bool yearLocked = false;         // set by IT: neither shown changeable nor saved
    std::optional<bool> yearPolicy;  // IT's start value: the user's choice is kept only against it
    bool registered = false;
    Stamps stamps;
    std::string timeStamp;
    std::string baseName;
    std::string currentFolder;
};

}  // namespace zv
