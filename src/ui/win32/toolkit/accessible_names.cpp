#include "ui/win32/toolkit/accessible_names.h"

#include <initguid.h>
#include <oleacc.h>

#include <utility>
#include <vector>

namespace zv::win {
namespace {

constexpr const wchar_t* kProcedureProperty = L"ZelVanor.AccessibleProc";

struct Names {
    std::vector<std::pair<HWND, std::wstring>> pending;
    bool given = false;
};

Names& TheNames() {
    static Names names;
    return names;
}

LRESULT CALLBACK NamedControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto original = reinterpret_cast<WNDPROC>(GetPropW(hwnd, kProcedureProperty));
    if (message == WM_GETOBJECT) GiveAccessibleNames();
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        RemovePropW(hwnd, kProcedureProperty);
    }
    return CallWindowProcW(original, hwnd, message, wParam, lParam);
}

template <typename Function>
Function Entry(HMODULE library, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

}  // namespace

void NameForAccessibility(HWND control, const std::wstring& name) {
    // Subclassed by hand, the original procedure kept beside the window: the controls are of
    // several classes, and the common controls' helper would load their library at start.
    const LONG_PTR original =
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NamedControlProc));
    SetPropW(control, kProcedureProperty, reinterpret_cast<HANDLE>(original));
    TheNames().pending.emplace_back(control, name);
}

void GiveAccessibleNames() {
    Names& names = TheNames();
    if (names.given) return;
    names.given = true;
    HMODULE ole = LoadLibraryExW(L"ole32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!ole) return;
    const auto initialize = Entry<HRESULT(WINAPI*)(LPVOID, DWORD)>(ole, "CoInitializeEx");
    const auto create = Entry<HRESULT(WINAPI*)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*)>(ole, "CoCreateInstance");
    if (!initialize || !create) return;
    // The thread's apartment stays for the program's run, as the shell's does.
    initialize(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    IAccPropServices* services = nullptr;
    if (FAILED(create(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                      reinterpret_cast<void**>(&services))) ||
        !services)
        return;
    for (const auto& [control, name] : names.pending)
        if (IsWindow(control))
            services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                                     name.c_str());
    services->Release();
}

}  // namespace zv::win
