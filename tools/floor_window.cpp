// What zelvanor.exe's windows cost at start with nothing of the program in them: the main window
// with as many controls of the same kinds and sizes, shown, and the about window with its controls,
// hidden; the system's font, no colours, no registry, no naming. What zelvanor.exe costs beyond
// this is its own doing.
#include <windows.h>

namespace {

struct Child {
    const wchar_t* windowClass;
    DWORD style;
    int left, top, width, height;
};

constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_NOTIFY;

const Child kMainChildren[] = {
    {L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON | BS_MULTILINE, -377, 18, 394, 105},  // hidden
    {L"BUTTON", kPush, 204, 88, 75, 25},
    {L"BUTTON", kPush, 116, 88, 75, 25},
    {L"BUTTON", kPush, 376, 0, 19, 17},
    {L"EDIT", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 64, 204, 217, 21},
    {L"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 40, 208, 22, 17},
    {L"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 288, 152, 81, 17},
    {L"BUTTON", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 24, 152, 89, 17},
    {L"BUTTON", WS_VISIBLE | BS_AUTORADIOBUTTON, 128, 152, 105, 17},
    {L"BUTTON", WS_VISIBLE | BS_GROUPBOX, 24, 184, 265, 49},
    {L"BUTTON", WS_VISIBLE | BS_GROUPBOX, 16, 128, 361, 121},
    {L"STATIC", kLabel, 95, 8, 90, 22},
    {L"STATIC", kLabel, 8, 40, 140, 16},
    {L"STATIC", kLabel, 160, 40, 40, 16},
    {L"STATIC", kLabel, 8, 56, 100, 16},
    {L"STATIC", kLabel, 112, 56, 200, 16},
    {L"STATIC", SS_LEFT | SS_NOPREFIX, 24, 112, 120, 16},  // hidden
};

const Child kAboutChildren[] = {
    {L"STATIC", kLabel, 62, 8, 80, 22},
    {L"STATIC", kLabel, 54, 32, 100, 22},
    {L"STATIC", kLabel, 38, 72, 127, 16},
    {L"STATIC", WS_VISIBLE | SS_ICON | SS_NOTIFY, 8, 88, 32, 32},
    {L"STATIC", SS_BITMAP, 8, 16, 33, 40},
    {L"BUTTON", kPush, 64, 104, 75, 25},
    {L"EDIT", WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_READONLY, 10, 152, 183, 97},
    {L"BUTTON", kPush, 38, 280, 129, 17},
};

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY && GetWindow(window, GW_OWNER) == nullptr) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

template <int N>
HWND MakeWindow(HINSTANCE instance, const wchar_t* windowClass, HWND owner, const Child (&children)[N], int width,
                int height) {
    HWND window = CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, windowClass, L"Floor",
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT, CW_USEDEFAULT, width, height,
                                  owner, nullptr, instance, nullptr);
    int id = 100;
    for (const Child& c : children)
        CreateWindowExW(0, c.windowClass, L"Floor", WS_CHILD | WS_CLIPSIBLINGS | c.style, c.left, c.top, c.width,
                        c.height, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance, nullptr);
    return window;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = L"ZvFloorWindow";
    RegisterClassW(&wc);
    wc.lpszClassName = L"ZvFloorAbout";
    RegisterClassW(&wc);
    HWND main = MakeWindow(instance, L"ZvFloorWindow", nullptr, kMainChildren, 402, 290);
    MakeWindow(instance, L"ZvFloorAbout", main, kAboutChildren, 210, 166);
    ShowWindow(main, SW_SHOW);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
