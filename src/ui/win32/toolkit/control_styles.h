// The system's window class and styles of each kind of control, as the program makes them: the
// controls and the benchmark's floor program both take them from here.
#pragma once

#include <windows.h>

#include "ui/window_description.h"

namespace zv::win {

struct ControlStyle {
    const wchar_t* windowClass;
    DWORD style;
    DWORD exStyle = 0;
};

constexpr ControlStyle StyleOf(ControlKind kind) {
    switch (kind) {
        // SS_NOPREFIX: an "&" in a folder name is shown, not taken as a mnemonic.
        case ControlKind::Label: return {L"STATIC", SS_LEFT | SS_NOPREFIX | SS_NOTIFY};
        case ControlKind::PushButton: return {L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON};
        case ControlKind::CheckBox: return {L"BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX};
        case ControlKind::RadioButton: return {L"BUTTON", WS_TABSTOP | BS_AUTORADIOBUTTON};
        case ControlKind::Edit: return {L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
        case ControlKind::GroupBox: return {L"BUTTON", WS_GROUP | BS_GROUPBOX};
        case ControlKind::Memo: return {L"EDIT", WS_TABSTOP | ES_MULTILINE | ES_READONLY, WS_EX_CLIENTEDGE};
        case ControlKind::Icon: return {L"STATIC", SS_ICON | SS_NOTIFY};
        case ControlKind::Bitmap: return {L"STATIC", SS_BITMAP};
    }
    return {L"STATIC", 0};
}

}  // namespace zv::win
