// What a window is made of, as a constant table: each control's kind, identifier, place, caption,
// font and colour, in creation order. The Win32 windows create their controls by walking their
// table; the tests' recording windows and the benchmark's floor program read the same one.
#pragma once

#include <span>
#include <stdexcept>

namespace zv {

enum class ControlKind { Label, PushButton, CheckBox, RadioButton, Edit, GroupBox, Memo, Icon, Bitmap };

// "MS Sans Serif" at a character height in pixels (8 points = 11 pixels at 96 dpi), but the
// product name's Arial.
enum class FontRole { Window11, Label13, Label13Bold, Product19, Completion16, Title19, Mail13 };

enum class ColourRole { WindowText, Navy, Blue, Yellow, White, Red };

template <typename Name>
struct ControlDescription {
    Name control;
    int id;
    ControlKind kind;
    // The group box the control stands in (its place is in that box's client area); the control
    // itself when it stands in the window.
    Name parent;
    int left, top;
    int width, height;  // a label's size follows its text: 0 here
    const char* caption;
    FontRole font;
    ColourRole colour;
    int tabOrder;  // within its parent; -1 for a control that takes no focus
    bool visible;
};

template <typename Name>
struct WindowDescription {
    int clientWidth, clientHeight;
    // Creation order: the tab order and, reversed, the stacking.
    std::span<const ControlDescription<Name>> controls;

    constexpr const ControlDescription<Name>& Of(Name control) const {
        for (const auto& c : controls)
            if (c.control == control) return c;
        throw std::logic_error("no such control in the window's description");
    }
    // The place in the window's client area, through the group boxes it stands in.
    constexpr int Left(Name control) const {
        const auto& c = Of(control);
        return c.parent == control ? c.left : c.left + Left(c.parent);
    }
    constexpr int Top(Name control) const {
        const auto& c = Of(control);
        return c.parent == control ? c.top : c.top + Top(c.parent);
    }
    // Whether the control stands in the group box, directly or inside another box of it.
    constexpr bool Holds(Name group, Name control) const {
        for (Name at = control; Of(at).parent != at;) {
            at = Of(at).parent;
            if (at == group) return true;
        }
        return false;
    }
};

}  // namespace zv
