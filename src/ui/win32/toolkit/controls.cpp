#include "ui/win32/toolkit/controls.h"

#include "platform/win32/library_entry.h"
#include "ui/win32/toolkit/control_styles.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "ui/scale.h"

namespace zv::win {

HFONT MakeFont(const wchar_t* face, int pixelHeight, bool bold, bool italic, bool underline) {
    return CreateFontW(-pixelHeight, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, underline, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

void Control::CreateStyled(const ControlArgs& args, ControlKind kind, DWORD extraStyle) {
    const ControlStyle made = StyleOf(kind);
    const DWORD style =
        made.style | extraStyle | WS_CHILD | WS_CLIPSIBLINGS | args.extraStyle | (args.visible ? WS_VISIBLE : 0);
    hwnd_ = CreateWindowExW(made.exStyle, made.windowClass, args.text.c_str(), style, args.left, args.top, args.width,
                            args.height, args.parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(args.id)),
                            GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_) throw ControlCreationFailure("control not made: " + std::to_string(args.id));
    dpi_ = args.dpi;
}

void Control::SetBounds(int left, int top, int width, int height) {
    const RECT now = Bounds();
    if (now.left == left && now.top == top && now.right - now.left == width && now.bottom - now.top == height) return;
    SetWindowPos(hwnd_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Control::Rescale(int dpi, HFONT font) {
    dpi_ = dpi;
    look_.font = font;
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

std::wstring Control::Text() const {
    const int length = GetWindowTextLengthW(hwnd_);
    std::vector<wchar_t> buffer(length + 1);
    GetWindowTextW(hwnd_, buffer.data(), length + 1);
    return std::wstring(buffer.data());
}

void Control::SetText(const std::wstring& text) { SetWindowTextW(hwnd_, text.c_str()); }

RECT Control::Bounds() const {
    RECT r;
    GetWindowRect(hwnd_, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(hwnd_), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

int Control::Width() const {
    const RECT r = Bounds();
    return r.right - r.left;
}

int Control::Height() const {
    const RECT r = Bounds();
    return r.bottom - r.top;
}

void Control::Move(int left, int top) {
    SetWindowPos(hwnd_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Control::Resize(int width, int height) {
    SetWindowPos(hwnd_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Control::SetVisible(bool visible) { ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE); }

namespace {

// Texts are measured on one memory DC of the screen's kind: a window's DC would cost a round trip
// to the window system for each measure.
HDC MeasuringDC() {
    static const HDC dc = CreateCompatibleDC(nullptr);
    return dc;
}

SIZE TextSize(HFONT font, const std::wstring& text) {
    HDC dc = MeasuringDC();
    const Selected withFont(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    return SIZE{size.cx, metrics.tmHeight};
}

}  // namespace

void Control::SetFont(HFONT font) {
    look_.font = font;
    // A control of a hidden window is painted when the window is shown: no redraw to ask for.
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), IsWindowVisible(hwnd_));
}

void Control::TakeLook(const ControlLook& look) {
    SetFont(look.font);
    look_ = look;
}

namespace {

// The static class's own procedure, the same for every label.
WNDPROC staticProcedure = nullptr;

bool FocusShown(HWND hwnd) {
    return GetFocus() == hwnd && !(SendMessageW(hwnd, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS);
}

// A label that takes the focus shows it with the system's focus rectangle and is clicked by Enter
// or Space, as a push button is.
LRESULT CALLBACK FocusableLabelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
            if (wParam == VK_SPACE || wParam == VK_RETURN) {
                SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), STN_CLICKED),
                             reinterpret_cast<LPARAM>(hwnd));
                return 0;
            }
            break;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_UPDATEUISTATE: InvalidateRect(hwnd, nullptr, TRUE); break;
        case WM_PAINT: {
            const LRESULT result = CallWindowProcW(staticProcedure, hwnd, message, wParam, lParam);
            if (FocusShown(hwnd)) {
                const WindowDC dc(hwnd);
                RECT client;
                GetClientRect(hwnd, &client);
                DrawFocusRect(dc.Get(), &client);
            }
            return result;
        }
    }
    return CallWindowProcW(staticProcedure, hwnd, message, wParam, lParam);
}

}  // namespace

void Label::Create(const ControlArgs& args, bool takesFocus) {
    ControlArgs sized = args;
    const SIZE size = TextSize(args.look.font, args.text);
    sized.width = size.cx;
    sized.height = size.cy;
    CreateStyled(sized, ControlKind::Label, takesFocus ? WS_TABSTOP : 0);
    TakeLook(args.look);
    if (takesFocus)
        staticProcedure = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FocusableLabelProc)));
}

void Label::SetCaption(const std::wstring& text) {
    Control::SetText(text);
    const SIZE size = TextSize(look_.font, text);
    Resize(size.cx, size.cy);
}

int Label::TextWidth(const std::wstring& text) const { return TextSize(look_.font, text).cx; }

void PushButton::Create(const ControlArgs& args) {
    CreateStyled(args, ControlKind::PushButton);
    TakeLook(args.look);
}

void CheckBox::Create(const ControlArgs& args) {
    CreateStyled(args, ControlKind::CheckBox);
    TakeLook(args.look);
    GrowToFit(args.text);
}

int CheckBox::WidthFor(const std::wstring& text) const {
    if (text.empty()) return 0;
    // The 13-pixel check mark, its gap to the caption (half a digit's width, at least 3) and the
    // focus frame's pixel on each side of the caption, at the control's scale.
    const int gap = std::max<int>(Scaled(3, dpi_), TextSize(look_.font, L"0").cx / 2);
    return Scaled(13, dpi_) + gap + TextSize(look_.font, text).cx + Scaled(2, dpi_);
}

void CheckBox::GrowToFit(const std::wstring& text) {
    const int needed = WidthFor(text);
    if (needed > Width()) Resize(needed, Height());
}

void CheckBox::SetCaption(const std::wstring& text) {
    SetText(text);
    GrowToFit(text);
}

bool CheckBox::Checked() const { return SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void CheckBox::SetChecked(bool checked) {
    // Checked by the program, an automatic radio button would clear the rest of its group itself,
    // walking every sibling up to the next group; its window clears them anyway. It is checked as
    // a plain one, and stays automatic for the user's clicks and arrow keys.
    const bool automaticRadio = checked && (GetWindowLongW(hwnd_, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
    if (automaticRadio) SendMessageW(hwnd_, BM_SETSTYLE, BS_RADIOBUTTON, FALSE);
    SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    if (automaticRadio) SendMessageW(hwnd_, BM_SETSTYLE, BS_AUTORADIOBUTTON, FALSE);
}

void RadioButton::Create(const ControlArgs& args, bool firstOfGroup) {
    CreateStyled(args, ControlKind::RadioButton, firstOfGroup ? WS_GROUP : 0);
    TakeLook(args.look);
    GrowToFit(args.text);
}

void Edit::Create(const ControlArgs& args) {
    CreateStyled(args, ControlKind::Edit);
    SendMessageW(hwnd_, EM_SETLIMITTEXT, 0, 0);  // every character typed, not the first 32,767
    TakeLook(args.look);
}

void GroupBox::Create(const ControlArgs& args) {
    CreateStyled(args, ControlKind::GroupBox);
    TakeLook(args.look);
}

namespace {

// The edit class's own procedure, the same for every memo.
WNDPROC editProcedure = nullptr;

// A multi-line edit keeps Tab for itself; a read-only memo lets it move the focus on.
LRESULT CALLBACK MemoProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CallWindowProcW(editProcedure, hwnd, message, wParam, lParam);
    if (message == WM_GETDLGCODE) return result & ~(DLGC_WANTTAB | DLGC_WANTALLKEYS);
    return result;
}

}  // namespace

void Memo::Create(const ControlArgs& args) {
    // Empty until its font is set: a multi-line edit breaks its text into lines again for each font.
    ControlArgs empty = args;
    empty.text.clear();
    CreateStyled(empty, ControlKind::Memo);
    // Subclassed by hand: the common controls' helper would load their library at every start.
    editProcedure =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MemoProc)));
    TakeLook(args.look);
    SetText(args.text);
    KeepLinesWhole();
}

void Memo::KeepLinesWhole() {
    const std::wstring text = Text();
    auto widestLine = [&](HFONT font) {
        int widest = 0;
        for (std::size_t start = 0; start <= text.size();) {
            const std::size_t end = std::min(text.find(L"\r\n", start), text.size());
            widest = std::max<int>(widest, TextSize(font, text.substr(start, end - start)).cx);
            start = end + 2;
        }
        return widest;
    };
    RECT client;
    GetClientRect(hwnd_, &client);
    const LRESULT margins = SendMessageW(hwnd_, EM_GETMARGINS, 0, 0);
    const int room = client.right - LOWORD(margins) - HIWORD(margins);
    HFONT chosen = look_.font;
    LOGFONTW face{};
    if (!GetObjectW(chosen, sizeof face, &face) || widestLine(chosen) <= room) return;
    OwnedFont made;
    for (int height = -face.lfHeight - 1; height >= 6 && widestLine(chosen) > room; --height) {
        face.lfHeight = -height;
        OwnedFont smaller(CreateFontIndirectW(&face));
        if (!smaller) break;
        chosen = smaller.Get();
        made = std::move(smaller);
    }
    if (!made) return;
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(made.Get()), IsWindowVisible(hwnd_));
    fitted_ = std::move(made);  // the font it had before goes once the control has the new one
}

