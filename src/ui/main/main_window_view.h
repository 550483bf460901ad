// What the main window's logic reads and writes on the window. The Win32 window implements it;
// the tests use a plain recording one.
#pragma once

#include <string>

#include "ui/main/main_window_description.h"

namespace zv {

class MainWindowView {
public:
    virtual ~MainWindowView() = default;

    virtual std::string Caption(MainControl control) const = 0;
    // A label takes the natural size of its new text.
    virtual void SetCaption(MainControl control, const std::string& text) = 0;
    virtual void SetTooltip(MainControl control, const std::string& text) = 0;

    virtual int Left(MainControl control) const = 0;
    // Moving a group box moves what it holds.
    virtual void SetLeft(MainControl control, int left) = 0;
    virtual int Width(MainControl control) const = 0;
    virtual void SetWidth(MainControl control, int width) = 0;
    virtual void SetVisible(MainControl control, bool visible) = 0;
    // A control the user may not change is shown greyed and takes no input.
    virtual void SetEnabled(MainControl control, bool enabled) = 0;
    // A push button whose action asks Windows for elevation shows the system's shield.
    virtual void SetShield(MainControl control) = 0;
    // The natural width of a text in the font of the given label.
    virtual int TextWidth(LabelControl fontOf, const std::string& text) const = 0;

    virtual bool IsChecked(CheckableControl control) const = 0;
    // Selecting one radio button clears the other; raises no event.
    virtual void SetChecked(CheckableControl control, bool checked) = 0;

    // The window's client width in design units (its outer width is the frame's business).
    virtual int ClientWidth() const = 0;
    virtual void SetClientWidth(int width) = 0;
    // The widest the client area may be: the window as wide as the work area of its monitor.
    virtual int MaxClientWidth() const = 0;

    virtual void Close() = 0;
    virtual void ShowAboutModeless() = 0;
    virtual void ShowAboutModal() = 0;
};

}  // namespace zv
