#include "ui/win32/toolkit/message_dialog.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "platform/win32/owned_handle.h"
#include "platform/win32/wide.h"
#include "texts.h"
#include "ui/control_ids.h"
#include "ui/scale.h"
#include "ui/text_wrap.h"
#include "ui/win32/toolkit/controls.h"
#include "ui/win32/toolkit/dpi.h"
#include "ui/win32/toolkit/modal_scope.h"
#include "ui/win32/toolkit/system_colours.h"

namespace zv::win {
namespace {

// Failure has no counterpart in the switch of Win32Dialogs::Show: only ShowFailure asks for it. It
// pairs the error icon with the application's title, where Error has a title of its own.
enum class BoxKind { Confirmation, Information, Error, Plain, Failure };

struct BoxLook {
    const char* title;
    const wchar_t* icon;  // a system icon, or null
    bool yesNo;
};

BoxLook LookOf(BoxKind kind) {
    switch (kind) {
        case BoxKind::Confirmation: return {Text().ConfirmationTitle, IDI_QUESTION, true};
        case BoxKind::Information: return {Text().InformationTitle, IDI_INFORMATION, false};
        case BoxKind::Error: return {Text().ErrorTitle, IDI_ERROR, false};
        case BoxKind::Plain: return {texts::ApplicationTitle, nullptr, false};
        case BoxKind::Failure: return {texts::ApplicationTitle, IDI_ERROR, false};
    }
    return {texts::ApplicationTitle, nullptr, false};
}

// Carries data both ways: ShowBox fills in kind, text and yesElevates, while lines and lineHeight
// stay empty and 0 until LayOutText sets them during WM_INITDIALOG. DrawLines reads them at each
// paint.
struct BoxRequest {
    BoxKind kind;
    std::wstring text;
    std::vector<std::wstring> lines;  // as the box shows them, laid out by Build
    int lineHeight = 0;
    bool yesElevates = false;  // "&Oui" shows Windows' shield
};

// EndDialog codes: offset so that no answer collides with the 0 and -1 of a failed dialog.
INT_PTR Code(Answer answer) { return static_cast<INT_PTR>(answer) + 100; }

// Design units; the box lays out at the scale of its monitor.
struct BoxMetrics {
    explicit BoxMetrics(int dpi)
        : margin(Scaled(12, dpi)),
          buttonWidth(Scaled(75, dpi)),
          buttonHeight(Scaled(23, dpi)),
          buttonGap(Scaled(8, dpi)),
          maxTextWidth(Scaled(420, dpi)),
          icon(Scaled(32, dpi)) {}
    int margin, buttonWidth, buttonHeight, buttonGap, maxTextWidth, icon;
};

// The control starts with no size, and Build places it afterwards. The font stays the dialog's
// own: the control only borrows the handle.
HWND AddChild(HWND dialog, const wchar_t* cls, const wchar_t* text, DWORD style, int id, HFONT font) {
    HWND child = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, dialog,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

// Measuring and drawing must share these flags, or a line could come out wider than the room made
// for it. DT_NOPREFIX keeps an ampersand in a message as a plain character.
constexpr UINT kLineFormat = DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS;

int LineWidth(HDC dc, const std::u16string& line) {
    RECT r{0, 0, 0, 0};
    DrawTextW(dc, reinterpret_cast<const wchar_t*>(line.c_str()), static_cast<int>(line.size()), &r,
              kLineFormat | DT_CALCRECT);
    return r.right;
}

// Lays the text out in lines that keep the whole box on the screen it will stand on; the text
// control keeps the text itself, so that what the box says can be read back unchanged.
RECT LayOutText(HWND dialog, HFONT font, bool withIcon, const BoxMetrics& m, BoxRequest& request) {
    HWND owner = GetWindow(dialog, GW_OWNER);
    const RECT work = WorkAreaOf(owner ? owner : dialog);
    // A client area of 0 by 0 leaves just the frame, which is what has to come off the work area
    // below.
    const SIZE frame =
        OuterSizeAt(DpiOf(dialog), GetWindowLongW(dialog, GWL_STYLE), GetWindowLongW(dialog, GWL_EXSTYLE), 0, 0);
    const int frameWidth = frame.cx, frameHeight = frame.cy;
    const int workWidth = work.right - work.left;
    const int workHeight = work.bottom - work.top;

    const WindowDC dialogDC(dialog);
    const HDC dc = dialogDC.Get();
    const Selected withFont(dc, font);
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    request.lineHeight = metrics.tmHeight;
    // The 420 design units win on ordinary screens. At 96 dpi with an icon, margins and icon take
    // 24 + 44 = 68 pixels, so the screen sets the limit only when the work area less the frame is
    // narrower than 488.
    const int maxWidth =
        std::min(m.maxTextWidth, workWidth - frameWidth - 2 * m.margin - (withIcon ? m.icon + m.margin : 0));
    // Build stacks three margins and a button row around the content; one margin more is held back
    // here. At 96 dpi that is 48 + 23 = 71 pixels, so 940 pixels of height less the frame leave
    // 869, or 66 lines of 13.
    const int maxLines = (workHeight - frameHeight - 3 * m.margin - m.buttonHeight - m.margin) / request.lineHeight;
    const std::u16string text(request.text.begin(), request.text.end());
    RECT textRect{0, 0, 0, 0};
    for (const std::u16string& line :
         WrapText(text, maxWidth, maxLines, [&](const std::u16string& t) { return LineWidth(dc, t); })) {
        textRect.right = std::max<LONG>(textRect.right, LineWidth(dc, line));
        // Lines are appended, never cleared, so the layout may run only once for a request.
        request.lines.emplace_back(line.begin(), line.end());
    }
    textRect.bottom = static_cast<LONG>(request.lines.size()) * request.lineHeight;
    return textRect;
}

void DrawLines(const DRAWITEMSTRUCT& item, const BoxRequest& request) {
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, Palette(ReadSystemColours()).OnButtonFace().text);
    // The font is read back from the control, so that the lines are drawn with the one they were
    // measured with.
    const Selected withFont(item.hDC, reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
    RECT line = item.rcItem;
    for (const std::wstring& text : request.lines) {
        line.bottom = line.top + request.lineHeight;
        DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &line, kLineFormat);
        line.top = line.bottom;
    }
}

void Build(HWND dialog, BoxRequest& request) {
    const BoxLook look = LookOf(request.kind);
    SetWindowTextW(dialog, Wide(look.title).c_str());
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    const BoxMetrics m(DpiOf(dialog));
    const RECT textRect = LayOutText(dialog, font, look.icon != nullptr, m, request);

    int textLeft = m.margin;
    int contentHeight = textRect.bottom;
    if (look.icon) {
        HWND icon = AddChild(dialog, L"STATIC", L"", SS_ICON, ids::MessageIcon, font);
        auto* image = static_cast<HICON>(LoadImageW(nullptr, look.icon, IMAGE_ICON, m.icon, m.icon, LR_SHARED));
        SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(image), 0);
        SetWindowPos(icon, nullptr, m.margin, m.margin, m.icon, m.icon, SWP_NOZORDER);
        textLeft = m.margin + m.icon + m.margin;
        contentHeight = std::max<int>(contentHeight, m.icon);
    }
    HWND text = AddChild(dialog, L"STATIC", request.text.c_str(), SS_OWNERDRAW, ids::MessageText, font);
    const int textTop = m.margin + (contentHeight - textRect.bottom) / 2;
    SetWindowPos(text, nullptr, textLeft, textTop, textRect.right, textRect.bottom, SWP_NOZORDER);

