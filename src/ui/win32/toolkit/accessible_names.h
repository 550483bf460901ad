// Names for screen readers where a control's caption cannot carry one (a check box without a
// caption, "?", a picture), through Active Accessibility's dynamic annotation. The names are handed
// over when a client first asks the program for an accessible object (WM_GETOBJECT, to a named
// control or to one of the forms), so that a run without assistive technology never loads COM.
#pragma once

#include <windows.h>

#include <string>

namespace zv::win {

void NameForAccessibility(HWND control, const std::wstring& name);

// Hands every name over, once; what the system cannot take (Wine answers E_NOTIMPL) is let be.
void GiveAccessibleNames();

}  // namespace zv::win
