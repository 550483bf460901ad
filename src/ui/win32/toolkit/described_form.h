// A form made from a window's description, as both of the program's windows are: its controls
// created by walking the description, each control's notification raised as the event its row
// names, each control placed from its bounds in design units at the form's scale, and everything
// laid out again when the form moves to a monitor of another scale. The window itself adds what its
// logic asks of it.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "ui/scale.h"
#include "ui/win32/toolkit/controls.h"
#include "ui/win32/toolkit/fonts.h"
#include "ui/win32/toolkit/form.h"
#include "ui/win32/toolkit/window_builder.h"
#include "ui/window_description.h"

namespace zv::win {

// A control's place in its window's client area and its size, in design units (pixels at 96 dpi).
struct DesignBounds {
    int left, top, width, height;
};

template <typename Name, typename Event>
class DescribedForm : public Form {
public:
    using Description = WindowDescription<Name, Event>;
    using Row = typename Description::Row;

protected:
    DescribedForm(const Description& description, FontSet& fonts) : description_(description), fonts_(fonts) {}

    // The window, at its owner's scale, with every control of the description; a dialog frame with
    // the given style. False when the window or a control cannot be made.
    bool CreateDescribed(const wchar_t* className, const std::wstring& title, DWORD style, HWND owner) {
        const FormDescription frame{.className = className,
                                    .title = title,
                                    .style = style,
                                    .exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT,
                                    .clientWidth = description_.clientWidth,
                                    .clientHeight = description_.clientHeight,
                                    .background = description_.background,
                                    .owner = owner};
        if (!CreateForm(frame)) return false;
        try {
            for (auto& [name, control] : CreateControls(hwnd_, description_, fonts_, Dpi()))
                controls_[name] = &Adopt(std::move(control));
        } catch (const ControlCreationFailure&) {
            return false;
        }
        for (const Row& row : description_.controls) {
            design_[row.control] =
                DesignBounds{description_.Left(row.control), description_.Top(row.control), row.width, row.height};
            if (!PaintsItself(row.kind)) Paint(Get(row.control));
        }
        tooltips_.Create(hwnd_);
        return true;
    }

    Control& Get(Name control) { return *controls_.at(control); }
    const Control& Get(Name control) const { return *controls_.at(control); }
    DesignBounds& Design(Name control) { return design_.at(control); }
    const DesignBounds& Design(Name control) const { return design_.at(control); }

    // At the control's design bounds and this scale. A label keeps the size of its text in its font,
    // in pixels as measured (never through design units and back); every other control its design
    // size, scaled once.
    void Place(Name control) {
        const DesignBounds& d = design_.at(control);
        Control& c = Get(control);
        const int dpi = Dpi();
        if (description_.Of(control).kind == ControlKind::Label)
            c.Move(Scaled(d.left, dpi), Scaled(d.top, dpi));
        else
            c.SetBounds(Scaled(d.left, dpi), Scaled(d.top, dpi), Scaled(d.width, dpi), Scaled(d.height, dpi));
    }

    // A control's notification of its event, as its row names it.
    virtual void OnEvent(const Row& row) = 0;
    // The form moved to a new scale and its controls are placed again at it: what else follows.
    virtual void OnRescaled() {}

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case WM_COMMAND: {
                const Row* row = description_.AtId(LOWORD(wParam));
                if (row && HIWORD(wParam) == NotificationOf(row->kind)) OnEvent(*row);
                return 0;
            }
            case WM_SETCURSOR:
                tooltips_.Appear(reinterpret_cast<HWND>(wParam));
                return Form::HandleMessage(message, wParam, lParam);
            default: return Form::HandleMessage(message, wParam, lParam);
        }
    }

    const Description& description_;
    FontSet& fonts_;
    Tooltips tooltips_;

private:
    // Where the system proposes, then every font and control at the new scale, then the window's own.
    void OnDpiChanged(const RECT& suggested) final {
        SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        for (const Row& row : description_.controls) {
            Control& control = Get(row.control);
            control.Rescale(Dpi(), fonts_.Get(row.font, Dpi()));
            if (row.kind == ControlKind::Label) control.SetCaption(control.Text());  // measured again
            Place(row.control);
        }
        OnRescaled();
        RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }

    std::map<Name, Control*> controls_;  // the form's own
    std::map<Name, DesignBounds> design_;
};

}  // namespace zv::win
