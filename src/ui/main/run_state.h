// Values set at start or by the handlers and shared by the main window's rules.
#pragma once

#include <string>

#include "naming/stamps.h"

namespace zv {

struct RunState {
    int buttonPairWidth = 0;
    bool withYear = false;
    bool yearLocked = false;      // set by IT: neither shown changeable nor saved
    bool yearFromPolicy = false;  // IT gives a start value: "no year" is saved as a choice
    bool registered = false;
    Stamps stamps;
    std::string timeStamp;
    std::string baseName;
    std::string currentFolder;
};

}  // namespace zv
