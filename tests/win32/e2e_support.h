// Drives the real zelvanor.exe under Wine: starts it in a working folder, finds its windows and
// message boxes, reads and clicks controls, types keys, and looks at the disk and the registry.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ui/about/about_window_description.h"
#include "ui/control_ids.h"
#include "ui/main/main_window_description.h"

namespace zv::e2e {

// What Active Accessibility calls the control: the name of its object (the standard proxy, or what
// the program's window answers), or "<no object: ...>" with the failure's code.
std::wstring AccessibleName(HWND control);

// The display scale of the prefix the tests run in (ZV_WINE_DPI, 96 by default).
int PrefixDpi();

// The texts the program shows in this prefix: French where the runner gave Wine a French LC_ALL,
// English for any other. Told from the runner's setting, never from what Windows answers the
// program.
const Texts& Shown();
bool ShowsFrench();

// The program under test, from the command line (a Unix path is mapped onto Wine's Z: drive).
const std::wstring& ProgramPath();
void SetProgramPath(const char* argument);
// The library a test plants beside a copy of the program; empty when none was given.
const std::wstring& PlantedLibraryPath();
void SetPlantedLibraryPath(const char* argument);
// A path as Wine sees it: a Unix path is mapped onto the Z: drive.
std::wstring WindowsPath(const char* argument);

// What the screen shows of a rectangle of the screen: 24-bit rows, bottom row first, each padded
// to four bytes.
std::string ScreenArea(const RECT& onScreen);
// What the screen shows of a part of the window's client area, in the same form.
std::string ScreenPixels(HWND window, const RECT& clientPart);
// The colour the screen shows at a point of the window's client area.
COLORREF ScreenPixel(HWND window, int x, int y);
// The colours a part of the window's client area is painted in, most used first, with their counts.
std::vector<std::pair<int, COLORREF>> ColoursIn(HWND window, const RECT& part);
// The work area of the monitor the window is on.
RECT WorkArea(HWND window);

std::wstring WindowsDirectory();
std::wstring InstalledCopy();  // the Windows directory + "\zelvanor.exe"
// The user's own copy, in %LOCALAPPDATA%\Programs\ZelVanor, and its folder.
std::wstring UserCopy();
std::wstring UserCopyFolder();
// The machine's folder for Windows 11's menu: %ProgramFiles%\ZelVanor.
std::wstring MachineMenuFolder();

// Registry, under HKEY_CLASSES_ROOT unless another root is named.
bool KeyExists(const std::wstring& path, HKEY root = HKEY_CLASSES_ROOT);
// The default value as text, or "<no key>" / "<absent>".
std::wstring DefaultValue(const std::wstring& path, HKEY root = HKEY_CLASSES_ROOT);
// A named value: a string as it is, a number as "<number N>"; "<no key>" / "<absent>" otherwise.
std::wstring NamedValue(HKEY root, const std::wstring& path, const std::wstring& name);
void SetDefault(const std::wstring& path, const std::wstring& value, HKEY root = HKEY_CLASSES_ROOT);
void DeleteTree(const std::wstring& path, HKEY root = HKEY_CLASSES_ROOT);
// The user's year preference and the entry of Settings, Apps.
inline const std::wstring kUserYearKey = L"Software\\ZelVanor\\lannee";
inline const std::wstring kAppsEntry = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZelVanor";
// The three menu verbs: folders, drives, the empty space of an open folder.
const std::vector<std::wstring>& Verbs();
// The command and the icon the program registers for the copy at this path.
std::wstring MenuCommand(const std::wstring& exePath);
std::wstring MenuIcon(const std::wstring& exePath);
// The machine's installation, or the user's own.
enum class Scope { Machine, User };
// Where an installation's keys are: the root, and the classes below it (the verbs are beneath
// them; the Apps entry is beneath the root).
struct RegistryPlace {
    HKEY root;
    std::wstring classes;
};
RegistryPlace ClassesOf(Scope scope);
// Both installations' keys and the user's own.
void RemoveRegistration();
// Every verb and the Apps entry, pointing at the copy at this path.
void WriteRegistration(const std::wstring& exePath, Scope scope = Scope::Machine);
// Checks every verb and the Apps entry as the program writes them for the copy at this path.
void ExpectRegisteredAt(const std::wstring& exePath, Scope scope = Scope::Machine);
// No verb and no Apps entry of that installation.
void ExpectNothingOf(Scope scope);
// The command of a verb as the explorer runs it for a click on this folder: the user's where there
// is one (or where the scope says so), as Windows' merged classes give it, else the machine's.
std::wstring ExplorerCommandLine(const std::wstring& verb, const std::wstring& clickedFolder,
                                 Scope scope = Scope::Machine);
// A registry link at path (under root) that redirects to targetPath (under HKEY_CLASSES_ROOT); true
// when it was made and a key opened through it is the target. DeleteLink takes the link itself away.
bool PlantLink(const std::wstring& path, const std::wstring& targetPath, HKEY root = HKEY_CLASSES_ROOT);
void DeleteLink(const std::wstring& path, HKEY root = HKEY_CLASSES_ROOT);
// The same link to a target as the kernel names it ("\\Registry\\User\\<SID>\\...",
// "\\Registry\\Machine\\..."); true when it was made.
bool PlantLinkTo(HKEY root, const std::wstring& path, const std::wstring& kernelTarget);

// The program with its code section's bytes zeroed: the same size, its version record intact.
std::string WithItsCodeZeroed(std::string image);

// The four parts of a program file's version record ("2.2.0.0"), empty without one; and the
// version the Apps entry gives for it ("2.2"; the program under test's where the file has none).
std::wstring FileVersionOf(const std::wstring& path);
std::wstring DisplayVersionOf(const std::wstring& path);

// Disk.
std::vector<std::wstring> Entries(const std::wstring& folder);
bool IsFolder(const std::wstring& path);
std::string ReadAll(const std::wstring& path);
void WriteAll(const std::wstring& path, const std::string& content);
void RemoveTree(const std::wstring& path);

struct LocalStamp {
    std::wstring monthDay, year, time;
};
LocalStamp Now();

// A whole command line, program name included.
struct CommandLine {
    std::wstring text;
};

// Full: the token Wine gives every program, an administrator's. Limited: its linked half, the token
// the explorer gives a program under UAC (Wine never elevates it, and refuses none of its writes).
enum class Token { Full, Limited };

// Whether this process's token says it is elevated.
bool TokenIsElevated(HANDLE process);

class Program {
public:
    Program(const std::wstring& workingFolder, const std::wstring& arguments = L"", Token token = Token::Full,
            const std::vector<std::wstring>& environment = {});
    // environment: variables ("NAME=value") added to this process's own for the program.
    // beforeItRuns: called once the process is made and its image mapped, before its first
    // instruction (the moment a same-user program could swap the file that was started).
    Program(const std::wstring& workingFolder, const CommandLine& commandLine, Token token = Token::Full,
            const std::vector<std::wstring>& environment = {}, const std::function<void()>& beforeItRuns = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    DWORD Pid() const { return info_.dwProcessId; }
    HANDLE Process() const { return info_.hProcess; }
    // How many processes ran in the program's job so far: the program and every process it started.
    int ProcessesStarted() const;
    // A visible top-level window of the program with this class and title, or null after the wait.
    HWND WaitWindow(const wchar_t* windowClass, const std::wstring& title, DWORD timeoutMs = 20000) const;
    HWND WaitMainWindow() const;
    HWND WaitAboutWindow() const;
    HWND WaitMessageBox(const std::wstring& title, DWORD timeoutMs = 20000) const;
    bool WindowGone(HWND window, DWORD timeoutMs = 10000) const;
    // Waits for the end; returns the exit code, or -1 when it did not end in time.
    long WaitExit(DWORD timeoutMs = 20000);
    bool Running() const;
    HWND Focus() const;
    // Until the handler running now has finished; posted messages may still wait.
    void Settle() const;
    // A button click, then until its check state turned and its handler ran.
    void Toggle(HWND parent, int id) const;
    // A radio button clicked, then until it is selected and its handler ran.
    void Select(HWND parent, int id) const;
    // Characters typed into an edit box, then until it holds them and their handlers ran.
    void Type(HWND edit, const std::wstring& text) const;

private:
    PROCESS_INFORMATION info_{};
    HANDLE job_ = nullptr;
    bool ended_ = false;
};

// Until the program ended: true when it showed no window at all meanwhile; exitCode its code.
bool NoWindowUntilExit(Program& program, long& exitCode, DWORD timeoutMs = 20000);
// A silent switch's run in the folder: it shows no window and never asks for elevation (one
// process in all); its exit code.
long RunSilently(const std::wstring& folder, const std::wstring& arguments, Token token = Token::Full);

// A visible top-level window of the process with this class (any, when it is null), and with this
// title unless it is null.
HWND FindVisibleWindow(DWORD pid, const wchar_t* windowClass, const std::wstring* title = nullptr);
// A top-level window of the process with this class, shown or not.
HWND FindAnyWindow(DWORD pid, const wchar_t* windowClass);

std::wstring Text(HWND window);
std::wstring ControlText(HWND parent, int id);
HWND Control(HWND parent, int id);
RECT ClientRect(HWND window);
RECT WindowRect(HWND window);
RECT ControlRect(HWND parent, int id);  // in the parent's client coordinates
bool IsChecked(HWND parent, int id);
bool IsVisible(HWND parent, int id);

// Acting as a user.
void Click(HWND parent, int id);                              // a real button click (BM_CLICK)
void PressButton(HWND box, int id);                           // a message box button
void CloseFromTitleBar(HWND window);                          // the close box: SC_CLOSE
void Key(HWND target, int key);                               // key down and up, posted to the focused control
void KeysWithShift(HWND window, int key, bool ctrl = false);  // real input through SendInput
void KeysWith(HWND window, int key, bool shift, bool ctrl);   // the same with any of the two
void MouseClick(HWND parent, int id);                         // a real left click on the middle of the control
void TypeText(HWND edit, const std::wstring& text);
void PointAt(HWND parent, int id);  // the mouse onto the middle of the control

// The natural width of a text in a font, as the program measures it.
int TextWidthIn(HFONT font, const std::wstring& text);
SIZE TextSizeIn(HFONT font, const std::wstring& text);

// The libraries (not the program) the process has loaded from this folder, by their names.
std::vector<std::wstring> ModulesFrom(DWORD pid, const std::wstring& folder);

// Whether the process has loaded the DLL of this name (as "comctl32.dll").
bool ModuleLoaded(DWORD pid, const std::wstring& name);

// The removal question, asked by "-u" and by the about window.
inline const std::wstring kRemovalQuestion =
    L"Vous êtes sur le point de désinstaller \"ZelVanor\"\r\nVoulez-vous continuer ?";

// Waits for the message box, checks its text, its buttons and whether it has an icon, and answers
// it: with a button's identifier, VK_RETURN, VK_ESCAPE or a capital letter (a button's mnemonic) as
// keys, or 0 for the title bar's close.
void AnswerBox(const Program& program, const std::wstring& title, const std::wstring& text, int button);

// The first-run question answered with "Oui" (or the key or title-bar close given), and the
// installation's closing message.
void InstallFromTheFirstRun(const Program& program, int answer = ids::MessageYes);

// The about window's removal from its button on: "Oui" to the question, its closing message that
// names the folder where the copy stays (the Windows directory unless another is given), and the
// program's end.
void RemoveFromTheAboutWindow(const Program& program, HWND about, const std::wstring& copyFolder = L"");
// Opens the about window with "?" first.
void RemoveThroughTheAboutWindow(const Program& program, HWND main, const std::wstring& copyFolder = L"");
// The completion button, with "Parfait..." and the program's end.
void CompleteFromTheButton(Program& program, HWND main);
// The completion button of a run whose installed path holds no whole copy of the program: "Erreur
// de copie.", and the program's end.
void CompleteAndExpectTheCopyRefused(Program& program, HWND main);

// The verb of that installation, as the explorer starts it on a fresh folder: the main window at
// once, complete (no completion button), and OK makes today's folder inside the clicked one.
void ExpectTheVerbMakesTodaysFolder(Scope scope = Scope::Machine);

// The processes that process started with that image name ("msiexec.exe"), the latest last.
std::vector<DWORD> ChildrenNamed(DWORD parent, const wchar_t* image);

// After one attempt at a hostile name: nothing changed (created is false), or exactly one new
// folder appeared in the folder, named wanted unless wanted is empty; that folder is then removed.
void ExpectAtMostOneFolderInside(const std::wstring& folder, const std::vector<std::wstring>& before, bool created,
                                 const std::wstring& wanted);

// What Wine's traces said so far: the runner keeps its processes' standard error in a file
// (ZV_WINE_STDERR). A program started with "WINEDEBUG=trace+file" traces every path it hands
// CreateDirectoryW there, as Wine writes strings: backslashes doubled, other characters past ASCII
// as \xxxx, long ones cut with "...".
std::string WineTraces();
std::string AsWineTraces(const std::wstring& text);

// Polls until the condition holds (true) or the time runs out (false).
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = 10000);

// A fresh working folder in the temporary directory, removed at the end.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::wstring& name = L"");
    ~ScratchFolder();
    const std::wstring& Path() const { return path_; }
    const std::wstring& Parent() const { return parent_; }

private:
    std::wstring parent_, path_;
};

