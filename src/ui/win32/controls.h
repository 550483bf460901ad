// Thin wrappers over the Win32 controls: one small type per kind, each owning nothing but its
// handle and the font and colours the parent form paints it with.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace zv::win {

// A font by face, character height in pixels (8 points = 11 px at 96 dpi) and style.
HFONT MakeFont(const wchar_t* face, int pixelHeight, bool bold = false, bool italic = false, bool underline = false);

struct ControlLook {
    HFONT font = nullptr;
    COLORREF textColour = CLR_INVALID;  // CLR_INVALID: the system's window-text colour
    HBRUSH background = nullptr;        // null: the form's background
};

class Control {
public:
    virtual ~Control() = default;
    HWND Handle() const { return hwnd_; }
    int Id() const { return GetDlgCtrlID(hwnd_); }
    std::wstring Text() const;
    void SetText(const std::wstring& text);
    RECT Bounds() const;  // in the parent's client coordinates
    int Left() const { return Bounds().left; }
    int Top() const { return Bounds().top; }
    int Width() const;
    int Height() const;
    void Move(int left, int top);
    void Resize(int width, int height);
    void SetVisible(bool visible);
    bool Visible() const;
    void SetFont(HFONT font);
    HFONT Font() const { return look_.font; }
    const ControlLook& Look() const { return look_; }
    void SetLook(const ControlLook& look);

protected:
    HWND CreateChild(HWND parent, const wchar_t* windowClass, const std::wstring& text, DWORD style, int id, int left,
                     int top, int width, int height, DWORD exStyle = 0);
    HWND hwnd_ = nullptr;
    ControlLook look_;
};

// A static text that takes the natural size of its text in its font.
class Label : public Control {
public:
    void Create(HWND parent, int id, const std::wstring& text, int left, int top, const ControlLook& look);
    void SetText(const std::wstring& text);
    int TextWidth(const std::wstring& text) const;
};

class PushButton : public Control {
public:
    void Create(HWND parent, int id, const std::wstring& text, int left, int top, int width, int height,
                HFONT font, DWORD extraStyle = 0);
};

class CheckBox : public Control {
public:
    void Create(HWND parent, int id, const std::wstring& text, int left, int top, int width, int height, HFONT font);
    bool Checked() const;
    void SetChecked(bool checked);
    // A new caption; the box grows when the caption would be cut, and never shrinks.
    void SetCaption(const std::wstring& text);
    // The width that shows the whole caption beside the check mark.
    int WidthFor(const std::wstring& text) const;

protected:
    void GrowToFit(const std::wstring& text);
};

class RadioButton : public CheckBox {
public:
    void Create(HWND parent, int id, const std::wstring& text, int left, int top, int width, int height, HFONT font,
                bool firstOfGroup);
};

class Edit : public Control {
public:
    void Create(HWND parent, int id, int left, int top, int width, int height, HFONT font, DWORD extraStyle = 0);
};

class GroupBox : public Control {
public:
    void Create(HWND parent, int id, const std::wstring& text, int left, int top, int width, int height, HFONT font);
};

class Memo : public Control {
public:
    void Create(HWND parent, int id, const std::wstring& text, int left, int top, int width, int height, HFONT font);
};

// A picture that keeps its image's natural size.
class Picture : public Control {
public:
    void CreateIcon(HWND parent, int id, HICON icon, int left, int top);
    void CreateBitmap(HWND parent, int id, HBITMAP bitmap, int left, int top);
};

// The tooltip window is made when the mouse first comes over the form (Appear), not at start:
// the program shows its window sooner.
class Tooltips {
public:
    void Create(HWND owner) { owner_ = owner; }
    void Set(HWND tool, const std::wstring& text);
    // Makes the hints when the mouse first comes onto a control that has one.
    void Appear(HWND underCursor);

private:
    void Add(HWND tool, const std::wstring& text);
    HWND hwnd_ = nullptr;
    HWND owner_ = nullptr;
    std::vector<std::pair<HWND, std::wstring>> tools_;
};

}  // namespace zv::win
