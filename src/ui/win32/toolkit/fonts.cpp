#include "ui/win32/toolkit/fonts.h"

#include "ui/scale.h"
#include "ui/win32/toolkit/controls.h"

namespace zv::win {

// "MS Sans Serif" is a bitmap face of a few sizes, each drawn for 96 dpi: asked for another size,
// Windows takes the largest that is not larger and the texts come out small and spread. At any
// other scale the windows take its TrueType twin, which every Windows since 2000 has.
const wchar_t* SansSerifFace(int dpi) { return dpi == kDesignDpi ? L"MS Sans Serif" : L"Microsoft Sans Serif"; }

HFONT FontSet::Get(FontRole role, int dpi) {
    auto found = fonts_.find({role, dpi});
    if (found != fonts_.end()) return found->second.Get();
    auto px = [dpi](int design) { return Scaled(design, dpi); };
    const wchar_t* sansSerif = SansSerifFace(dpi);
    HFONT font = nullptr;
    switch (role) {
        case FontRole::Window11: font = MakeFont(sansSerif, px(11)); break;
        case FontRole::Label13: font = MakeFont(sansSerif, px(13)); break;
        case FontRole::Label13Bold: font = MakeFont(sansSerif, px(13), true); break;
        case FontRole::Product19: font = MakeFont(L"Arial", px(19), true, true); break;
        case FontRole::Completion16: font = MakeFont(sansSerif, px(16)); break;
        case FontRole::Title19: font = MakeFont(sansSerif, px(19)); break;
        case FontRole::Mail13: font = MakeFont(sansSerif, px(13), false, false, true); break;
    }
    fonts_.emplace(std::make_pair(role, dpi), OwnedFont(font));
    return font;
}

}  // namespace zv::win
