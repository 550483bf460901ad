/*
 * Turns the about window's events into calls on an AboutWindowView, keeping just three flags of
 * its own: expanded, timer running, and shown but not yet activated. Raise routes a control's
 * click to its handler, while the window reports showing, activation and timer ticks directly.
 * FormShow must come before the Activated call it prepares, because that activation is what resets
 * the expanded state and the animation.
 */
#include "ui/about/about_form_logic.h"

#include "texts.h"

#include <cctype>

namespace zv {

// Lowercases the address alone; the subject is appended afterwards and keeps its capitals.
std::string MailLinkTarget(const std::string& address) {
    std::string lower = address;
    // std::tolower is undefined for negative values other than EOF, which a signed char above 127
    // would give, hence the cast to unsigned char.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "mailto:" + lower + Text().MailSubject;
}

// The view is kept by reference and must outlive this object. removal must hold a callable, as it
// is called without a check.
AboutFormLogic::AboutFormLogic(AboutWindowView& view, std::function<void()> removal)
    : view_(view), removal_(std::move(removal)) {}

void AboutFormLogic::FormShow() {
    view_.SetButton1Caption(Text().Ok);
    showing_ = true;
}

void AboutFormLogic::Activated(bool fromMainWindow) {
    // showing_ is used up by the first activation, so a later one resets the window only if the
    // focus came from the main window.
    if (!showing_ && !fromMainWindow) return;
    showing_ = false;
    FormActivate();
}

void AboutFormLogic::FormActivate() {
    view_.SetPictureVisible(AboutPicture::Image2, false);
    SwitchTimer(false);
    expanded_ = false;
}

void AboutFormLogic::Button1Click() {
    // The first click unfolds the window from 168 to 333 and renames the button; the next one
    // folds it back and closes. expanded_ stays true on closing, and the activation after the next
    // showing clears it.
    if (!expanded_) {
        view_.SetWindowHeight(kTallHeight);
        expanded_ = true;
        view_.SetButton1Caption(Text().Close);
        return;
    }
    view_.SetWindowHeight(kShortHeight);
    view_.FocusMainWindowCancel();
    view_.CloseWindow();
}

void AboutFormLogic::Label4Click() { view_.ShellOpen(MailLinkTarget(texts::AuthorMailAddress)); }

void AboutFormLogic::Label1Click() {
    view_.EnableDoubleBuffering();
    view_.SetPictureVisible(AboutPicture::Image2, true);
    // Clicking again while the picture is rising changes nothing here, as SwitchTimer ignores a
    // request for the state it is already in.
    SwitchTimer(true);
}

// The picture keeps its natural height of 40 (well past 12), so it rises one step on every tick.
void AboutFormLogic::Timer1Timer() {
    view_.SetPictureTop(AboutPicture::Image2, view_.PictureTop(AboutPicture::Image2) - 1);
    // At -40 the picture's bottom edge is exactly at 0, so the strict comparison stops one step
    // later, at -41. From a top of 16 that takes 57 ticks, about 3.4 seconds at 60 ms each.
    if (view_.PictureTop(AboutPicture::Image2) < -40) SwitchTimer(false);
}

void AboutFormLogic::ButtonUninstallClick() { removal_(); }

void AboutFormLogic::Raise(AboutEvent event) {
    switch (event) {
        case AboutEvent::None: return;
        case AboutEvent::Button1Click: return Button1Click();
        case AboutEvent::Label4Click: return Label4Click();
        case AboutEvent::Label1Click: return Label1Click();
        case AboutEvent::ButtonUninstallClick: return ButtonUninstallClick();
    }
}

void AboutFormLogic::SwitchTimer(bool on) {
    // Makes repeated calls harmless: FormActivate can ask for a stop when no timer was started,
    // and the view is not called.
    if (on == timerOn_) return;
    if (on) {
        // The flag is set only after a successful start, so a failure leaves timerOn_ false and a
        // later click can try again.
        if (!view_.StartTimer(kAnimationIntervalMs)) throw HandlerFailure(Text().NoTimer);
        timerOn_ = true;
    } else {
        view_.StopTimer();
        timerOn_ = false;
    }
}

}  // namespace zv
