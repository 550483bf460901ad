#include "ui/win32/toolkit/form.h"

#include <cstring>
#include <exception>
#include "texts.h"

#include "ui/handler_failure.h"
#include "ui/scale.h"
#include "ui/win32/toolkit/accessible_names.h"
#include "ui/win32/toolkit/after_first_picture.h"
#include "ui/win32/toolkit/dpi.h"
#include "ui/win32/toolkit/message_dialog.h"
#include "ui/win32/toolkit/modal_scope.h"
#include "ui/win32/toolkit/system_colours.h"

namespace zv::win {
namespace {

constexpr const wchar_t* kFormProperty = L"ZelVanor.Form";

bool IsPushButton(HWND hwnd) {
    wchar_t name[16];
    if (!GetClassNameW(hwnd, name, 16) || lstrcmpiW(name, L"Button") != 0) return false;
    const LONG type = GetWindowLongW(hwnd, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// The handlers' own failures, whose texts are the user's; anything else is no handler's to show.
template <typename Call>
void Guarded(Call call) {
    try {
        call();
    } catch (const HandlerFailure& failure) {
        ShowFailure(failure.what());
    }
}

BOOL CALLBACK TellSystemColoursChanged(HWND child, LPARAM) {
    SendMessageW(child, WM_SYSCOLORCHANGE, 0, 0);
    return TRUE;
}

// Whether the user's last key or button press was a key: a window it opens shows the keyboard cues.
bool lastInputWasKeyboard = false;

void NoteInput(UINT message) {
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) lastInputWasKeyboard = true;
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
        message == WM_NCLBUTTONDOWN)
        lastInputWasKeyboard = false;
}

// True when the message was handled here and must not be dispatched.
bool PreTranslate(MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    Form* form = Form::FromHandle(root);
    if (!form) return false;
    const int key = static_cast<int>(msg.wParam);
    const Modifiers modifiers = CurrentModifiers();
    HWND focus = GetFocus();
    // A focused push button takes a plain Enter for itself.
    if (key == VK_RETURN && !modifiers.shift && !modifiers.ctrl && !modifiers.alt && focus && IsPushButton(focus)) {
        SendMessageW(focus, BM_CLICK, 0, 0);
        return true;
    }
    if (form->KeyPreview()) {
        BYTE keysBefore[256];
        GetKeyboardState(keysBefore);
        Guarded([&] { form->FormKeyDown(key, modifiers); });
        if (!IsWindow(msg.hwnd)) return true;
        // A handler that ran a modal loop let the keys go meanwhile: the focused control still
        // gets the character the keyboard made with this key, not the one it makes now.
        BYTE keysNow[256];
        GetKeyboardState(keysNow);
        if (std::memcmp(keysBefore, keysNow, sizeof keysNow) != 0) {
            SetKeyboardState(keysBefore);
            TranslateMessage(&msg);
            SetKeyboardState(keysNow);
            DispatchMessageW(&msg);
            return true;
        }
    }
    if (key == VK_TAB || key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN)
        return IsDialogMessageW(root, &msg) != 0;
    return false;
}

}  // namespace

Modifiers CurrentModifiers() {
    return Modifiers{GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0};
}

void RunMessageLoop(const std::function<bool()>& finished) {
    MSG msg;
    while (!finished()) {
        if (RunWorkAfterFirstPictureWhenIdle()) continue;  // which may have ended the loop
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // let every enclosing loop see it
            return;
        }
        if (got == -1) return;
        NoteInput(msg.message);
        if (!PreTranslate(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

Control& Form::Adopt(std::unique_ptr<Control> control) {
    controls_.push_back(std::move(control));
    return *controls_.back();
}

Form* Form::FromHandle(HWND hwnd) {
    if (!hwnd || !GetPropW(hwnd, kFormProperty)) return nullptr;
    return static_cast<Form*>(reinterpret_cast<WindowObject*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)));
}

bool Form::CreateForm(const FormDescription& description) {
    backgroundRole_ = description.background;
    TakePalette();  // WM_ERASEBKGND paints its background
    // Made at the size for its owner's scale, the monitor it is shown on; sized again only where
    // the system put it on a monitor of another scale.
    const int expectedDpi = DpiOf(description.owner);
    const auto outerAt = [&](int dpi) {
        return OuterSizeAt(dpi, description.style, description.exStyle, Scaled(description.clientWidth, dpi),
                           Scaled(description.clientHeight, dpi));
    };
    const SIZE expected = outerAt(expectedDpi);
    if (!CreateObjectWindow(description.className, description.title.c_str(), description.style, description.exStyle,
                            CW_USEDEFAULT, CW_USEDEFAULT, expected.cx, expected.cy, description.owner))
        return false;
    dpi_ = DpiOf(hwnd_);
    if (dpi_ != expectedDpi) {
        const SIZE outer = outerAt(dpi_);
        SetWindowPos(hwnd_, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return true;
}

SIZE Form::OuterSizeFor(int clientWidth, int clientHeight) const {
    return OuterSizeAt(dpi_, GetWindowLongW(hwnd_, GWL_STYLE), GetWindowLongW(hwnd_, GWL_EXSTYLE), clientWidth,
                       clientHeight);
}

// The property tells the program's forms from other windows (FromHandle).
void Form::Attached() { SetPropW(hwnd_, kFormProperty, reinterpret_cast<HANDLE>(1)); }

void Form::Detached() { RemovePropW(hwnd_, kFormProperty); }

LRESULT Form::Receive(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    bool handled = false;
    Guarded([&] {
        result = HandleMessage(message, wParam, lParam);
        handled = true;
    });
    return handled ? result : 0;
}

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: return ColourControl(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_ERASEBKGND: {
            RECT client;
            GetClientRect(hwnd_, &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, background_.Get());
            return 1;
        }
        case WM_SYSCOLORCHANGE: TakeSystemColours(); return 0;
        case WM_GETOBJECT: GiveAccessibleNames(); return DefWindowProcW(hwnd_, message, wParam, lParam);
        case WM_SETTINGCHANGE:
            if (wParam == SPI_SETHIGHCONTRAST) TakeSystemColours();
            return DefWindowProcW(hwnd_, message, wParam, lParam);
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus && IsChild(hwnd_, focus)) lastFocus_ = focus;
                return 0;
            }
            OnActivate(reinterpret_cast<HWND>(lParam));
            if (!lastFocus_ || !IsWindow(lastFocus_) || !IsWindowVisible(lastFocus_))
                lastFocus_ = GetNextDlgTabItem(hwnd_, nullptr, FALSE);
            if (lastFocus_) SetFocus(lastFocus_);
            return 0;
        case WM_CLOSE: Close(); return 0;
        case WM_DPICHANGED:
            dpi_ = HIWORD(wParam);
            OnDpiChanged(*reinterpret_cast<const RECT*>(lParam));
            return 0;
        default: return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

LRESULT Form::ColourControl(HDC dc, HWND control) {
    for (const Control* painted : painted_) {
        if (painted->Handle() != control) continue;
        const ControlLook& look = painted->Look();
        const TextColours colours =
            look.onSystemWindow ? palette_.OnSystemWindow() : palette_.OnWindow(look.text, backgroundRole_);
        SetTextColor(dc, colours.text);
        SetBkColor(dc, colours.background);
        return reinterpret_cast<LRESULT>(look.onSystemWindow ? GetSysColorBrush(COLOR_WINDOW) : background_.Get());
    }
    return DefWindowProcW(hwnd_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
}

void Form::TakePalette() {
    palette_ = Palette(ReadSystemColours());
    background_ = OwnedBrush(CreateSolidBrush(palette_.Background(backgroundRole_)));
}

void Form::TakeSystemColours() {
    TakePalette();
    // The system's controls hear of it from their window.
    EnumChildWindows(hwnd_, &TellSystemColoursChanged, 0);
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Form::Show() {
    OnShow();
    // Opened by the keyboard: the focus and the mnemonics show at once, as in the system's dialogs.
    if (lastInputWasKeyboard)
        SendMessageW(hwnd_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
    ShowWindow(hwnd_, SW_SHOW);
}

void Form::Hide() { ShowWindow(hwnd_, SW_HIDE); }

bool Form::Visible() const { return IsWindowVisible(hwnd_) != 0; }

int Form::ShowModal(const std::function<bool()>& programEnding) {
    if (Visible()) throw HandlerFailure(Text().ModalOfVisible);
    ProgramWindowsDisabled others(hwnd_);
    modal_ = true;
    modalResult_ = 0;
    Show();
    RunMessageLoop([&] { return modalResult_ != 0 || programEnding() || !hwnd_; });
    // Enabled again before hiding, so that the activation returns to the window below.
    others.Restore();
    if (hwnd_) Hide();
    modal_ = false;
    return modalResult_ ? modalResult_ : kModalCancel;
}

void Form::Close() {
    if (modal_) {
        modalResult_ = kModalCancel;
        return;
    }
    OnClose();
}

void Form::BringToFront() {
    SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(hwnd_);
}

void Form::FocusControl(HWND control) {
    lastFocus_ = control;
    if (GetActiveWindow() == hwnd_) {
        SetFocus(control);
    } else if (IsWindowEnabled(hwnd_)) {
        SetActiveWindow(hwnd_);  // its activation focuses the control
    }
}

}  // namespace zv::win
