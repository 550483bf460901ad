#include "platform/trace.h"

namespace zv {
namespace {

TraceSink sink = nullptr;

}  // namespace

void SetTraceSink(TraceSink newSink) { sink = newSink; }

void Trace(std::string_view line) {
    if (sink) sink(line);
}

// Digits written by hand: the library's number formatting brings all of printf into the program.
std::string WithCode(std::string_view what, unsigned long code) {
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + code % 10));
        code /= 10;
    } while (code != 0);
    return std::string(what) + " (error " + digits + ")";
}

}  // namespace zv