void Picture::CreateIcon(const ControlArgs& args) {
    resource_ = args.text;
    isIcon_ = true;
    ControlArgs picture = args;
    picture.text.clear();
    CreateStyled(picture, ControlKind::Icon);
    Resize(args.width, args.height);  // an icon static without an icon takes no size of its own
    look_ = args.look;
}

void Picture::CreateBitmap(const ControlArgs& args) {
    resource_ = args.text;
    ControlArgs picture = args;
    picture.text.clear();
    CreateStyled(picture, ControlKind::Bitmap);
    Resize(args.width, args.height);
    look_ = args.look;
}

bool Picture::ImageIs(int width, int height) const {
    if (icon_) {
        ICONINFO info{};
        if (!GetIconInfo(icon_.Get(), &info)) return false;
        BITMAP mask;
        const OwnedBitmap colour(info.hbmColor), maskBits(info.hbmMask);  // the copies GetIconInfo made
        GetObjectW(maskBits.Get(), sizeof mask, &mask);
        return mask.bmWidth == width && (info.hbmColor ? mask.bmHeight : mask.bmHeight / 2) == height;
    }
    BITMAP image;
    return bitmap_ && GetObjectW(bitmap_.Get(), sizeof image, &image) && image.bmWidth == width &&
           image.bmHeight == height;
}

