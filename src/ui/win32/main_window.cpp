#include "ui/win32/main_window.h"

#include <algorithm>
#include <initializer_list>

#include "platform/win32/wide.h"
#include "ui/control_ids.h"
#include "ui/layout.h"
#include "ui/win32/about_window.h"

namespace zv::win {
namespace {

constexpr int kClientWidth = 396;
constexpr int kClientHeight = 262;
constexpr int kFrame = 3;  // the dialog frame W counts on each side
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kBlue = RGB(0, 0, 255);

}  // namespace

MainWindow::MainWindow(Services services, Lifecycle& lifecycle)
    : lifecycle_(lifecycle),
      logic_(*this, services),
      windowFont_(MakeFont(L"MS Sans Serif", 11)),
      labelFont_(MakeFont(L"MS Sans Serif", 13)),
      labelBoldFont_(MakeFont(L"MS Sans Serif", 13, true)),
      productFont_(MakeFont(L"Arial", 19, true, true)),
      completionFont_(MakeFont(L"MS Sans Serif", 16)),
      white_(CreateSolidBrush(RGB(255, 255, 255))) {}

MainWindow::~MainWindow() {
    for (HFONT font : {windowFont_, labelFont_, labelBoldFont_, productFont_, completionFont_}) DeleteObject(font);
    DeleteObject(white_);
}

bool MainWindow::Create(const std::vector<std::string>& arguments, HWND owner) {
    FormDescription description{ids::kMainWindowClass,
                  ids::kMainWindowTitle,
                  WS_POPUP | WS_CAPTION | WS_SYSMENU,
                  WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT,
                  kClientWidth,
                  kClientHeight,
                  white_,
                  owner};
    if (!CreateForm(description)) return false;
    CreateControls();
    logic_.FormCreate(arguments);
    return true;
}

void MainWindow::CreateControls() {
    const ControlLook plain{labelFont_, CLR_INVALID, nullptr};
    // Creation order is the tab order and, reversed, the stacking: the completion button comes
    // first so that it lies above the name labels and the Cancel/OK pair it covers.
    button2_.Create(hwnd_, ids::Button2, L"Cliquez ici pour terminer l'installation. ", -377, 18, 394, 105,
                    completionFont_);
    button2_.SetVisible(false);
    ok_.Create(hwnd_, ids::OK, L"OK", 204, 88, 75, 25, windowFont_);
    cancel_.Create(hwnd_, ids::Cancel, L"Annuler", 116, 88, 75, 25, windowFont_);
    buttonAbout_.Create(hwnd_, ids::ButtonAbout, L"?", 376, 0, 19, 17, windowFont_);

    // GroupBox2 at (16, 128), GroupBox3 at (8, 56) inside it; the members are the form's own
    // children at the same places, so that their notifications come here.
    const int gx = 16, gy = 128, hx = gx + 8, hy = gy + 56;
    edit2_.Create(hwnd_, ids::Edit2, hx + 40, hy + 20, 217, 21, windowFont_);
    checkBox2_.Create(hwnd_, ids::CheckBox2, L"", hx + 16, hy + 24, 22, 17, windowFont_);
    checkBoxHeure_.Create(hwnd_, ids::CheckBoxHeure, L"Avec l'heure ?", gx + 272, gy + 24, 81, 17, windowFont_);
    radioButtonNormal_.Create(hwnd_, ids::RadioButtonNormal, L"", gx + 8, gy + 24, 89, 17, windowFont_, true);
    radioButtonAnnee_.Create(hwnd_, ids::RadioButtonAnnee, L"", gx + 112, gy + 24, 105, 17, windowFont_, false);
    groupBox3_.Create(hwnd_, ids::GroupBox3, L" Ajouter du texte au nom de dossier ", hx, hy, 265, 49, windowFont_);
    groupBox2_.Create(hwnd_, ids::GroupBox2, L" Options ", gx, gy, 361, 121, windowFont_);
    groupMembers_ = {&edit2_, &checkBox2_, &checkBoxHeure_, &radioButtonNormal_, &radioButtonAnnee_, &groupBox3_};

    labelZelVanor_.Create(hwnd_, ids::LabelZelVanor, L"ZelVanor", 95, 8, ControlLook{productFont_, kNavy, nullptr});
    label1_.Create(hwnd_, ids::Label1, L"Créer le dossier nommé", 8, 40, plain);
    label2_.Create(hwnd_, ids::Label2, L"Label2", 160, 40, ControlLook{labelBoldFont_, kNavy, nullptr});
    labelin_.Create(hwnd_, ids::Labelin, L"Dans le dossier :", 8, 56, plain);
    label4_.Create(hwnd_, ids::Label4, L"", 112, 56, ControlLook{labelFont_, kBlue, nullptr});
    labelNomDuDossier_.Create(hwnd_, ids::LabelNomDuDossier, L"LabelNomDuDossier", 24, 112,
                              ControlLook{labelBoldFont_, kNavy, nullptr});
    labelNomDuDossier_.SetVisible(false);

    const std::initializer_list<const Control*> painted = {
        &labelZelVanor_, &label1_,        &label2_,        &labelin_,           &label4_,           &labelNomDuDossier_,
        &checkBox2_,     &checkBoxHeure_, &groupBox2_,     &radioButtonNormal_, &radioButtonAnnee_, &groupBox3_};
    for (const Control* c : painted) Paint(*c);

    tooltips_.Create(hwnd_);
    tooltips_.Set(radioButtonNormal_.Handle(), L"Sans l'année");
    tooltips_.Set(radioButtonAnnee_.Handle(), L"Avec l'année");
    tooltips_.Set(buttonAbout_.Handle(), L"A propos...");
}

void MainWindow::ShowCentred() {
    RECT r;
    GetWindowRect(hwnd_, &r);
    const int left = std::max<int>(0, (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2);
    const int top = std::max<int>(0, (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2);
    SetWindowPos(hwnd_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Show();
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            OnCommand(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_DESTROY:
            lifecycle_.RequestEnd();
            return 0;
        case WM_SETCURSOR:
            tooltips_.Appear(reinterpret_cast<HWND>(wParam));
            return Form::HandleMessage(message, wParam, lParam);
        default:
            return Form::HandleMessage(message, wParam, lParam);
    }
}

void MainWindow::OnCommand(int id, int code) {
    if (id == ids::Edit2) {
        if (code == EN_CHANGE) logic_.CheckBox2Click();
        return;
    }
    if (code != BN_CLICKED) return;
    switch (id) {
        case ids::OK: logic_.OKClick(); break;
        case ids::Cancel: logic_.CancelClick(); break;
        case ids::Button2: logic_.Button2Click(); break;
        case ids::ButtonAbout: logic_.ButtonAboutClick(); break;
        case ids::CheckBox2: logic_.CheckBox2Click(); break;
        case ids::CheckBoxHeure: logic_.CheckBoxHeureClick(); break;
        case ids::RadioButtonNormal:
        case ids::RadioButtonAnnee: logic_.YearChoiceClicked(); break;
    }
}

Control& MainWindow::Get(MainControl control) {
    return const_cast<Control&>(static_cast<const MainWindow*>(this)->Get(control));
}

const Control& MainWindow::Get(MainControl control) const {
    switch (control) {
        case MainControl::LabelZelVanor: return labelZelVanor_;
        case MainControl::Label1: return label1_;
        case MainControl::Label2: return label2_;
        case MainControl::Labelin: return labelin_;
        case MainControl::Label4: return label4_;
        case MainControl::LabelNomDuDossier: return labelNomDuDossier_;
        case MainControl::Cancel: return cancel_;
        case MainControl::OK: return ok_;
        case MainControl::Button2: return button2_;
        case MainControl::ButtonAbout: return buttonAbout_;
        case MainControl::GroupBox2: return groupBox2_;
        case MainControl::GroupBox3: return groupBox3_;
        case MainControl::Edit2: return edit2_;
        case MainControl::CheckBox2: return checkBox2_;
        case MainControl::CheckBoxHeure: return checkBoxHeure_;
        case MainControl::RadioButtonNormal: return radioButtonNormal_;
        case MainControl::RadioButtonAnnee: return radioButtonAnnee_;
    }
    return label1_;
}

std::string MainWindow::Caption(MainControl control) const { return Narrow(Get(control).Text()); }

void MainWindow::SetCaption(MainControl control, const std::string& text) {
    Control& c = Get(control);
    if (auto* label = dynamic_cast<Label*>(&c))
        label->SetText(Wide(text));
    else if (auto* box = dynamic_cast<CheckBox*>(&c))
        box->SetCaption(Wide(text));
    else
        c.SetText(Wide(text));
}

void MainWindow::SetTooltip(MainControl control, const std::string& text) { tooltips_.Set(Get(control).Handle(), Wide(text)); }

int MainWindow::Left(MainControl control) const { return Get(control).Left(); }

void MainWindow::SetLeft(MainControl control, int left) {
    Control& c = Get(control);
    const int delta = left - c.Left();
    c.Move(left, c.Top());
    if (control == MainControl::GroupBox2)
        for (Control* member : groupMembers_) member->Move(member->Left() + delta, member->Top());
}

int MainWindow::Width(MainControl control) const { return Get(control).Width(); }

void MainWindow::SetWidth(MainControl control, int width) {
    Control& c = Get(control);
    c.Resize(width, c.Height());
}

void MainWindow::SetVisible(MainControl control, bool visible) { Get(control).SetVisible(visible); }

int MainWindow::TextWidth(MainControl fontOf, const std::string& text) const {
    if (auto* label = dynamic_cast<const Label*>(&Get(fontOf))) return label->TextWidth(Wide(text));
    return 0;
}

bool MainWindow::IsChecked(MainControl control) const {
    const auto* box = dynamic_cast<const CheckBox*>(&Get(control));
    return box && box->Checked();
}

void MainWindow::SetChecked(MainControl control, bool checked) {
    auto* box = dynamic_cast<CheckBox*>(&Get(control));
    if (!box) return;
    box->SetChecked(checked);
    if (checked && control == MainControl::RadioButtonAnnee) radioButtonNormal_.SetChecked(false);
    if (checked && control == MainControl::RadioButtonNormal) radioButtonAnnee_.SetChecked(false);
}

int MainWindow::OuterWidth() const {
    RECT client;
    GetClientRect(hwnd_, &client);
    return client.right + 2 * kFrame;
}

namespace {

RECT WorkAreaOf(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

}  // namespace

int MainWindow::MaxOuterWidth() const {
    const RECT work = WorkAreaOf(hwnd_);
    return work.right - work.left;
}

void MainWindow::SetOuterWidth(int width) {
    const SIZE outer = OuterSizeFor(width - 2 * kFrame, kClientHeight);
    RECT r;
    GetWindowRect(hwnd_, &r);
    const RECT work = WorkAreaOf(hwnd_);
    const int left = layout::LeftOnScreen(r.left, outer.cx, work.left, work.right);
    SetWindowPos(hwnd_, nullptr, left, r.top, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    // The controls moved and the labels grew while the window was narrower: what the screen shows
    // must be what a full repaint draws.
    if (IsWindowVisible(hwnd_)) RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void MainWindow::ShowAboutModeless() {
    if (!about_) return;
    if (!about_->Visible()) about_->Show();
    about_->BringToFront();
}

void MainWindow::ShowAboutModal() {
    if (about_) about_->ShowModal();
}

}  // namespace zv::win
