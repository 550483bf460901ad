#include "ui/win32/toolkit/accessible_names.h"
#include "platform/win32/library_entry.h"

#include <oleacc.h>

#include <vector>

#include "platform/win32/com_library.h"

namespace zv::win {
namespace {

// The three identifiers, written here: oleacc's import library would put oleacc.dll in the
// program's import table (and gives data exports such as these as stubs, not as their bytes).
constexpr CLSID kAccPropServicesClass = {0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr IID kAccPropServicesInterface = {
    0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
constexpr GUID kAccessibleName = {0x608d3df8, 0x8128, 0x4aa7, {0xa4, 0x28, 0xf5, 0x5e, 0x49, 0x26, 0x72, 0x91}};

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
    HMODULE ole = ComOnThisThread();
    if (!ole) return;
    const auto create = EntryOf<HRESULT(WINAPI*)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*)>(ole, "CoCreateInstance");
    if (!create) return;
    IAccPropServices* services = nullptr;
    if (FAILED(create(kAccPropServicesClass, nullptr, CLSCTX_INPROC_SERVER, kAccPropServicesInterface,
                      reinterpret_cast<void**>(&services))) ||
        !services)
        return;
    for (const Named& named : names.controls)
        if (IsWindow(named.control))
            services->SetHwndPropStr(named.control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, kAccessibleName,
                                     named.name.c_str());
    services->Release();
}

}  // namespace zv::win