    const int buttons = look.yesNo ? 2 : 1;
    const int buttonsWidth = buttons * m.buttonWidth + (buttons - 1) * m.buttonGap;
    const int clientWidth =
        std::max(textLeft + static_cast<int>(textRect.right) + m.margin, buttonsWidth + 2 * m.margin);
    const int buttonTop = m.margin + contentHeight + m.margin;
    int buttonLeft = (clientWidth - buttonsWidth) / 2;
    HWND first = nullptr;
    if (look.yesNo) {
        first = AddChild(dialog, L"BUTTON", Wide(Text().Yes).c_str(), WS_TABSTOP | BS_DEFPUSHBUTTON | WS_GROUP,
                         ids::MessageYes, font);
        SetWindowPos(first, nullptr, buttonLeft, buttonTop, m.buttonWidth, m.buttonHeight, SWP_NOZORDER);
        if (request.yesElevates) ShowShield(first);
        buttonLeft += m.buttonWidth + m.buttonGap;
        HWND no =
            AddChild(dialog, L"BUTTON", Wide(Text().No).c_str(), WS_TABSTOP | BS_PUSHBUTTON, ids::MessageNo, font);
        SetWindowPos(no, nullptr, buttonLeft, buttonTop, m.buttonWidth, m.buttonHeight, SWP_NOZORDER);
        SendMessageW(dialog, DM_SETDEFID, ids::MessageYes, 0);
    } else {
        first = AddChild(dialog, L"BUTTON", Wide(Text().Ok).c_str(), WS_TABSTOP | BS_DEFPUSHBUTTON | WS_GROUP,
                         ids::MessageOk, font);
        SetWindowPos(first, nullptr, buttonLeft, buttonTop, m.buttonWidth, m.buttonHeight, SWP_NOZORDER);
        SendMessageW(dialog, DM_SETDEFID, ids::MessageOk, 0);
    }
    const int clientHeight = buttonTop + m.buttonHeight + m.margin;

    const SIZE outer = OuterSizeAt(DpiOf(dialog), GetWindowLongW(dialog, GWL_STYLE),
                                   GetWindowLongW(dialog, GWL_EXSTYLE), clientWidth, clientHeight);
    const int width = outer.cx;
    const int height = outer.cy;
    const int left = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);  // centred on the screen
    const int top = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
    SetWindowPos(dialog, HWND_TOP, left, top, width, height, 0);
    SetFocus(first);
}

