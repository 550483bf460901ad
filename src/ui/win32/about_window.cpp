/*
 * Makes the about window on demand and carries out on it what the form's logic decides.
 * CreateAfterFirstPicture arranges a later call of Ready, which runs Create once and remembers the
 * outcome. Showing, activation and the timer are passed to logic_, which answers through the view
 * methods here. Heights and picture positions travel in design units and become pixels only when
 * they are applied, so a change of scale can work them out afresh.
 */
#include "ui/win32/about_window.h"

#include <utility>

#include "platform/win32/shell_library.h"
#include "platform/win32/wide.h"
#include "texts.h"
#include "ui/control_ids.h"
#include "ui/scale.h"
#include "ui/win32/toolkit/after_first_picture.h"

namespace zv::win {
namespace {

// SetTimer, KillTimer and the WM_TIMER test must all use this same number.
constexpr UINT_PTR kTimerId = 1;

}  // namespace

// The logic receives this object while it is still being built and before Create has made the
// window.
AboutWindow::AboutWindow(HWND owner, std::function<void()> focusOwnersCancel, FontSet& fonts,
                         std::function<void()> removal, bool removalElevates)
    : DescribedForm(kAboutWindow, fonts),
      owner_(owner),
      focusOwnersCancel_(std::move(focusOwnersCancel)),
      logic_(*this, std::move(removal)),
      removalElevates_(removalElevates) {}

void AboutWindow::CreateAfterFirstPicture(std::function<void()> failed) {
    // Stored before the call is arranged, since Ready uses it. If Ready was asked for sooner, the
    // arranged call finds the outcome settled and failed does not run again.
    failed_ = std::move(failed);
    AfterFirstPicture([this] { Ready(); });
}

bool AboutWindow::Ready() {
    // A failed creation is not tried again. failed_ is tested because Ready can run before
    // CreateAfterFirstPicture has set it, and calling an empty function would throw.
    if (making_ == Making::NotYet) {
        making_ = Create() ? Making::Made : Making::Failed;
        if (making_ == Making::Failed && failed_) failed_();
    }
    return making_ == Making::Made;
}

bool AboutWindow::Create() {
    // A dialog frame without system menu: the title bar shows the title only.
    if (!CreateDescribed(ids::kAboutWindowClass, Wide(Text().AboutWindowTitle), WS_POPUP | WS_CAPTION, owner_))
        return false;
    // The shield and the tooltip need the controls' handles, so they follow the creation.
    if (removalElevates_) ShowShield(Get(AboutControl::ButtonUninstall).Handle());
    tooltips_.Set(Get(AboutControl::Label4).Handle(), Wide(Text().MailHint));
    return true;
}

LRESULT AboutWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            if (wParam == kTimerId) logic_.Timer1Timer();
            return 0;
        case WM_SETCURSOR:
            // For this message wParam is the window under the pointer. Returning TRUE ends the
            // handling, so the hand is not replaced by the default cursor.
            if (reinterpret_cast<HWND>(wParam) == Get(AboutControl::Label4).Handle()) {
                tooltips_.Appear(reinterpret_cast<HWND>(wParam));
                SetCursor(LoadCursorW(nullptr, IDC_HAND));
                return TRUE;
            }
            return DescribedForm::HandleMessage(message, wParam, lParam);
        default: return DescribedForm::HandleMessage(message, wParam, lParam);
    }
}

void AboutWindow::OnShow() {
    DrawPictures();
    logic_.FormShow();
}

void AboutWindow::DrawPictures() {
    // No real scale is 0, so the first showing draws; later ones at the same scale reuse the
    // pictures.
    if (picturesAt_ == Dpi()) return;
    picturesAt_ = Dpi();
    // The cast is unchecked: controls of these two kinds must be Picture objects. At 144 dpi a
    // design width of 32 is drawn at 48.
    for (const auto& d : kAboutWindow.controls)
        if (d.kind == ControlKind::Icon || d.kind == ControlKind::Bitmap)
            static_cast<Picture&>(Get(d.control)).DrawAt(Scaled(d.width, Dpi()), Scaled(d.height, Dpi()));
}

// True only when the activation comes from the owner; a null previous window gives false.
void AboutWindow::OnActivate(HWND previous) { logic_.Activated(previous && previous == owner_); }

void AboutWindow::SetWindowHeight(int height) {
    // Kept unscaled so that OnRescaled can apply it at another scale: 200 becomes 250 pixels at
    // 120 dpi.
    outerHeight_ = height;
    RECT r;
    GetWindowRect(hwnd_, &r);
    SetWindowPos(hwnd_, nullptr, 0, 0, r.right - r.left, Scaled(height, Dpi()),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void AboutWindow::SetButton1Caption(const std::string& caption) { Get(AboutControl::Button1).SetText(Wide(caption)); }

// In design units: a picture keeps its design size at every scale, drawn at the scaled size.

int AboutWindow::PictureTop(AboutPicture picture) const { return Design(Of(picture)).top; }

void AboutWindow::SetPictureTop(AboutPicture picture, int top) {
    // The design position is changed and then placed. PictureTop reads the same value, so repeated
    // small moves gather no rounding error.
    Design(Of(picture)).top = top;
    Place(Of(picture));
}

// The window's size at the new scale, the height the logic chose; the memo's lines and the pictures
// at that scale.
void AboutWindow::OnRescaled() {
    const SIZE outer = OuterSizeFor(Scaled(kAboutWindow.clientWidth, Dpi()), Scaled(kAboutWindow.clientHeight, Dpi()));
    // Zero means the logic has set no height yet, and the described client height decides.
    const int height = outerHeight_ ? Scaled(outerHeight_, Dpi()) : outer.cy;
    SetWindowPos(hwnd_, nullptr, 0, 0, outer.cx, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    static_cast<Memo&>(Get(AboutControl::Memo1)).KeepLinesWhole();
    // A hidden window waits: OnShow calls DrawPictures, which sees that the scale differs.
    if (Visible()) DrawPictures();
}

void AboutWindow::SetPictureVisible(AboutPicture picture, bool visible) { Get(Of(picture)).SetVisible(visible); }

bool AboutWindow::StartTimer(int intervalMs) {
    // With no callback the ticks arrive as WM_TIMER in HandleMessage. Zero from SetTimer means
    // that no timer runs, which the caller learns as false.
    return SetTimer(hwnd_, kTimerId, static_cast<UINT>(intervalMs), nullptr) != 0;
}

void AboutWindow::StopTimer() { KillTimer(hwnd_, kTimerId); }

void AboutWindow::EnableDoubleBuffering() {
    // The existing extended styles are read and kept; only the composited one is added.
    SetWindowLongW(hwnd_, GWL_EXSTYLE, GetWindowLongW(hwnd_, GWL_EXSTYLE) | WS_EX_COMPOSITED);
}

void AboutWindow::FocusMainWindowCancel() { focusOwnersCancel_(); }

void AboutWindow::ShellOpen(const std::string& target) {
    using ShellExecuteFunction = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
    // When the entry is not found, nothing is opened. The temporary wide string lives until the
    // call returns.
    if (const auto execute = ShellEntry<ShellExecuteFunction>("ShellExecuteW"))
        execute(GetDesktopWindow(), L"open", Wide(target).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace zv::win
