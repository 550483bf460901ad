#include "ui/win32/toolkit/fonts.h"

#include "ui/scale.h"
#include "ui/win32/toolkit/controls.h"

namespace zv::win {

FontSet::~FontSet() {
    for (const auto& [role, font] : fonts_) DeleteObject(font);
}

HFONT FontSet::Get(FontRole role, int dpi) {
    auto found = fonts_.find({role, dpi});
    if (found != fonts_.end()) return found->second;
    auto px = [dpi](int design) { return Scaled(design, dpi); };
    HFONT font = nullptr;
    switch (role) {
        case FontRole::Window11: font = MakeFont(L"MS Sans Serif", px(11)); break;
        case FontRole::Label13: font = MakeFont(L"MS Sans Serif", px(13)); break;
        case FontRole::Label13Bold: font = MakeFont(L"MS Sans Serif", px(13), true); break;
        case FontRole::Product19: font = MakeFont(L"Arial", px(19), true, true); break;
        case FontRole::Completion16: font = MakeFont(L"MS Sans Serif", px(16)); break;
        case FontRole::Title19: font = MakeFont(L"MS Sans Serif", px(19)); break;
        case FontRole::Mail13: font = MakeFont(L"MS Sans Serif", px(13), false, false, true); break;
    }
    fonts_.emplace(std::make_pair(role, dpi), font);
    return font;
}

COLORREF ColourOf(ColourRole role) {
    switch (role) {
        case ColourRole::WindowText: return CLR_INVALID;
        case ColourRole::Navy: return RGB(0, 0, 128);
        case ColourRole::Blue: return RGB(0, 0, 255);
        case ColourRole::Yellow: return RGB(255, 255, 0);
        case ColourRole::White: return RGB(255, 255, 255);
        case ColourRole::Red: return RGB(255, 0, 0);
    }
    return CLR_INVALID;
}

}  // namespace zv::win