// Whether the windows this process makes of the program's window layer take the system's colours
// as a high-contrast theme's (Wine keeps no such state to read).
void SayHighContrastOn(bool on);

// The desktop as Windows' dark high-contrast theme ("High Contrast Black") makes it, while this
// lives: its system colours, and no visual style (Windows draws the controls in the classic way
// under such a theme; Wine's own theme is switched off). The windows this process makes of the
// program's window layer take it as a theme's, which they hear is on; a program started meanwhile
// gets the colours, but Wine tells it no theme is on. All is put back afterwards.
class HighContrastDesktop {
public:
    HighContrastDesktop();
    ~HighContrastDesktop();
    HighContrastDesktop(const HighContrastDesktop&) = delete;
    HighContrastDesktop& operator=(const HighContrastDesktop&) = delete;

    static constexpr COLORREF kWindow = RGB(0, 0, 0);
    static constexpr COLORREF kWindowText = RGB(255, 255, 255);
    static constexpr COLORREF kHotTrack = RGB(255, 255, 0);

private:
    std::vector<COLORREF> saved_;
    std::wstring savedTheme_;
};

// Puts the installation in a known state before each test.
class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void Install(bool withYear = false);
    void RemoveInstalledCopy();

    ScratchFolder work_;
};

// A test that asks the program's windows for their accessible objects: COM on the test's thread.
class EndToEndWithCom : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    }
    void TearDown() override {
        CoUninitialize();
        EndToEnd::TearDown();
    }
};

// What "/?" writes when started in the folder with its output to a file there: the exit code
// (-1 when it did not end in time), whether it showed a window, and the file's bytes.
struct HelpOutput {
    long exitCode = -1;
    bool showedAWindow = false;
    std::string text;
};
HelpOutput HelpIntoAFile(const std::wstring& folder);

}  // namespace zv::e2e
