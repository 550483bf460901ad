// Work that the program's first picture does not need, left until that picture is on the screen:
// it runs once, the first time the message loop finds nothing else to do (every window shown has
// painted, no input waits), so the windows appear sooner by what it costs.
#pragma once

#include <functional>

namespace zv::win {

void AfterFirstPicture(std::function<void()> work);

// Called by the message loop before it waits: runs what is waiting once nothing else is pending.
// True when it ran something.
bool RunWorkAfterFirstPictureWhenIdle();

}  // namespace zv::win
