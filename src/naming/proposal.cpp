/*
 * Builds the name from the stamps. Both year forms are made on every call and the year choice
 * picks one, so the proposal always equals one of the captions.
 */
#include "naming/proposal.h"

namespace zv {

Proposal ProposalFor(const Stamps& stamps, std::string_view timeStamp, bool yearSelected, bool hourTicked) {
    const std::string timePart = hourTicked ? "-" + std::string(timeStamp) : std::string();
    // With 2024, 06-05 and a ticked 09-07, this gives "06-05-09-07" and the next line
    // "2024-06-05-09-07".
    const std::string without = StripYear(stamps.monthDay, stamps.year) + timePart;
    const std::string with = AddYear(stamps.monthDay, stamps.year) + timePart;
    return Proposal{yearSelected ? with : without, with, without};
}

std::string ProposalWithText(std::string_view baseName, bool textTicked, std::string_view text) {
    if (!textTicked) return std::string(baseName);
    return std::string(baseName) + " " + std::string(text);
}

std::string TextSuffix(bool textTicked, std::string_view text) {
    // An empty text adds no blank here, since CreateFolderIn refuses a name that ends in one.
    if (!textTicked || text.empty()) return {};
    return " " + std::string(text);
}

std::string FolderName(std::string_view baseName, bool textTicked, std::string_view text) {
    return std::string(baseName) + TextSuffix(textTicked, text);
}

}  // namespace zv
