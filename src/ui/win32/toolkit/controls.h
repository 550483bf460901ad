// Thin wrappers over the Win32 controls: one small type per kind, each owning nothing but its
// handle and the font and colours the parent form paints it with.
#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/owned_handle.h"
#include "ui/window_description.h"

namespace zv::win {

// A font by face, character height in pixels (8 points = 11 px at 96 dpi) and style.
HFONT MakeFont(const wchar_t* face, int pixelHeight, bool bold = false, bool italic = false, bool underline = false);

// The colours are roles: the form that paints the control chooses them from its palette.
struct ControlLook {
    HFONT font = nullptr;
    ColourRole text = ColourRole::WindowText;
    bool onSystemWindow = false;  // on the system's window colour (a memo), not the form's background
};

// What every control is made from: where, what it says, how it looks.
struct ControlArgs {
    HWND parent = nullptr;
    int id = 0;
    std::wstring text;
    int left = 0, top = 0, width = 0, height = 0;
    ControlLook look;
    bool visible = true;
    DWORD extraStyle = 0;
    int dpi = 96;  // the scale its window is laid out at
};

// A control's window could not be made: the window that holds it cannot be shown.
class ControlCreationFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Control {
public:
    virtual ~Control() = default;
    HWND Handle() const { return hwnd_; }
    std::wstring Text() const;
    void SetText(const std::wstring& text);
    // What a caption change does to this kind of control: a label takes its text's size.
    virtual void SetCaption(const std::wstring& text) { SetText(text); }
    RECT Bounds() const;  // in the parent's client coordinates
    int Width() const;
    int Height() const;
    void Move(int left, int top);
    void Resize(int width, int height);
    void SetBounds(int left, int top, int width, int height);
    // The window moved to a monitor of another scale: its font for that scale.
    void Rescale(int dpi, HFONT font);
    void SetVisible(bool visible);
    void SetFont(HFONT font);
    const ControlLook& Look() const { return look_; }

protected:
    // A new control's font, sent to it, and its colours.
    void TakeLook(const ControlLook& look);
    // A control of this kind, in its class and styles, with extraStyle besides. Throws
    // ControlCreationFailure when the system gives no window.
    void CreateStyled(const ControlArgs& args, ControlKind kind, DWORD extraStyle = 0);
    HWND hwnd_ = nullptr;
    ControlLook look_;
    int dpi_ = 96;
};

// A static text that takes the natural size of its text in its font. One that takes the focus (a
// link) is a tab stop, shows the focus and is clicked by Enter or Space.
class Label : public Control {
public:
    void Create(const ControlArgs& args, bool takesFocus);
    void SetCaption(const std::wstring& text) override;
    int TextWidth(const std::wstring& text) const;
};

class PushButton : public Control {
public:
    void Create(const ControlArgs& args);
};

// Windows' shield on a push button whose action will ask Windows for elevation.
void ShowShield(HWND button);

class CheckBox : public Control {
public:
    void Create(const ControlArgs& args);
    bool Checked() const;
    void SetChecked(bool checked);
    // The box grows when the caption would be cut, and never shrinks.
    void SetCaption(const std::wstring& text) override;
    // The width that shows the whole caption beside the check mark.
    int WidthFor(const std::wstring& text) const;

protected:
    void GrowToFit(const std::wstring& text);
};

class RadioButton : public CheckBox {
public:
    // firstOfGroup: the radio buttons from here to the next first one exclude each other.
    void Create(const ControlArgs& args, bool firstOfGroup);
};

class Edit : public Control {
public:
    void Create(const ControlArgs& args);
};

class GroupBox : public Control {
public:
    void Create(const ControlArgs& args);
};

class Memo : public Control {
public:
    void Create(const ControlArgs& args);
    // Its lines are drawn for the design's face: where a line would be wider than the box at this
    // scale (and wrap, pushing the last lines out of a box without scroll bars), the font steps
    // down until every line stands whole.
    void KeepLinesWhole();

private:
    OwnedFont fitted_;  // the smaller font, when one was needed
};

// A picture from the program's resources, named by args.text, in a control of args' size. It owns
// its image.
class Picture : public Control {
public:
    // The control at its place and size; the image itself is made by DrawAt, when the window is
    // first shown: a hidden window's pictures cost nothing at start.
    void CreateIcon(const ControlArgs& args);
    void CreateBitmap(const ControlArgs& args);
    // The picture made at this size (its window's scale), unless it already is.
    void DrawAt(int width, int height);

private:
    bool ImageIs(int width, int height) const;
    std::wstring resource_;
    OwnedIcon icon_;
    OwnedBitmap bitmap_;
    bool isIcon_ = false;
};

// The tooltip window is made when the mouse first comes over the form (Appear), not at start:
// the program shows its window sooner.
class Tooltips {
public:
    void Create(HWND owner) { owner_ = owner; }
    void Set(HWND tool, const std::wstring& text);
    // Makes the hints when the mouse first comes onto a control that has one; keeps a disabled
    // control's hint where the control is now.
    void Appear(HWND underCursor);

private:
    void Add(HWND tool, const std::wstring& text);
    // A disabled control gets no mouse message, which goes to the form beneath: its hint is the
    // form's, over the control's place.
    static bool Disabled(HWND tool) { return !IsWindowEnabled(tool); }
    RECT PlaceOf(HWND tool) const;
    HWND hwnd_ = nullptr;
    HWND owner_ = nullptr;
    std::vector<std::pair<HWND, std::wstring>> tools_;
};

}  // namespace zv::win
