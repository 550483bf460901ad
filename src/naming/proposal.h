// The naming rules of the main window: what the proposal and the two year captions show for each
// combination of the year choice and the hour option, and how the user's text joins the name.
#pragma once

#include <string>
#include <string_view>

#include "naming/stamps.h"

namespace zv {

struct Proposal {
    std::string label2;
    std::string anneeCaption;
    std::string normalCaption;
};

Proposal ProposalFor(const Stamps& stamps, std::string_view timeStamp, bool yearSelected, bool hourTicked);

// What the proposal label shows: the blank comes with a ticked text option even when the text is empty.
std::string ProposalWithText(std::string_view baseName, bool textTicked, std::string_view text);

// The part of the folder name that the user's text adds.
std::string TextSuffix(bool textTicked, std::string_view text);

std::string FolderName(std::string_view baseName, bool textTicked, std::string_view text);

}  // namespace zv
