// Creates a window's controls by walking its description.
#pragma once

#include <map>
#include <memory>

#include "platform/win32/wide.h"
#include "ui/win32/toolkit/controls.h"
#include "ui/win32/toolkit/fonts.h"
#include "ui/scale.h"
#include "ui/window_description.h"

namespace zv::win {

std::unique_ptr<Control> CreateControl(ControlKind kind, const ControlArgs& args, bool firstOfGroup);

// Every control of the description, children of the window at their places in its client area;
// a memo takes the system's window colours.
// Places and sizes at the window's scale.
template <typename Name>
std::map<Name, std::unique_ptr<Control>> CreateControls(HWND window, const WindowDescription<Name>& description,
                                                        FontSet& fonts, int dpi) {
    std::map<Name, std::unique_ptr<Control>> controls;
    ControlKind previous = ControlKind::Label;
    for (const auto& c : description.controls) {
        HFONT font = fonts.Get(c.font, dpi);
        ControlLook look{font, ColourOf(c.colour), nullptr};
        if (c.kind == ControlKind::Memo) look = ControlLook{font, CLR_INVALID, GetSysColorBrush(COLOR_WINDOW)};
        const ControlArgs args{.parent = window,
                               .id = c.id,
                               .text = Wide(c.caption),
                               .left = Scaled(description.Left(c.control), dpi),
                               .top = Scaled(description.Top(c.control), dpi),
                               .width = Scaled(c.width, dpi),
                               .height = Scaled(c.height, dpi),
                               .look = look,
                               .visible = c.visible,
                               .dpi = dpi};
        controls.emplace(c.control, CreateControl(c.kind, args, previous != ControlKind::RadioButton));
        previous = c.kind;
    }
    return controls;
}

// Push buttons and edits draw their own background, and a bitmap covers its whole control; every
// other control takes its window's colours (an icon's transparent pixels show them).
inline bool PaintsItself(ControlKind kind) {
    return kind == ControlKind::PushButton || kind == ControlKind::Edit || kind == ControlKind::Bitmap;
}

}  // namespace zv::win
