// Creates a window's controls by walking its description.
#pragma once

#include <map>
#include <memory>

#include "platform/win32/wide.h"
#include "ui/scale.h"
#include "ui/win32/toolkit/accessible_names.h"
#include "ui/win32/toolkit/controls.h"
#include "ui/win32/toolkit/fonts.h"
#include "ui/window_description.h"

namespace zv::win {

// takesFocus: a control of a kind that usually takes none (a label) has a place in the tab order.
std::unique_ptr<Control> CreateControl(ControlKind kind, const ControlArgs& args, bool firstOfGroup, bool takesFocus);

// Every control of the description, children of the window at their places in its client area;
// a memo takes the system's window colours.
// Places and sizes at the window's scale.
template <typename Name, typename Event>
std::map<Name, std::unique_ptr<Control>> CreateControls(HWND window, const WindowDescription<Name, Event>& description,
                                                        FontSet& fonts, int dpi) {
    std::map<Name, std::unique_ptr<Control>> controls;
    ControlKind previous = ControlKind::Label;
    for (const auto& c : description.controls) {
        HFONT font = fonts.Get(c.font, dpi);
        const ControlLook look{.font = font, .text = c.colour, .onSystemWindow = c.kind == ControlKind::Memo};
        const ControlArgs args{.parent = window,
                               .id = description.IdOf(c.control),
                               .text = Wide(c.caption.Get()),
                               .left = Scaled(description.Left(c.control), dpi),
                               .top = Scaled(description.Top(c.control), dpi),
                               .width = Scaled(c.width, dpi),
                               .height = Scaled(c.height, dpi),
                               .look = look,
                               .visible = c.visible,
                               .dpi = dpi};
        auto control = CreateControl(c.kind, args, previous != ControlKind::RadioButton, c.tabOrder >= 0);
        if (c.accessibleName) NameForAccessibility(control->Handle(), Wide(c.accessibleName.Get()));
        controls.emplace(c.control, std::move(control));
        previous = c.kind;
    }
    return controls;
}

// The notification of WM_COMMAND that is a control's event: an edit's change, any other's click.
inline int NotificationOf(ControlKind kind) {
    if (kind == ControlKind::Edit) return EN_CHANGE;
    if (kind == ControlKind::Label || kind == ControlKind::Icon || kind == ControlKind::Bitmap) return STN_CLICKED;
    return BN_CLICKED;
}

// Push buttons and edits draw their own background, and a bitmap covers its whole control; every
// other control takes its window's colours (an icon's transparent pixels show them).
inline bool PaintsItself(ControlKind kind) {
    return kind == ControlKind::PushButton || kind == ControlKind::Edit || kind == ControlKind::Bitmap;
}

}  // namespace zv::win
