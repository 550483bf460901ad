#include "ui/win32/main_window.h"

#include <algorithm>

#include "platform/win32/wide.h"
#include "texts.h"
#include "ui/control_ids.h"
#include "ui/main/layout.h"
#include "ui/scale.h"
#include "ui/win32/about_window.h"
#include "ui/win32/toolkit/dpi.h"

namespace zv::win {
namespace {

constexpr int kBoxEdge = 2;  // a group box's line and the gap inside it

}  // namespace

MainWindow::MainWindow(Services services, Lifecycle& lifecycle, FontSet& fonts)
    : DescribedForm(kMainWindow, fonts), lifecycle_(lifecycle), logic_(*this, services) {}

bool MainWindow::Create(const StartState& start, HWND owner) {
    if (!CreateDescribed(ids::kMainWindowClass, Wide(Text().MainWindowTitle), WS_POPUP | WS_CAPTION | WS_SYSMENU,
                         owner))
        return false;
    // The logic works in design units; the window keeps them and lays out at its scale.
    for (const auto& c : kMainWindow.controls) TakeMeasuredSize(c.control);
    for (const auto& c : kMainWindow.controls) KeepInsideItsBox(c.control);
    tooltips_.Set(Get(MainControl::RadioButtonNormal).Handle(), Wide(Text().WithoutTheYearHint));
    tooltips_.Set(Get(MainControl::RadioButtonAnnee).Handle(), Wide(Text().WithTheYearHint));
    tooltips_.Set(Get(MainControl::ButtonAbout).Handle(), Wide(Text().AboutHint));
    logic_.FormCreate(start);
    return true;
}

// The size the layout chose and the place, in one change of the hidden window.
void MainWindow::ShowCentred() {
    const SIZE outer = ChosenOuterSize();
    const int left = std::max<int>(0, (GetSystemMetrics(SM_CXSCREEN) - outer.cx) / 2);
    const int top = std::max<int>(0, (GetSystemMetrics(SM_CYSCREEN) - outer.cy) / 2);
    SetWindowPos(hwnd_, nullptr, left, top, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    Show();
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        lifecycle_.RequestEnd();
        return 0;
    }
    return DescribedForm::HandleMessage(message, wParam, lParam);
}

// The control says what it shows now.
void MainWindow::OnEvent(const Row& row) {
    if (row.event == MainEvent::None) return;
    MainEventArgs args{.sender = row.control, .checked = false, .text = {}};
    if (row.kind == ControlKind::CheckBox || row.kind == ControlKind::RadioButton)
        args.checked = static_cast<const CheckBox&>(Get(row.control)).Checked();
    if (row.kind == ControlKind::Edit) args.text = Caption(row.control);
    logic_.Raise(row.event, args);
}

std::string MainWindow::Caption(MainControl control) const { return Narrow(Get(control).Text()); }

// The logic writes a caption only when it changes, so every call here is a change.
void MainWindow::SetCaption(MainControl control, const std::string& text) {
    Get(control).SetCaption(Wide(text));
    TakeMeasuredSize(control);
    KeepInsideItsBox(control);
}

void MainWindow::SetTooltip(MainControl control, const std::string& text) {
    tooltips_.Set(Get(control).Handle(), Wide(text));
}

int MainWindow::Left(MainControl control) const { return Design(control).left; }

void MainWindow::SetLeft(MainControl control, int left) {
    const int delta = left - Design(control).left;
    Design(control).left = left;
    Place(control);
    for (const auto& member : kMainWindow.controls)
        if (kMainWindow.Holds(control, member.control)) {
            Design(member.control).left += delta;
            Place(member.control);
        }
}

int MainWindow::Width(MainControl control) const { return Design(control).width; }

void MainWindow::SetWidth(MainControl control, int width) {
    Design(control).width = width;
    Place(control);
}

void MainWindow::SetVisible(MainControl control, bool visible) { Get(control).SetVisible(visible); }

void MainWindow::SetShield(MainControl control) { ShowShield(Get(control).Handle()); }

void MainWindow::SetEnabled(MainControl control, bool enabled) { EnableWindow(Get(control).Handle(), enabled); }

void MainWindow::TakeMeasuredSize(MainControl control) {
    const Control& c = Get(control);
    DesignBounds& d = Design(control);
    const ControlKind kind = kMainWindow.Of(control).kind;
    if (kind == ControlKind::Label) {
        d.width = Unscaled(c.Width(), Dpi());
        d.height = Unscaled(c.Height(), Dpi());
    } else if (kind == ControlKind::CheckBox || kind == ControlKind::RadioButton) {
        d.width = std::max(d.width, Unscaled(c.Width(), Dpi()));  // grown to its caption
    }
}

// A check box or radio button grown to its caption in a wider face than the design's stays inside
// its group box: it moves left rather than pass the box's edge.
void MainWindow::KeepInsideItsBox(MainControl control) {
    const auto& row = kMainWindow.Of(control);
    if (row.parent == control || (row.kind != ControlKind::CheckBox && row.kind != ControlKind::RadioButton)) return;
    const DesignBounds& box = Design(row.parent);
    DesignBounds& d = Design(control);
    const int limit = box.left + box.width - kBoxEdge;
    if (d.left + d.width <= limit) return;
    d.left = std::max(box.left + kBoxEdge, limit - d.width);
    Place(control);
}

int MainWindow::TextWidth(LabelControl fontOf, const std::string& text) const {
    return Unscaled(LabelOf(fontOf).TextWidth(Wide(text)), Dpi());
}

bool MainWindow::IsChecked(CheckableControl control) const { return Checkable(control).Checked(); }

void MainWindow::SetChecked(CheckableControl control, bool checked) {
    Checkable(control).SetChecked(checked);
    const auto& chosen = kMainWindow.Of(control.control);
    if (!checked || chosen.kind != ControlKind::RadioButton) return;
    // The other radio buttons of its box are cleared.
    for (const auto& other : kMainWindow.controls)
        if (other.kind == ControlKind::RadioButton && other.parent == chosen.parent && other.control != control.control)
            static_cast<CheckBox&>(Get(other.control)).SetChecked(false);
}

int MainWindow::MaxClientWidth() const {
    const RECT work = WorkAreaOf(hwnd_);
    const int frame = OuterSizeFor(0, 0).cx;
    return UnscaledWithin(work.right - work.left - frame, Dpi());
}

void MainWindow::SetClientWidth(int width) {
    clientWidth_ = width;
    ApplyWidth();
    // The controls moved and the labels grew while the window was narrower: what the screen shows
    // must be what a full repaint draws.
    if (IsWindowVisible(hwnd_)) RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

SIZE MainWindow::ChosenOuterSize() const {
    return OuterSizeFor(Scaled(clientWidth_, Dpi()), Scaled(kMainWindow.clientHeight, Dpi()));
}

void MainWindow::ApplyWidth() {
    if (!IsWindowVisible(hwnd_)) return;  // sized when it is shown
    const SIZE outer = ChosenOuterSize();
    RECT r;
    GetWindowRect(hwnd_, &r);
    const RECT work = WorkAreaOf(hwnd_);
    const int left = layout::LeftOnScreen(r.left, outer.cx, work.left, work.right);
    SetWindowPos(hwnd_, nullptr, left, r.top, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::ShowAboutModeless() {
    if (!about_ || !about_->Ready()) return;
    if (!about_->Visible()) about_->Show();
    about_->BringToFront();
}

void MainWindow::ShowAboutModal() {
    if (about_ && about_->Ready()) about_->ShowModal([this] { return lifecycle_.EndRequested(); });
}

}  // namespace zv::win
