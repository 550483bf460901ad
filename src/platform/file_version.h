// A program file's version as its version record's fixed part gives it (VS_FIXEDFILEINFO's file
// version): major, minor, build and revision, compared part by part.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>

#include "platform/ascii.h"

namespace zv {

struct FileVersion {
    std::array<std::uint16_t, 4> parts{};
    auto operator<=>(const FileVersion&) const = default;
};

// As the Apps entry, Windows Installer and winget say it, one build from the next: "2.2.0".
inline std::string DisplayText(const FileVersion& version) {
    return Decimal(version.parts[0]) + "." + Decimal(version.parts[1]) + "." + Decimal(version.parts[2]);
}

// As a log gives it: "2.2.0.0".
inline std::string FullText(const FileVersion& version) {
    return DisplayText(version) + "." + Decimal(version.parts[3]);
}

}  // namespace zv
