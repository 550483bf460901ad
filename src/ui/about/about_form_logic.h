// The about window's behaviour: two heights switched by its one button, the mail link and the
// rising-picture animation.
#pragma once

#include <functional>
#include <string>

#include "ui/about/about_controls.h"
#include "ui/about/about_window_view.h"
#include "ui/handler_failure.h"

namespace zv {

inline constexpr int kTallHeight = 333;
inline constexpr int kShortHeight = 168;
inline constexpr int kAnimationIntervalMs = 60;

// What the shell is handed for the mail link to this address.
std::string MailLinkTarget(const std::string& address);

class AboutFormLogic {
public:
    // removal runs the about window's removal flow.
    AboutFormLogic(AboutWindowView& view, std::function<void()> removal);

    void FormShow();
    void FormActivate();
    // The window became the active one. Only a showing, or the focus coming from the main window,
    // resets it: coming back from another program or from one of our message boxes does not.
    void Activated(bool fromMainWindow);
    void Button1Click();
    void Label4Click();
    void Label1Click();
    void Timer1Timer();
    void ButtonUninstallClick();
    // A control's event, as the window's description names it.
    void Raise(AboutEvent event);

private:
    void SwitchTimer(bool on);

    AboutWindowView& view_;
    std::function<void()> removal_;
    bool expanded_ = false;
    bool timerOn_ = false;
    bool showing_ = false;  // shown, not yet activated
};

}  // namespace zv
