// Stable names of the program's window classes and of the message boxes' controls, shared with the
// end-to-end tests that find them. A window's control has the identifier its row in the window's
// description gives it (IdOf).
#pragma once

namespace zv {
namespace ids {

inline constexpr const wchar_t* kApplicationWindowClass = L"TApplication";
inline constexpr const wchar_t* kMainWindowClass = L"TForm1";
inline constexpr const wchar_t* kAboutWindowClass = L"TForm2";

// Message boxes: the text, the icon and the buttons.
inline constexpr int MessageText = 301;
inline constexpr int MessageIcon = 302;
inline constexpr int MessageYes = 6;  // IDYES
inline constexpr int MessageNo = 7;   // IDNO
inline constexpr int MessageOk = 1;   // IDOK

}  // namespace ids
}  // namespace zv
