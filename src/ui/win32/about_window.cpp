#include "ui/win32/about_window.h"

#include <initializer_list>

#include "platform/win32/wide.h"
#include "ui/control_ids.h"
#include "ui/win32/main_window.h"

namespace zv::win {
namespace {

constexpr int kClientWidth = 204;
constexpr int kClientHeight = 141;
constexpr UINT_PTR kTimerId = 1;
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

constexpr const wchar_t* kDescription =
    L"Créez un dossier portant le nom \r\n"
    L"de la date du jour (v. options)\r\n"
    L"grâce à un clic de droite sur un nom \r\n"
    L"de dossier, dans l'explorateur \r\n"
    L"Windows.\r\n"
    L"\r\n"
    L"ZelVanor est un gratuiciel (freeware).";

}  // namespace

AboutWindow::AboutWindow(MainWindow& main, std::function<void()> removal)
    : main_(main),
      logic_(*this, std::move(removal)),
      windowFont_(MakeFont(L"MS Sans Serif", 11)),
      titleFont_(MakeFont(L"MS Sans Serif", 19)),
      mailFont_(MakeFont(L"MS Sans Serif", 13, false, false, true)),
      black_(CreateSolidBrush(RGB(0, 0, 0))) {}

AboutWindow::~AboutWindow() {
    if (hwnd_) KillTimer(hwnd_, kTimerId);
    for (HFONT font : {windowFont_, titleFont_, mailFont_}) DeleteObject(font);
    DeleteObject(black_);
    if (risingBitmap_) DeleteObject(risingBitmap_);
}

bool AboutWindow::Create() {
    // A dialog frame without system menu: the title bar shows the title only.
    FormDescription description{ids::kAboutWindowClass,
                  ids::kAboutWindowTitle,
                  WS_POPUP | WS_CAPTION,
                  WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT,
                  kClientWidth,
                  kClientHeight,
                  black_,
                  main_.Handle()};
    if (!CreateForm(description)) return false;
    HINSTANCE instance = GetModuleHandleW(nullptr);

    label1_.Create(hwnd_, ids::AboutLabel1, L"ZelVanor", 62, 8, ControlLook{titleFont_, kYellow, black_});
    label2_.Create(hwnd_, ids::AboutLabel2, L"Version 2.2", 54, 32, ControlLook{titleFont_, kYellow, black_});
    label4_.Create(hwnd_, ids::AboutLabel4, Wide(kAuthorMailAddress), 38, 72, ControlLook{mailFont_, kWhite, black_});
    auto* icon = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, 32, 32, 0));
    image1_.CreateIcon(hwnd_, ids::AboutImage1, icon, 8, 88);
    risingBitmap_ = static_cast<HBITMAP>(LoadImageW(instance, L"RISING", IMAGE_BITMAP, 0, 0, 0));
    image2_.CreateBitmap(hwnd_, ids::AboutImage2, risingBitmap_, 8, 16);
    button1_.Create(hwnd_, ids::AboutButton1, L"OK", 64, 104, 75, 25, windowFont_);
    memo1_.Create(hwnd_, ids::AboutMemo1, kDescription, 10, 152, 183, 97, windowFont_);
    buttonUninstall_.Create(hwnd_, ids::AboutButtonUninstall, L"Désinstaller Zelvanor", 38, 280, 129, 17, windowFont_);
    buttonUninstall_.SetLook(ControlLook{windowFont_, kRed, nullptr});
    // The icon's transparent pixels show the window's black.
    for (const Control* c : std::initializer_list<const Control*>{&label1_, &label2_, &label4_, &memo1_, &image1_})
        Paint(*c);
    memo1_.SetLook(ControlLook{windowFont_, CLR_INVALID, GetSysColorBrush(COLOR_WINDOW)});

    tooltips_.Create(hwnd_);
    tooltips_.Set(label4_.Handle(), L"Click'n'Mail !");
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
            if (reinterpret_cast<HWND>(wParam) == label4_.Handle()) {
                SetCursor(LoadCursorW(nullptr, IDC_HAND));
                return TRUE;
            }
            return Form::HandleMessage(message, wParam, lParam);
        default:
            return Form::HandleMessage(message, wParam, lParam);
    }
}

void AboutWindow::OnCommand(int id, int code) {
    if (id == ids::AboutButton1 && code == BN_CLICKED) logic_.Button1Click();
    if (id == ids::AboutButtonUninstall && code == BN_CLICKED) logic_.ButtonUninstallClick();
    if (id == ids::AboutLabel4 && code == STN_CLICKED) logic_.Label4Click();
    if ((id == ids::AboutLabel1 || id == ids::AboutImage1) && code == STN_CLICKED) logic_.Label1Click();
}

void AboutWindow::OnActivate(HWND previous) { logic_.Activated(previous && previous == main_.Handle()); }

void AboutWindow::SetWindowHeight(int height) {
    RECT r;
    GetWindowRect(hwnd_, &r);
    SetWindowPos(hwnd_, nullptr, 0, 0, r.right - r.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void AboutWindow::SetButton1Caption(const std::string& caption) { button1_.SetText(Wide(caption)); }

int AboutWindow::PictureHeight(AboutPicture picture) const { return Get(picture).Height(); }

void AboutWindow::SetPictureHeight(AboutPicture, int) {
    // A picture keeps its image's natural size whatever height is asked.
}

int AboutWindow::PictureTop(AboutPicture picture) const { return Get(picture).Top(); }

void AboutWindow::SetPictureTop(AboutPicture picture, int top) {
    Picture& p = Get(picture);
    p.Move(p.Left(), top);
}

void AboutWindow::SetPictureVisible(AboutPicture picture, bool visible) { Get(picture).SetVisible(visible); }

bool AboutWindow::StartTimer(int intervalMs) {
    return SetTimer(hwnd_, kTimerId, static_cast<UINT>(intervalMs), nullptr) != 0;
}

void AboutWindow::StopTimer() { KillTimer(hwnd_, kTimerId); }

void AboutWindow::EnableDoubleBuffering() {
    SetWindowLongW(hwnd_, GWL_EXSTYLE, GetWindowLongW(hwnd_, GWL_EXSTYLE) | WS_EX_COMPOSITED);
}

void AboutWindow::FocusMainWindowCancel() { main_.FocusControl(main_.CancelButton()); }

namespace {

using ShellExecuteFunction = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);

// The shell is loaded on the mail link's first use, not linked: linking would load it, and all it
// brings, at every start. Once loaded it stays: ShellExecuteW may go on working on threads of its
// own after it returns. It wants COM on the calling thread first.
ShellExecuteFunction ShellExecuteEntry() {
    static const ShellExecuteFunction entry = []() -> ShellExecuteFunction {
        if (HMODULE ole = LoadLibraryW(L"ole32.dll")) {
            using InitializeFunction = HRESULT(WINAPI*)(LPVOID, DWORD);
            auto initialize =
                reinterpret_cast<InitializeFunction>(reinterpret_cast<void*>(GetProcAddress(ole, "CoInitializeEx")));
            if (initialize) initialize(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        }
        HMODULE shell = LoadLibraryW(L"shell32.dll");
        if (!shell) return nullptr;
        return reinterpret_cast<ShellExecuteFunction>(reinterpret_cast<void*>(GetProcAddress(shell, "ShellExecuteW")));
    }();
    return entry;
}

}  // namespace

void AboutWindow::ShellOpen(const std::string& target) {
    if (const ShellExecuteFunction execute = ShellExecuteEntry())
        execute(GetDesktopWindow(), L"open", Wide(target).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace zv::win
