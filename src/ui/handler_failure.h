#pragma once

#include <stdexcept>

namespace zv {

// A failure inside an event handler: the message loop shows its text in the "ZelVanor" error box
// and the program goes on.
class HandlerFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace zv
