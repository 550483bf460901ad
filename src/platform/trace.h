// One trace for whoever must fix a failure: each failure the program meets and goes on from (a
// registry key refused, a file that could not be made) is told there with what it concerns and
// the system's code. The entry points it at the debugger's output (OutputDebugStringW; under Wine,
// WINEDEBUG=+debugstr shows it); without a sink it goes nowhere.
#pragma once

#include <string>
#include <string_view>

#include "platform/ports.h"

namespace zv {

using TraceSink = void (*)(std::string_view line);
void SetTraceSink(TraceSink sink);
void Trace(std::string_view line);
// The system's code of a failure, as the trace gives it.
std::string WithCode(std::string_view what, unsigned long code);
// A log's line: "2026-12-17 09:05:03 " and the line, ended for Windows' editors.
std::string TimedLine(const LocalDateTime& at, std::string_view line);

}  // namespace zv