void Picture::DrawAt(int width, int height) {
    if (ImageIs(width, height)) {
        Resize(width, height);
        return;
    }
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (isIcon_) {
        // The icon's one image at this size; LoadImage scales it when the size is not its own.
        OwnedIcon icon(static_cast<HICON>(LoadImageW(instance, resource_.c_str(), IMAGE_ICON, width, height, 0)));
        SendMessageW(hwnd_, STM_SETICON, reinterpret_cast<WPARAM>(icon.Get()), 0);
        icon_ = std::move(icon);  // the one shown before goes once the control has the new one
    } else {
        const HBITMAP natural = static_cast<HBITMAP>(LoadImageW(instance, resource_.c_str(), IMAGE_BITMAP, 0, 0, 0));
        if (!natural) return;
        BITMAP size;
        GetObjectW(natural, sizeof size, &size);
        // CopyImage deletes the natural size's bitmap once it made the scaled one.
        OwnedBitmap bitmap(
            size.bmWidth == width && size.bmHeight == height
                ? natural
                : static_cast<HBITMAP>(CopyImage(natural, IMAGE_BITMAP, width, height, LR_COPYDELETEORG)));
        SendMessageW(hwnd_, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap.Get()));
        bitmap_ = std::move(bitmap);
    }
    Resize(width, height);  // a bitmap static takes its image's size; the control keeps its own
}

void Tooltips::Set(HWND tool, const std::wstring& text) {
    for (auto& [hwnd, current] : tools_) {
        if (hwnd != tool) continue;
        current = text;
        if (hwnd_) Add(tool, text);
        return;
    }
    tools_.emplace_back(tool, text);
    if (hwnd_) Add(tool, text);
}

namespace {

// The common controls are loaded for the first hint only: most runs never show one. The manifest's
// version is the one loaded, from Windows' side-by-side store; nothing from the program's folder.
bool LoadTooltipClass() {
    HMODULE library = SystemLibrary(L"comctl32.dll");
    if (!library) return false;
    using InitCall = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    auto init = EntryOf<InitCall>(library, "InitCommonControlsEx");
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_TAB_CLASSES};
    return init && init(&classes);
}

}  // namespace

RECT Tooltips::PlaceOf(HWND tool) const {
    RECT place{};
    GetWindowRect(tool, &place);
    MapWindowPoints(nullptr, owner_, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

void Tooltips::Appear(HWND underCursor) {
    if (!owner_) return;
    if (hwnd_) {
        for (const auto& [tool, text] : tools_)
            if (Disabled(tool)) {
                TOOLINFOW info{};
                info.cbSize = TTTOOLINFOW_V2_SIZE;
                info.hwnd = owner_;
                info.uId = reinterpret_cast<UINT_PTR>(tool);
                info.rect = PlaceOf(tool);
                SendMessageW(hwnd_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&info));
            }
        return;
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    MapWindowPoints(nullptr, owner_, &cursor, 1);
    const bool onATool = std::any_of(tools_.begin(), tools_.end(), [&](const auto& tool) {
        if (!Disabled(tool.first)) return tool.first == underCursor;
        const RECT place = PlaceOf(tool.first);
        return PtInRect(&place, cursor) != FALSE;
    });
    if (!onATool || !LoadTooltipClass()) return;
    hwnd_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner_, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    // The mouse message behind this cursor request reaches the tool next, and so the hint.
    for (const auto& [tool, text] : tools_) Add(tool, text);
}

void Tooltips::Add(HWND tool, const std::wstring& text) {
    TOOLINFOW info{};
    info.cbSize = TTTOOLINFOW_V2_SIZE;  // understood by common controls 5 and 6
    info.uFlags = Disabled(tool) ? TTF_SUBCLASS : TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = owner_;
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    if (Disabled(tool)) info.rect = PlaceOf(tool);
    info.lpszText = const_cast<wchar_t*>(text.c_str());
    // Removing first makes setting a tool's text once or again the same call.
    SendMessageW(hwnd_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    SendMessageW(hwnd_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void ShowShield(HWND button) { SendMessageW(button, BCM_SETSHIELD, 0, TRUE); }

}  // namespace zv::win
