// Stable identifiers of the windows' controls, shared with the end-to-end tests that find them.
#pragma once

namespace zv::ids {

inline constexpr const wchar_t* kApplicationWindowClass = L"TApplication";
inline constexpr const wchar_t* kMainWindowClass = L"TForm1";
inline constexpr const wchar_t* kAboutWindowClass = L"TForm2";

// Main window.
inline constexpr int LabelZelVanor = 101;
inline constexpr int Label1 = 102;
inline constexpr int Label2 = 103;
inline constexpr int Labelin = 104;
inline constexpr int Label4 = 105;
inline constexpr int Cancel = 110;
inline constexpr int OK = 111;
inline constexpr int Button2 = 112;
inline constexpr int ButtonAbout = 113;
inline constexpr int GroupBox2 = 120;
inline constexpr int GroupBox3 = 121;
inline constexpr int Edit2 = 122;
inline constexpr int CheckBox2 = 123;
inline constexpr int CheckBoxHeure = 124;
inline constexpr int RadioButtonNormal = 125;
inline constexpr int RadioButtonAnnee = 126;

// About window.
inline constexpr int AboutLabel1 = 201;
inline constexpr int AboutLabel2 = 202;
inline constexpr int AboutButton1 = 203;
inline constexpr int AboutLabel4 = 204;
inline constexpr int AboutMemo1 = 205;
inline constexpr int AboutButtonUninstall = 206;
inline constexpr int AboutImage1 = 207;
inline constexpr int AboutImage2 = 208;

// Message boxes: the text, the icon and the buttons.
inline constexpr int MessageText = 301;
inline constexpr int MessageIcon = 302;
inline constexpr int MessageYes = 6;  // IDYES
inline constexpr int MessageNo = 7;   // IDNO
inline constexpr int MessageOk = 1;   // IDOK

}  // namespace zv::ids
