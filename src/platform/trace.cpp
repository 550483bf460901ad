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

}  // namespace zv
