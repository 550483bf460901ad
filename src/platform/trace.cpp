/*
 * Hands trace lines to the one sink shared by the whole program and builds the text of coded and
 * dated lines; a line traced while no sink is set is dropped, not kept for later.
 */
#include "platform/trace.h"

#include "platform/ascii.h"

namespace zv {
namespace {

TraceSink sink = nullptr;

}  // namespace

void SetTraceSink(TraceSink newSink) { sink = newSink; }

void Trace(std::string_view line) {
    if (sink) sink(line);
}

std::string WithCode(std::string_view what, unsigned long code) {
    return std::string(what) + " (error " + Decimal(code) + ")";
}

std::string TimedLine(const LocalDateTime& at, std::string_view line) {
    // Pads to two digits: 9 becomes 09, 12 stays.
    const auto two = [](int value) { return (value < 10 ? "0" : "") + Decimal(static_cast<unsigned long>(value)); };
    return Decimal(static_cast<unsigned long>(at.year)) + "-" + two(at.month) + "-" + two(at.day) + " " + two(at.hour) +
           ":" + two(at.minute) + ":" + two(at.second) + " " + std::string(line) + "\r\n";
}

}  // namespace zv
