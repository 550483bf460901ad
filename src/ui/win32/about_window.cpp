#include "ui/win32/about_window.h"

#include <utility>

#include "platform/win32/shell_library.h"
#include "platform/win32/wide.h"
#include "texts.h"
#include "ui/control_ids.h"
#include "ui/scale.h"
#include "ui/win32/toolkit/after_first_picture.h"
#include "ui/win32/toolkit/window_builder.h"

namespace zv::win {
namespace {

constexpr UINT_PTR kTimerId = 1;

}  // namespace

AboutWindow::AboutWindow(HWND owner, std::function<void()> focusOwnersCancel, FontSet& fonts,
                         std::function<void()> removal, bool removalElevates)
    : owner_(owner),
      focusOwnersCancel_(std::move(focusOwnersCancel)),
      fonts_(fonts),
      logic_(*this, std::move(removal)),
      removalElevates_(removalElevates) {}

// The window goes before the fonts it paints with.
AboutWindow::~AboutWindow() {
    if (hwnd_) KillTimer(hwnd_, kTimerId);
    DestroyForm();
}

void AboutWindow::CreateAfterFirstPicture(std::function<void()> failed) {
    failed_ = std::move(failed);
    AfterFirstPicture([this] { Ready(); });
}

bool AboutWindow::Ready() {
    if (making_ == Making::NotYet) {
        making_ = Create() ? Making::Made : Making::Failed;
        if (making_ == Making::Failed && failed_) failed_();
    }
    return making_ == Making::Made;
}

bool AboutWindow::Create() {
    // A dialog frame without system menu: the title bar shows the title only.
    const FormDescription description{.className = ids::kAboutWindowClass,
                                      .title = Wide(texts::AboutWindowTitle),
                                      .style = WS_POPUP | WS_CAPTION,
                                      .exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT,
                                      .clientWidth = kAboutWindow.clientWidth,
                                      .clientHeight = kAboutWindow.clientHeight,
                                      .background = kAboutWindow.background,
                                      .owner = owner_};
    if (!CreateForm(description)) return false;
    try {
        controls_ = CreateControls(hwnd_, kAboutWindow, fonts_, Dpi());
    } catch (const ControlCreationFailure&) {
        return false;
    }
    for (const auto& c : kAboutWindow.controls)
        if (!PaintsItself(c.kind)) Paint(Get(c.control));
    if (removalElevates_) ShowShield(Get(AboutControl::ButtonUninstall).Handle());
    tooltips_.Create(hwnd_);
    tooltips_.Set(Get(AboutControl::Label4).Handle(), Wide(texts::MailHint));
    return true;
}

LRESULT AboutWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            OnCommand(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_TIMER:
            if (wParam == kTimerId) logic_.Timer1Timer();
            return 0;
        case WM_SETCURSOR:
            tooltips_.Appear(reinterpret_cast<HWND>(wParam));
            if (reinterpret_cast<HWND>(wParam) == Get(AboutControl::Label4).Handle()) {
                SetCursor(LoadCursorW(nullptr, IDC_HAND));
                return TRUE;
            }
            return Form::HandleMessage(message, wParam, lParam);
        default:
            return Form::HandleMessage(message, wParam, lParam);
    }
}

void AboutWindow::OnCommand(int id, int code) {
    const auto* row = kAboutWindow.AtId(id);
    if (row && code == NotificationOf(row->kind)) logic_.Raise(row->event);
}

void AboutWindow::OnShow() {
    DrawPictures();
    logic_.FormShow();
}

void AboutWindow::DrawPictures() {
    if (picturesAt_ == Dpi()) return;
    picturesAt_ = Dpi();
    for (const auto& d : kAboutWindow.controls)
        if (d.kind == ControlKind::Icon || d.kind == ControlKind::Bitmap)
            static_cast<Picture&>(Get(d.control)).DrawAt(Scaled(d.width, Dpi()), Scaled(d.height, Dpi()));
}

void AboutWindow::OnActivate(HWND previous) { logic_.Activated(previous && previous == owner_); }

void AboutWindow::SetWindowHeight(int height) {
    outerHeight_ = height;
    RECT r;
    GetWindowRect(hwnd_, &r);
    SetWindowPos(hwnd_, nullptr, 0, 0, r.right - r.left, Scaled(height, Dpi()), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void AboutWindow::SetButton1Caption(const std::string& caption) { Get(AboutControl::Button1).SetText(Wide(caption)); }

// In design units: a picture keeps its design size at every scale, drawn at the scaled size.

int AboutWindow::PictureTop(AboutPicture picture) const { return TopOf(Of(picture)); }

void AboutWindow::SetPictureTop(AboutPicture picture, int top) {
    tops_[Of(picture)] = top;
    Place(Of(picture));
}

int AboutWindow::TopOf(AboutControl control) const {
    const auto moved = tops_.find(control);
    return moved != tops_.end() ? moved->second : kAboutWindow.Top(control);
}

void AboutWindow::Place(AboutControl control) {
    const auto& d = kAboutWindow.Of(control);
    Control& c = Get(control);
    const int dpi = Dpi();
    const int left = Scaled(kAboutWindow.Left(control), dpi), top = Scaled(TopOf(control), dpi);
    // Labels keep the size of their text; the other controls their design size at this scale.
    if (d.kind == ControlKind::Label)
        c.Move(left, top);
    else
        c.SetBounds(left, top, Scaled(d.width, dpi), Scaled(d.height, dpi));
}

void AboutWindow::OnDpiChanged(const RECT& suggested) {
    const SIZE outer = OuterSizeFor(Scaled(kAboutWindow.clientWidth, Dpi()), Scaled(kAboutWindow.clientHeight, Dpi()));
    const int height = outerHeight_ ? Scaled(outerHeight_, Dpi()) : outer.cy;
    SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, outer.cx, height, SWP_NOZORDER | SWP_NOACTIVATE);
    for (const auto& d : kAboutWindow.controls) {
        Control& c = Get(d.control);
        c.Rescale(Dpi(), fonts_.Get(d.font, Dpi()));
        if (d.kind == ControlKind::Label) c.SetCaption(c.Text());
        Place(d.control);
    }
    static_cast<Memo&>(Get(AboutControl::Memo1)).KeepLinesWhole();
    if (Visible()) DrawPictures();
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void AboutWindow::SetPictureVisible(AboutPicture picture, bool visible) { Get(Of(picture)).SetVisible(visible); }

bool AboutWindow::StartTimer(int intervalMs) {
    return SetTimer(hwnd_, kTimerId, static_cast<UINT>(intervalMs), nullptr) != 0;
}

void AboutWindow::StopTimer() { KillTimer(hwnd_, kTimerId); }

void AboutWindow::EnableDoubleBuffering() {
    SetWindowLongW(hwnd_, GWL_EXSTYLE, GetWindowLongW(hwnd_, GWL_EXSTYLE) | WS_EX_COMPOSITED);
}

void AboutWindow::FocusMainWindowCancel() { focusOwnersCancel_(); }

void AboutWindow::ShellOpen(const std::string& target) {
    using ShellExecuteFunction = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
    if (const auto execute = ShellEntry<ShellExecuteFunction>("ShellExecuteW"))
        execute(GetDesktopWindow(), L"open", Wide(target).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace zv::win
