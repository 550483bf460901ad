// The form base: one window object behind GWLP_USERDATA with one HandleMessage, showing, modal
// showing with a nested loop, closing, key preview, and the colours its controls paint with.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/owned_handle.h"
#include "ui/keys.h"
#include "ui/palette.h"
#include "ui/win32/toolkit/controls.h"
#include "ui/win32/toolkit/window_object.h"

namespace zv::win {

struct FormDescription {
    const wchar_t* className;
    std::wstring title;
    DWORD style;
    DWORD exStyle;
    int clientWidth;
    int clientHeight;
    ColourRole background;
    HWND owner = nullptr;
};

inline constexpr int kModalCancel = 2;

// A window object's window, destroyed when the object goes (unless it went before).
class OwnedWindow {
public:
    explicit OwnedWindow(const WindowObject& object) : object_(object) {}
    ~OwnedWindow() {
        if (const HWND window = object_.Handle()) DestroyWindow(window);
    }
    OwnedWindow(const OwnedWindow&) = delete;
    OwnedWindow& operator=(const OwnedWindow&) = delete;

private:
    const WindowObject& object_;
};

// The form owns its window and its controls. Its window goes first, when the form goes, before the
// controls and the brush it paints with; the form's own procedure hears its last messages, so that
// whatever it keeps for the window is let go on every path.
class Form : public WindowObject {
public:
    void Show();
    void Hide();
    bool Visible() const;
    // Refused with a HandlerFailure when the window is already shown. The nested loop also ends
    // when programEnding() holds.
    int ShowModal(const std::function<bool()>& programEnding);
    // Ends a modal showing with Cancel; otherwise OnClose decides.
    void Close();
    void BringToFront();
    // Makes the control the focused one of this form, activating the form when it can be.
    void FocusControl(HWND control);

    virtual bool KeyPreview() const { return false; }
    virtual void FormKeyDown(int /*key*/, Modifiers /*modifiers*/) {}

    static Form* FromHandle(HWND hwnd);

protected:
    bool CreateForm(const FormDescription& description);
    // The form keeps the control for as long as its window lives.
    Control& Adopt(std::unique_ptr<Control> control);
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void OnShow() {}
    virtual void OnClose() { Hide(); }
    // previous: the window of this thread that was active before, or null (another program's).
    virtual void OnActivate(HWND /*previous*/) {}
    // Controls whose colours or fonts the form paints.
    void Paint(const Control& control) { painted_.push_back(&control); }
    // Outer size for a client size in pixels under this form's frame, at its scale.
    SIZE OuterSizeFor(int clientWidth, int clientHeight) const;
    // The scale the form is laid out at: its monitor's.
    int Dpi() const { return dpi_; }
    // The form moved to a monitor of another scale; suggested: where the system proposes it goes.
    virtual void OnDpiChanged(const RECT& /*suggested*/) {}

private:
    // Every message through HandleMessage; a failure escaping it is shown in the error box.
    LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Attached() override;
    void Detached() override;
    LRESULT ColourControl(HDC dc, HWND control);
    // The palette of the system's colours as they are now, and the background brush it gives.
    void TakePalette();
    // The system's colours or its high-contrast state changed: everything is painted again in the
    // colours they now give.
    void TakeSystemColours();

    ColourRole backgroundRole_ = ColourRole::White;
    Palette palette_{SystemColours{}};
    OwnedBrush background_;  // the palette's background of this form
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<const Control*> painted_;
    HWND lastFocus_ = nullptr;
    int dpi_ = 96;
    bool modal_ = false;
    int modalResult_ = 0;
    OwnedWindow window_{*this};  // last: the window goes before everything it paints with
};

// Dispatches messages, with key preview and tab navigation for our forms, until finished() holds
// after a message. A failure escaping a handler is shown in the error box and the loop goes on.
void RunMessageLoop(const std::function<bool()>& finished);

Modifiers CurrentModifiers();

}  // namespace zv::win
