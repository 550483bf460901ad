#include "ui/win32/toolkit/accessible_names.h"

#include <initguid.h>
#include <oleacc.h>

#include <vector>

namespace zv::win {
namespace {

struct Named {
    HWND control;
    std::wstring name;
    WNDPROC original;  // the control's class procedure, which does everything else
};

struct Names {
    std::vector<Named> controls;  // a handful: looked up in order
    bool given = false;
};

Names& TheNames() {
    static Names names;
    return names;
}

LRESULT CALLBACK NamedControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC original = nullptr;
    for (const Named& named : TheNames().controls)
        if (named.control == hwnd) original = named.original;
    if (!original) return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_GETOBJECT) GiveAccessibleNames();
    if (message == WM_NCDESTROY) SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    return CallWindowProcW(original, hwnd, message, wParam, lParam);
}

template <typename Function>
Function Entry(HMODULE library, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

}  // namespace

void NameForAccessibility(HWND control, const std::wstring& name) {
    // Subclassed by hand, the original procedure kept in the list: the common controls' helper
    // would load their library at start.
    Names& names = TheNames();
    names.controls.push_back(Named{control, name, nullptr});
    names.controls.back().original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NamedControlProc)));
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
    for (const Named& named : names.controls)
        if (IsWindow(named.control))
            services->SetHwndPropStr(named.control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                                     named.name.c_str());
    services->Release();
}

}  // namespace zv::win
