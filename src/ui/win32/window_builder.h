// Creates a window's controls by walking its description.
#pragma once

#include <map>
#include <memory>

#include "platform/win32/wide.h"
#include "ui/win32/controls.h"
#include "ui/win32/fonts.h"
#include "ui/window_description.h"

namespace zv::win {

std::unique_ptr<Control> CreateControl(ControlKind kind, const ControlArgs& args, bool firstOfGroup);

// Every control of the description, children of the window at their places in its client area.
// Push buttons and edits paint themselves; every other control takes the window's colours, a
// memo the system's window colours.
template <typename Name>
std::map<Name, std::unique_ptr<Control>> CreateControls(HWND window, const WindowDescription<Name>& description,
                                                        FontSet& fonts) {
    std::map<Name, std::unique_ptr<Control>> controls;
    ControlKind previous = ControlKind::Label;
    for (const auto& c : description.controls) {
        ControlLook look{fonts.Get(c.font), ColourOf(c.colour), nullptr};
        if (c.kind == ControlKind::Memo) look = ControlLook{fonts.Get(c.font), CLR_INVALID, GetSysColorBrush(COLOR_WINDOW)};
        const ControlArgs args{.parent = window,
                               .id = c.id,
                               .text = Wide(c.caption),
                               .left = description.Left(c.control),
                               .top = description.Top(c.control),
                               .width = c.width,
                               .height = c.height,
                               .look = look,
                               .visible = c.visible};
        controls.emplace(c.control, CreateControl(c.kind, args, previous != ControlKind::RadioButton));
        previous = c.kind;
    }
    return controls;
}

inline bool PaintsItself(ControlKind kind) { return kind == ControlKind::PushButton || kind == ControlKind::Edit; }

}  // namespace zv::win