INT_PTR CALLBACK BoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null until WM_INITDIALOG stores the pointer. Some messages, such as WM_SETFONT, arrive
    // before that, which is why the cases below test it.
    auto* request = reinterpret_cast<BoxRequest*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG:
            SetWindowLongPtrW(dialog, DWLP_USER, lParam);
            Build(dialog, *reinterpret_cast<BoxRequest*>(lParam));
            return FALSE;  // the focus is set
        case WM_DRAWITEM:
            if (!request || wParam != static_cast<WPARAM>(ids::MessageText)) return FALSE;
            DrawLines(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), *request);
            return TRUE;
        case WM_COMMAND: {
            const bool confirmation = request && request->kind == BoxKind::Confirmation;
            // The buttons carry the ids from control_ids.h, so those must equal these standard
            // values for a click to end the box. IDOK and IDCANCEL also come from the keyboard,
            // and a confirmation turns them into Yes and No, since it has no Ok answer.
            switch (LOWORD(wParam)) {
                case IDYES: EndDialog(dialog, Code(Answer::Yes)); return TRUE;
                case IDNO: EndDialog(dialog, Code(Answer::No)); return TRUE;
                case IDOK: EndDialog(dialog, Code(confirmation ? Answer::Yes : Answer::Ok)); return TRUE;
                case IDCANCEL:  // Escape
                    EndDialog(dialog, Code(confirmation ? Answer::No : Answer::Ok));
                    return TRUE;
            }
            return FALSE;
        }
        // Handled here because the default procedure would turn it into IDCANCEL, and a
        // confirmation closed from its caption would then answer No instead of Closed.
        case WM_CLOSE: {
            const bool confirmation = request && request->kind == BoxKind::Confirmation;
            EndDialog(dialog, Code(confirmation ? Answer::Closed : Answer::Ok));
            return TRUE;
        }
    }
    return FALSE;
}

// An empty dialog template; Build makes the controls in pixels.
std::vector<WORD> Template() {
    std::vector<WORD> t(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
    auto* header = reinterpret_cast<DLGTEMPLATE*>(t.data());
    // DS_SETFONT obliges the template to carry a point size and a face name after the title.
    // WS_VISIBLE is left out: the modal call shows the box itself once WM_INITDIALOG is done, so
    // the layout happens unseen.
    header->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    header->cdit = 0;
    // Provisional dialog units; Build sets the real size in pixels.
    header->cx = 200;
    header->cy = 60;
    t.push_back(0);  // no menu
    t.push_back(0);  // the standard dialog class
    t.push_back(0);  // title set in Build
    t.push_back(8);  // point size
    for (const wchar_t* c = L"MS Shell Dlg"; *c; ++c) t.push_back(static_cast<WORD>(*c));
    t.push_back(0);
    // Rounds up to whole DWORDs. The header's 9 words, three zeros, the point size, 12 letters and
    // their terminator make 26, so this face needs no padding; one with an odd number of letters
    // would.
    if (t.size() % 2) t.push_back(0);
    return t;
}

// Stands in as owner when this thread has no active window, for instance while another program is
// in front. The handle is borrowed, not owned.
HWND g_boxOwner = nullptr;

Answer ShowBox(BoxKind kind, const std::string& text, bool yesElevates = false) {
    // May live on the stack, because the dialog call returns only after the box has ended.
    BoxRequest request{kind, Wide(text), {}, 0, yesElevates};
    static const std::vector<WORD> dialogTemplate = Template();
    HWND owner = GetActiveWindow();
    if (!owner) owner = g_boxOwner;
    // The box disables its owner; every other window of the program takes no input either.
    const ProgramWindowsDisabled others(owner);
    const INT_PTR result =
        DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(dialogTemplate.data()),
                                owner, &BoxProc, reinterpret_cast<LPARAM>(&request));
    // A failed dialog gives 0 or -1, below the range, and counts as Closed. The conversion needs
    // Yes to be the enumerator with value 0 and Ok the highest: a new answer placed after Ok would
    // be read as Closed.
    if (result < Code(Answer::Yes) || result > Code(Answer::Ok)) return Answer::Closed;
    return static_cast<Answer>(result - Code(Answer::Yes));
}

}  // namespace

// The shield request is passed on for confirmations only, as the other kinds have no Yes button to
// carry it.
Answer Win32Dialogs::Show(MessageKind kind, const std::string& text, bool yesElevates) {
    switch (kind) {
        case MessageKind::Confirmation: return ShowBox(BoxKind::Confirmation, text, yesElevates);
        case MessageKind::Information: return ShowBox(BoxKind::Information, text);
        case MessageKind::Error: return ShowBox(BoxKind::Error, text);
        case MessageKind::Plain: return ShowBox(BoxKind::Plain, text);
    }
    return Answer::Ok;
}

// The answer is dropped, since a box with a single button has nothing to decide. The message
// loop's handlers in form.cpp report their HandlerFailure texts through here.
void ShowFailure(const std::string& text) { ShowBox(BoxKind::Failure, text); }

void SetBoxOwner(HWND owner) { g_boxOwner = owner; }

}  // namespace zv::win
