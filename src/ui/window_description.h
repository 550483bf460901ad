// What a window is made of, as a constant table: each control's kind, place, caption, font, colour
// and the event it raises, in creation order. It is the one list of a window's controls: their
// identifiers follow from their rows, and the Win32 windows create their controls and dispatch
// their notifications by walking it; the tests and the benchmark's floor program read the same one.
#pragma once

#include <span>
#include <stdexcept>

#include "texts.h"

namespace zv {

enum class ControlKind { Label, PushButton, CheckBox, RadioButton, Edit, GroupBox, Memo, Icon, Bitmap };

// "MS Sans Serif" at a character height in pixels (8 points = 11 pixels at 96 dpi), but the
// product name's Arial.
enum class FontRole { Window11, Label13, Label13Bold, Product19, Completion16, Title19, Mail13 };

// The designed colours by what they colour; WindowText is the system's window-text colour.
enum class ColourRole { WindowText, Navy, Blue, Yellow, White, Black, Red, MailLink };

template <typename Name, typename Event>
struct ControlDescription {
    Name control;
    ControlKind kind;
    // The group box the control stands in (its place is in that box's client area); the control
    // itself when it stands in the window.
    Name parent;
    int left, top;
    int width, height;  // a label's size follows its text: 0 here
    Wording caption;
    FontRole font;
    ColourRole colour;
    int tabOrder;  // within its parent; -1 for a control that takes no focus
    bool visible;
    Event event;  // what the logic hears when the control is clicked or, for an edit, changed
    // What a screen reader calls the control where its caption cannot say it; null where the
    // caption (a label's, a button's) is its name, or for a picture that is only decoration.
    Wording accessibleName = nullptr;
};

template <typename Name, typename Event>
struct WindowDescription {
    using Row = ControlDescription<Name, Event>;
    int clientWidth, clientHeight;
    ColourRole background;
    int firstId;  // the identifier of the first row's control; the others follow in order
    // Creation order: the tab order and, reversed, the stacking.
    std::span<const Row> controls;

    constexpr const Row& Of(Name control) const {
        for (const auto& c : controls)
            if (c.control == control) return c;
        throw std::logic_error("no such control in the window's description");
    }
    constexpr int IdOf(Name control) const { return firstId + static_cast<int>(&Of(control) - controls.data()); }
    // The row of the control with this identifier, or null.
    constexpr const Row* AtId(int id) const {
        const int index = id - firstId;
        return index >= 0 && index < static_cast<int>(controls.size()) ? &controls[index] : nullptr;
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
