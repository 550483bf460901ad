/*
 * Drives the program under test as a separate process and checks what it leaves behind in its
 * windows, the registry, the disk and the screen. A test fixture clears old installations, then a
 * Program object starts the executable suspended in a job, and its wait methods poll for windows
 * that the free functions click, type into and read. Input is mostly posted rather than sent, so
 * each action is followed by a wait for its visible effect and by Settle before the next one. The
 * registration helpers share one table of expected values, which the writer and the checker both
 * use. The program path must be set before the first Program is built, because the command line is
 * made from it.
 */
#include "e2e_support.h"

#include <cstdio>
#include <cstring>

#include <oleacc.h>
#include <psapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <map>

#include "platform/win32/wide.h"
#include "texts.h"
#include "ui/control_ids.h"

namespace zv::e2e {

namespace {

// IAccessible's identifier, written out: MinGW's oleacc import library resolves IID_IAccessible to
// its stub for the DLL's export of that name, not to the identifier's bytes, and an object asked for
// by it is refused (E_NOINTERFACE).
constexpr IID kAccessibleInterface = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

}  // namespace

// Asks for the control's client object through the accessibility interface, as a screen reader
// does. A failure comes back as text with the HRESULT in it, so a failed comparison prints the
// cause.
std::wstring AccessibleName(HWND control) {
    IAccessible* accessible = nullptr;
    const HRESULT made = AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), kAccessibleInterface,
                                                    reinterpret_cast<void**>(&accessible));
    if (FAILED(made) || !accessible) {
        wchar_t code[32];
        swprintf(code, 32, L"<no object: %08lx>", static_cast<unsigned long>(made));
        return code;
    }
    // The child identifier CHILDID_SELF asks for the object's own name and not for that of an
    // element inside it.
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    const HRESULT got = accessible->get_accName(self, &name);
    // A call can succeed with no name (S_FALSE and a null string), hence the second test;
    // SysFreeString accepts null, so the next line needs none.
    std::wstring text = SUCCEEDED(got) && name ? std::wstring(name) : L"";
    SysFreeString(name);
    accessible->Release();
    return text;
}

// An unset or empty variable means 96 dpi, where the design's numbers hold unscaled.
int PrefixDpi() {
    wchar_t value[16] = {};
    GetEnvironmentVariableW(L"ZV_WINE_DPI", value, 16);
    return value[0] ? _wtoi(value) : 96;
}

// Looks at the first two letters only: fr_FR.UTF-8 and fr_CA both count as French, and an unset
// variable leaves the buffer empty and means English.
bool ShowsFrench() {
    wchar_t value[64] = {};
    GetEnvironmentVariableW(L"LC_ALL", value, 64);
    return std::wstring_view(value).starts_with(L"fr");
}

// The texts a test expects follow the same LC_ALL as the run, so one test body serves both
// languages.
const Texts& Shown() { return ShowsFrench() ? kFrench : kEnglish; }
namespace {

// Already in Windows form, set by SetProgramPath; each command line built here and each comparison
// with the installed copy reads it through ProgramPath.
std::wstring g_program;

// The criteria and the result of one EnumWindows pass, handed to MatchWindow through its LPARAM. A
// null class or title matches whatever the window has, and found stays null when nothing matches.
struct WindowSearch {
    DWORD pid;
    const wchar_t* windowClass;  // null: any
    const std::wstring* title;
    HWND found;
    bool visibleOnly = true;
};

// For EnumWindows, TRUE means go on and FALSE means stop, so the search ends at the first match in
// the enumeration order.
BOOL CALLBACK MatchWindow(HWND window, LPARAM p) {
    auto* s = reinterpret_cast<WindowSearch*>(p);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    wchar_t name[64];
    if (pid != s->pid || (s->visibleOnly && !IsWindowVisible(window)) || !GetClassNameW(window, name, 64)) return TRUE;
    // The title is compared last: Text sends a message to the window and can wait up to two
    // seconds, so it is asked only of windows of the right process and class.
    if ((s->windowClass && lstrcmpW(name, s->windowClass) != 0) || (s->title && Text(window) != *s->title)) return TRUE;
    s->found = window;
    return FALSE;
}

// Returns once the thread that owns the window is back in its message loop.
BOOL CALLBACK PingWindow(HWND window, LPARAM) {
    // Waits two seconds at most, so a hung program cannot hang the test. FALSE ends the
    // enumeration after one window, which is enough since the windows of a thread share its
    // message loop.
    DWORD_PTR result;
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &result);
    return FALSE;
}

std::wstring Trim(std::wstring path) {
    while (path.size() > 3 && path.back() == L'\\') path.pop_back();
    return path;
}

}  // namespace

const std::wstring& ProgramPath() { return g_program; }

// Hidden windows count here, unlike in FindVisibleWindow; the title is not looked at.
HWND FindAnyWindow(DWORD pid, const wchar_t* windowClass) {
    WindowSearch search{pid, windowClass, nullptr, nullptr, false};
    EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// With a null class and a null title it answers whether the process shows a top-level window at
// all, as NoWindowUntilExit uses it.
HWND FindVisibleWindow(DWORD pid, const wchar_t* windowClass, const std::wstring* title) {
    WindowSearch search{pid, windowClass, title, nullptr};
    EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Wine shows the Unix root as drive Z:, so /tmp/zv.exe becomes Z:\tmp\zv.exe. An argument that
// does not start with a slash is returned as it came.
std::wstring WindowsPath(const char* argument) {
    std::wstring path = Wide(argument);
    if (!path.empty() && path[0] == L'/') {
        std::replace(path.begin(), path.end(), L'/', L'\\');
        path = L"Z:" + path;
    }
    return path;
}

void SetProgramPath(const char* argument) { g_program = WindowsPath(argument); }

namespace {
// Kept apart from the program's path, but converted the same way by its setter.
std::wstring g_plantedLibrary;
}  // namespace

const std::wstring& PlantedLibraryPath() { return g_plantedLibrary; }
void SetPlantedLibraryPath(const char* argument) { g_plantedLibrary = WindowsPath(argument); }

namespace {

// Copies a rectangle of the screen into a 24-bit bitmap and returns its raw bytes: three per
// pixel, each row padded to a multiple of four. Two grabs of equal size can therefore be compared
// as strings.
std::string Grab(const RECT& r) {
    const int width = r.right - r.left, height = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A positive height makes the bitmap bottom-up: the first row of the result is the lowest on
    // the screen. Callers either compare whole grabs, count colours or take one pixel, so the row
    // order does not matter to them.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    // GDI may batch its drawing; the bits may be read directly only after the flush.
    GdiFlush();
    // Rounds the row up to four bytes: a width of 5 gives 15 + 3 = 18, masked to 16, and a width
    // of 1 gives 4.
    const DWORD stride = ((width * 3 + 3) & ~3);
    // The bits belong to the bitmap and go with it, so they are copied before DeleteObject below.
    const std::string pixels(static_cast<const char*>(bits), stride * height);
    // A bitmap still selected into a device context cannot be deleted, so the old one goes back
    // first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// Treats the rectangle as two points, its top left and bottom right corners, and moves both from
// client to screen coordinates.
RECT OnScreen(HWND window, const RECT& clientPart) {
    RECT r = clientPart;
    MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace

std::string ScreenArea(const RECT& onScreen) { return Grab(onScreen); }

// Reads the screen and not the window's own drawing, so whatever covers that part of the window is
// in the result too.
std::string ScreenPixels(HWND window, const RECT& clientPart) { return Grab(OnScreen(window, clientPart)); }

COLORREF ScreenPixel(HWND window, int x, int y) {
    const std::string pixel = Grab(OnScreen(window, RECT{x, y, x + 1, y + 1}));
    // The bytes of a 24-bit pixel are stored blue, green, red, hence the reversed indexes.
    return RGB(static_cast<BYTE>(pixel[2]), static_cast<BYTE>(pixel[1]), static_cast<BYTE>(pixel[0]));
}

// Counts the pixels of each colour and returns the pairs with the most frequent colour first. The
// count leads the pair so that plain pair ordering sorts by it; equal counts fall back to the
// larger colour value.
std::vector<std::pair<int, COLORREF>> ColoursIn(HWND window, const RECT& part) {
    const std::string pixels = ScreenPixels(window, part);
    const int width = part.right - part.left, height = part.bottom - part.top;
    // The same row length as in Grab; stepping by width * 3 alone would drift into the padding
    // from the second row on whenever the width is not a multiple of four.
    const int stride = (width * 3 + 3) & ~3;
    std::map<COLORREF, int> counts;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const char* p = pixels.data() + y * stride + x * 3;
            ++counts[RGB(static_cast<BYTE>(p[2]), static_cast<BYTE>(p[1]), static_cast<BYTE>(p[0]))];
        }
    std::vector<std::pair<int, COLORREF>> sorted;
    for (const auto& [colour, count] : counts) sorted.push_back({count, colour});
    // Sorting through reverse iterators in ascending order leaves the vector in descending order.
    std::sort(sorted.rbegin(), sorted.rend());
    return sorted;
}

// The monitor's rectangle less the taskbar and docked bars, in screen coordinates. A window that
// lies on no monitor gets the nearest one.
RECT WorkArea(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

std::wstring WindowsDirectory() {
    wchar_t buffer[MAX_PATH];
    GetWindowsDirectoryW(buffer, MAX_PATH);
    return buffer;
}

std::wstring InstalledCopy() { return WindowsDirectory() + L"\\zelvanor.exe"; }

// False also when the key is there but cannot be opened for reading.
bool KeyExists(const std::wstring& path, HKEY root) {
    HKEY key;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

std::wstring DefaultValue(const std::wstring& path, HKEY root) { return NamedValue(root, path, L""); }

// Never fails a test by itself: a missing key, a missing value or another type comes back as a
// marker in angle brackets, so one EXPECT_EQ covers type and content. A REG_DWORD of 1 reads as
// <number 1>, and a binary value (type 3) as <type 3>.
std::wstring NamedValue(HKEY root, const std::wstring& path, const std::wstring& name) {
    HKEY key;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return L"<no key>";
    wchar_t buffer[1024] = {};
    // A registry string may be stored without its terminating null. Holding back one character of
    // the zeroed buffer keeps the result terminated; that leaves room for 1023 characters, and a
    // longer value makes the query fail and reads as <absent>.
    DWORD size = sizeof buffer - sizeof(wchar_t);
    DWORD type = 0;
    const LONG rc = RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS) return L"<absent>";
    if (type == REG_DWORD) {
        DWORD number = 0;
        // The four raw bytes were read into a character buffer; copying them out avoids reading
        // that buffer through a pointer of another type.
        std::memcpy(&number, buffer, sizeof number);
        return L"<number " + std::to_wstring(number) + L">";
    }
    if (type != REG_SZ) return L"<type " + std::to_wstring(type) + L">";
    return buffer;
}

// Creates the missing keys along the path. A failure is recorded but does not stop the test.
void SetDefault(const std::wstring& path, const std::wstring& value, HKEY root) {
    HKEY key;
    if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        ADD_FAILURE() << "cannot create " << Narrow(path);
        return;
    }
    // The size is in bytes and includes the terminating null: the one-character text 1 takes 4
    // bytes.
    const LONG rc = RegSetValueExW(key, L"", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS) ADD_FAILURE() << "cannot write " << Narrow(path);
}

// A key that is not there is no failure, so the clean-up can run before the first installation as
// well as after a removal.
void DeleteTree(const std::wstring& path, HKEY root) {
    const LONG rc = RegDeleteTreeW(root, path.c_str());
    if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND) ADD_FAILURE() << "cannot delete " << Narrow(path);
}

// Paths relative to a classes root. The order matters to callers: the first is the folder verb
// that the menu tests run, and the last is the one Install reads back after writing all three.
const std::vector<std::wstring>& Verbs() {
    static const std::vector<std::wstring> verbs = {L"Directory\\shell\\ZelVanor", L"Drive\\shell\\ZelVanor",
                                                    L"Directory\\Background\\shell\\ZelVanor"};
    return verbs;
}

// For C:\zv.exe this is "C:\zv.exe" "%V.". The dot stands between the folder and the closing
// quote: a drive's root ends in a backslash, which would otherwise escape that quote when the
// arguments are split.
std::wstring MenuCommand(const std::wstring& exePath) { return L"\"" + exePath + L"\" \"%V.\""; }

// Takes away both scopes' verbs and Apps entries and the user's own settings, whichever of them
// exist. Each verb is looked up again after its deletion, so a leftover is reported here and not
// by a later test.
void RemoveRegistration() {
    for (Scope scope : {Scope::Machine, Scope::User}) {
        const RegistryPlace place = ClassesOf(scope);
        for (const std::wstring& verb : Verbs()) {
            DeleteTree(place.classes + verb, place.root);
            EXPECT_FALSE(KeyExists(place.classes + verb, place.root)) << Narrow(verb);
        }
        DeleteTree(kAppsEntry, place.root);
    }
    DeleteTree(L"Software\\ZelVanor", HKEY_CURRENT_USER);
}

// Names one hive explicitly. HKEY_CLASSES_ROOT merges the machine's and the user's classes, so
// through it a check could not tell which of the two holds a key.
RegistryPlace ClassesOf(Scope scope) {
    return {scope == Scope::User ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE, L"Software\\Classes\\"};
}

namespace {

// The one place that writes named values; the data goes in as raw bytes, so the caller gives a
// size that fits the type.
void SetNamed(HKEY root, const std::wstring& path, const std::wstring& name, DWORD type, const void* data, DWORD size) {
    HKEY key;
    if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        ADD_FAILURE() << "cannot create " << Narrow(path);
        return;
    }
    if (RegSetValueExW(key, name.c_str(), 0, type, static_cast<const BYTE*>(data), size) != ERROR_SUCCESS)
        ADD_FAILURE() << "cannot write " << Narrow(name) << " of " << Narrow(path);
    RegCloseKey(key);
}

void SetText(HKEY root, const std::wstring& path, const std::wstring& name, const std::wstring& value) {
    SetNamed(root, path, name, REG_SZ, value.c_str(), static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

// The Apps entry as the program writes it for the copy at this path: texts, or numbers.
struct AppsValue {
    const wchar_t* name;
    std::wstring text;
    // Read only when isNumber is true; text is then left empty.
    DWORD number = 0;
    bool isNumber = false;
};

}  // namespace

// The four numbers of the file's fixed version record joined by dots, or an empty string when the
// file or its record is missing.
std::wstring FileVersionOf(const std::wstring& path) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    std::vector<char> record(size);
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The size is tested first, so the calls never get an empty buffer. VerQueryValueW returns a
    // pointer into record, which must live until the numbers below are read.
    if (size == 0 || !GetFileVersionInfoW(path.c_str(), 0, size, record.data()) ||
        !VerQueryValueW(record.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) || !fixed)
        return {};
    // Each 32-bit half holds two numbers, the high word first: 0x00020003 and 0x00040005 give
    // 2.3.4.5.
    return std::to_wstring(HIWORD(fixed->dwFileVersionMS)) + L"." + std::to_wstring(LOWORD(fixed->dwFileVersionMS)) +
           L"." + std::to_wstring(HIWORD(fixed->dwFileVersionLS)) + L"." +
           std::to_wstring(LOWORD(fixed->dwFileVersionLS));
}

std::wstring DisplayVersionOf(const std::wstring& path) {
    const std::wstring version = FileVersionOf(path);
    return version.empty() ? L"2.2.0" : version.substr(0, version.rfind(L'.'));
}

namespace {

// The single table behind both WriteRegistration and ExpectRegisteredAt: a value added here is
// written by one and demanded by the other. Version and size come from the file itself, so it must
// already stand at exePath.
std::vector<AppsValue> AppsEntryFor(const std::wstring& exePath, Scope scope) {
    // Rounds up to whole KiB: 1024 bytes give 1, and 1025 bytes give 2.
    const DWORD kib = static_cast<DWORD>((ReadAll(exePath).size() + 1023) / 1024);
    return {
        {L"DisplayName", L"ZelVanor"},
        {L"DisplayVersion", DisplayVersionOf(exePath)},
        {L"Publisher", L"ZelVanor"},
        {L"DisplayIcon", exePath},
        {L"UninstallString", L"\"" + exePath + L"\" -u"},
        {L"QuietUninstallString", L"\"" + exePath + L"\" /uninstall" + (scope == Scope::User ? L" /user" : L"")},
        {L"InstallLocation", exePath.substr(0, exePath.rfind(L'\\'))},
        {L"NoModify", L"", 1, true},
        {L"NoRepair", L"", 1, true},
        {L"EstimatedSize", L"", kib, true},
    };
}

}  // namespace

std::wstring MenuIcon(const std::wstring& exePath) { return L"\"" + exePath + L"\",0"; }

// Lays down the registration that ExpectRegisteredAt accepts, without running the program. Copy
// the executable first, since the Apps values are read from it.
void WriteRegistration(const std::wstring& exePath, Scope scope) {
    const RegistryPlace place = ClassesOf(scope);
    for (const std::wstring& verb : Verbs()) {
        SetDefault(place.classes + verb, L"ZelVanor", place.root);
        SetText(place.root, place.classes + verb, L"MultiSelectModel", L"Single");
        SetText(place.root, place.classes + verb, L"Icon", MenuIcon(exePath));
        SetDefault(place.classes + verb + L"\\command", MenuCommand(exePath), place.root);
    }
    for (const AppsValue& v : AppsEntryFor(exePath, scope)) {
        if (v.isNumber)
            SetNamed(place.root, kAppsEntry, v.name, REG_DWORD, &v.number, sizeof v.number);
        else
            SetText(place.root, kAppsEntry, v.name, v.text);
    }
}

// Every value is a separate expectation with its key or name in the message, so one run lists all
// the differences.
void ExpectRegisteredAt(const std::wstring& exePath, Scope scope) {
    const RegistryPlace place = ClassesOf(scope);
    for (const std::wstring& verb : Verbs()) {
        const std::wstring key = place.classes + verb;
        EXPECT_EQ(DefaultValue(key, place.root), L"ZelVanor") << Narrow(key);
        EXPECT_EQ(NamedValue(place.root, key, L"MultiSelectModel"), L"Single") << Narrow(key);
        EXPECT_EQ(NamedValue(place.root, key, L"Icon"), MenuIcon(exePath)) << Narrow(key);
        EXPECT_EQ(DefaultValue(key + L"\\command", place.root), MenuCommand(exePath)) << Narrow(key);
    }
    // Numbers are compared in NamedValue's bracketed form, so the right digits stored as a text do
    // not pass.
    for (const AppsValue& v : AppsEntryFor(exePath, scope))
        EXPECT_EQ(NamedValue(place.root, kAppsEntry, v.name),
                  v.isNumber ? L"<number " + std::to_wstring(v.number) + L">" : v.text)
            << Narrow(v.name);
}

// The verbs and the Apps entry of one scope only; the user's saved settings are not looked at.
void ExpectNothingOf(Scope scope) {
    const RegistryPlace place = ClassesOf(scope);
    for (const std::wstring& verb : Verbs()) EXPECT_FALSE(KeyExists(place.classes + verb, place.root)) << Narrow(verb);
    EXPECT_FALSE(KeyExists(kAppsEntry, place.root));
}

// Builds the command line the explorer would run for a click on this folder, from what the
// registry holds at that moment. The registration must therefore be in place before the call.
std::wstring ExplorerCommandLine(const std::wstring& verb, const std::wstring& clickedFolder, Scope scope) {
    // The user's verb first: on Windows the merged classes show it over the machine's.
    const RegistryPlace user = ClassesOf(Scope::User);
    std::wstring command = scope == Scope::User || KeyExists(user.classes + verb + L"\\command", user.root)
                               ? DefaultValue(user.classes + verb + L"\\command", user.root)
                               : DefaultValue(verb + L"\\command");
    // Puts the folder in place of the two characters %V and leaves the rest: "C:\zv.exe" "%V." and
    // the folder D:\Projets give "C:\zv.exe" "D:\Projets.". A command without the placeholder,
    // markers such as <no key> included, is returned unchanged.
    const auto placeholder = command.find(L"%V");
    if (placeholder != std::wstring::npos) command.replace(placeholder, 2, clickedFolder);
    return command;
}

// Makes a registry key that is a symbolic link to another. The target has to be a full kernel
// path, beginning with \Registry\, and not a path below a root handle.
bool PlantLinkTo(HKEY root, const std::wstring& path, const std::wstring& kernelTarget) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, REG_OPTION_CREATE_LINK, KEY_ALL_ACCESS | KEY_CREATE_LINK,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    // The link's target is a counted string: unlike the REG_SZ values elsewhere, its size leaves
    // out the terminating null.
    const LONG rc =
        RegSetValueExW(key, L"SymbolicLinkValue", 0, REG_LINK, reinterpret_cast<const BYTE*>(kernelTarget.c_str()),
                       static_cast<DWORD>(kernelTarget.size() * sizeof(wchar_t)));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

// True only when the link was made and also works, that is, when reading through it gives the
// target's own default value. The target should therefore exist beforehand.
bool PlantLink(const std::wstring& path, const std::wstring& targetPath, HKEY root) {
    return PlantLinkTo(root, path, L"\\Registry\\Machine\\Software\\Classes\\" + targetPath) &&
           DefaultValue(path, root) == DefaultValue(targetPath);
}

// Removes the link itself and leaves its target alone. It returns silently when the link cannot be
// opened, so it can serve as clean-up.
void DeleteLink(const std::wstring& path, HKEY root) {
    using NtDeleteKeyCall = LONG(WINAPI*)(HANDLE);
    const auto ntDeleteKey = reinterpret_cast<NtDeleteKeyCall>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtDeleteKey")));
    HKEY key = nullptr;
    // Without REG_OPTION_OPEN_LINK the open would follow the link, and the deletion below would
    // hit the target key.
    if (!ntDeleteKey || RegOpenKeyExW(root, path.c_str(), REG_OPTION_OPEN_LINK, DELETE, &key) != ERROR_SUCCESS) return;
    ntDeleteKey(key);
    RegCloseKey(key);
}

// Names of the files and folders directly inside, sorted. ExpectAtMostOneFolderInside relies on
// that order, and so do comparisons with a literal list. A missing folder gives the same empty
// result as an empty one.
std::vector<std::wstring> Entries(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((Trim(folder) + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = data.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
}

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES has all its bits set, the directory bit too, so it must be ruled out
    // first or a missing path would pass for a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Returns the raw bytes, or the text <unreadable> when the file cannot be opened, which also
// happens while another process holds it open for writing.
std::string ReadAll(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<unreadable>";
    std::string content;
    char buffer[65536];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) content.append(buffer, read);
    CloseHandle(file);
    return content;
}

// Replaces whatever the file held. Nothing else can open it during the write, and a short write
// counts as a failure.
void WriteAll(const std::wstring& path, const std::string& content) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "cannot write " << Narrow(path);
        return;
    }
    DWORD written = 0;
    const BOOL ok = WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(file);
    if (!ok || written != content.size()) ADD_FAILURE() << "cannot write all of " << Narrow(path);
}

// In the \\?\ form, so that names that end in a dot or a blank, and paths of any length, go too.
void RemoveTree(const std::wstring& given) {
    // A path that already starts with two backslashes is kept, so the recursive calls do not add
    // the prefix a second time.
    const std::wstring path = given.rfind(L"\\\\", 0) == 0 ? given : L"\\\\?\\" + given;
    for (const std::wstring& name : Entries(path)) {
        const std::wstring child = Trim(path) + L"\\" + name;
        if (IsFolder(child))
            RemoveTree(child);
        else {
            // DeleteFileW refuses a read-only file, so the attribute is cleared first.
            SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(child.c_str());
        }
    }
    // Succeeds only once the folder is empty. A failure is not reported here; callers that depend
    // on the removal check for the path afterwards.
    RemoveDirectoryW(path.c_str());
}

// All the parts come from one reading of the clock, so they belong to the same minute. Month 3 and
// day 5 give 03-05; hour 9 and minute 7 give 09-07.
LocalStamp Now() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    wchar_t monthDay[16], year[16], time[16];
    swprintf(monthDay, 16, L"%02d-%02d", t.wMonth, t.wDay);
    swprintf(year, 16, L"%04d", t.wYear);
    swprintf(time, 16, L"%02d-%02d", t.wHour, t.wMinute);
    return LocalStamp{monthDay, year, time};
}

// Quotes the program's path, so a blank in it does not split it, adds the arguments and leaves the
// start to the constructor that takes a whole command line.
Program::Program(const std::wstring& workingFolder, const std::wstring& arguments, Token token,
                 const std::vector<std::wstring>& environment)
    : Program(workingFolder, CommandLine{L"\"" + ProgramPath() + L"\"" + (arguments.empty() ? L"" : L" " + arguments)},
              token, environment) {}

namespace {

// The limited half of this process's token, as a primary token; null when there is none.
HANDLE LimitedToken() {
    HANDLE own = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &own)) return nullptr;
    TOKEN_LINKED_TOKEN linked{};
    DWORD size = 0;
    // Under UAC an administrator's elevated token is linked to a limited one. A process without
    // such a pair has nothing to give, and the caller then reports a failure.
    const bool found = GetTokenInformation(own, TokenLinkedToken, &linked, sizeof linked, &size);
    CloseHandle(own);
    if (!found || !linked.LinkedToken) return nullptr;
    HANDLE primary = nullptr;
    // CreateProcessAsUserW needs a primary token, hence the duplicate. If this fails, primary is
    // still null, which callers take as no token; otherwise the caller closes the handle.
    DuplicateTokenEx(linked.LinkedToken, TOKEN_ALL_ACCESS, nullptr, SecurityImpersonation, TokenPrimary, &primary);
    CloseHandle(linked.LinkedToken);
    return primary;
}

}  // namespace

// A token that cannot be read counts as elevated, so a test that requires a limited run fails
// instead of passing on a query that did not work.
bool TokenIsElevated(HANDLE process) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return true;
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    const bool known = GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size);
    CloseHandle(token);
    return !known || elevation.TokenIsElevated != 0;
}

namespace {

// This process's environment with the given variables in place of its own of those names, as
// CreateProcessW takes it.
std::vector<wchar_t> EnvironmentWith(const std::vector<std::wstring>& added) {
    // The search for the equals sign starts at the second character, because Windows keeps entries
    // such as =C:=C:\zv whose name itself begins with one.
    auto nameOf = [](std::wstring_view entry) { return entry.substr(0, entry.find(L'=', 1)); };
    std::vector<wchar_t> block;
    if (wchar_t* own = GetEnvironmentStringsW()) {
        // The block is a row of null-terminated strings closed by an empty one, which ends the
        // loop; the extra 1 steps over each terminator.
        for (const wchar_t* entry = own; *entry; entry += wcslen(entry) + 1) {
            const bool replaced = std::any_of(added.begin(), added.end(), [&](const std::wstring& a) {
                // Names of environment variables ignore case on Windows, so Path given here
                // replaces an inherited PATH.
                return _wcsicmp(std::wstring(nameOf(a)).c_str(), std::wstring(nameOf(entry)).c_str()) == 0;
            });
            if (!replaced) block.insert(block.end(), entry, entry + wcslen(entry) + 1);
        }
        FreeEnvironmentStringsW(own);
    }
    for (const std::wstring& entry : added) {
        block.insert(block.end(), entry.begin(), entry.end());
        block.push_back(L'\0');
    }
    // The second null in a row marks the end of the whole block.
    block.push_back(L'\0');
    return block;
}

}  // namespace

// Starts the process suspended, puts it in the job, runs the caller's hook and only then lets it
// go. When no process could be started the failure is recorded and ended_ is set, so the
// destructor does not try to end one.
Program::Program(const std::wstring& workingFolder, const CommandLine& commandLine, Token token,
                 const std::vector<std::wstring>& environment, const std::function<void()>& beforeItRuns) {
    std::vector<wchar_t> block = EnvironmentWith(environment);
    // Null makes the child inherit this process's environment as it is.
    void* const env = environment.empty() ? nullptr : block.data();
    std::wstring line = commandLine.text;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // In a job of its own, so that the test sees every process the program starts.
    job_ = CreateJobObjectW(nullptr, nullptr);
    // Suspended, because a child started before the process is in the job would escape the count.
    // The Unicode flag must match the block of wide characters.
    const DWORD flags = CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT;
    HANDLE limited = nullptr;
    if (token == Token::Limited && !(limited = LimitedToken())) {
        ADD_FAILURE() << "no limited token to start " << Narrow(line) << " with";
        ended_ = true;
        return;
    }
    // No application name: the system finds the program in the command line, as the shell has it.
    auto start = [&] {
        // A fresh copy for each attempt, so a retry does not start from a line that the previous
        // call changed.
        std::wstring writable = line;  // CreateProcessW may write into it
        return limited ? CreateProcessAsUserW(limited, nullptr, writable.data(), nullptr, nullptr, FALSE, flags, env,
                                              workingFolder.c_str(), &startup, &info_)
                       : CreateProcessW(nullptr, writable.data(), nullptr, nullptr, FALSE, flags, env,
                                        workingFolder.c_str(), &startup, &info_);
    };
    bool started = start();
    DWORD error = started ? 0 : GetLastError();
    // Under load Wine's CreateProcess now and then says ERROR_INTERNAL_ERROR: the new process ended
    // inside Wine's start-up, before it reported itself started, with no exit code of its own. A
    // start the program never got is the machine's failure: start it again, and say so in the log.
    for (int retry = 0; !started && error == ERROR_INTERNAL_ERROR && retry < 3; ++retry) {
        // Reached for at most three retries, so four starts in all. Any other error leaves the
        // loop at once and is reported below.
        std::fprintf(stderr, "the system could not start %s (error %lu): starting it again\n", Narrow(line).c_str(),
                     error);
        Sleep(200);
        started = start();
        error = started ? 0 : GetLastError();
    }
    if (limited) CloseHandle(limited);
    if (!started) {
        ADD_FAILURE() << "cannot start " << Narrow(line) << " in " << Narrow(workingFolder) << ": error " << error;
        ended_ = true;
        return;
    }
    if (job_ && !AssignProcessToJobObject(job_, info_.hProcess)) ADD_FAILURE() << "no job for " << Narrow(line);
    // The process exists but has not run any code yet, so the hook can still change what the
    // program will find at its start.
    if (beforeItRuns) beforeItRuns();
    ResumeThread(info_.hThread);
    // Returns when the program waits for input, or after ten seconds. The result is not used,
    // since a run that ends without a window is a valid case too.
    WaitForInputIdle(info_.hProcess, 10000);
}

// The job counts each process ever assigned to it, ended ones included, so this can be read after
// the exit: 1 is the program alone, 2 the program and one copy. An unknown count is -1, which
// matches no expectation.
int Program::ProcessesStarted() const {
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION accounting{};
    if (!job_ ||
        !QueryInformationJobObject(job_, JobObjectBasicAccountingInformation, &accounting, sizeof accounting, nullptr))
        return -1;
    return static_cast<int>(accounting.TotalProcesses);
}

// Ends a program that a failed test left open, so that it cannot disturb the next one. The wait
// lets it release its files before the fixture deletes them.
Program::~Program() {
    if (!ended_ && Running()) {
        TerminateProcess(info_.hProcess, 99);
        WaitForSingleObject(info_.hProcess, 5000);
    }
    if (info_.hProcess) CloseHandle(info_.hProcess);
    if (info_.hThread) CloseHandle(info_.hThread);
    if (job_) CloseHandle(job_);
}

// A zero timeout only looks: a process handle is signalled once the process has ended, so a
// timeout means it still runs.
bool Program::Running() const { return info_.hProcess && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT; }

// Returns -1 when the program is still running after the timeout. It is then left as it is, and
// the destructor ends it.
long Program::WaitExit(DWORD timeoutMs) {
    if (WaitForSingleObject(info_.hProcess, timeoutMs) != WAIT_OBJECT_0) return -1;
    ended_ = true;
    DWORD code = 0;
    GetExitCodeProcess(info_.hProcess, &code);
    return static_cast<long>(code);
}

// Looks every 50 ms, at least once even with a zero timeout, and gives up early when the program
// has ended. The title is part of the search, so a window with the wrong title gives null just as
// a missing one does.
HWND Program::WaitWindow(const wchar_t* windowClass, const std::wstring& title, DWORD timeoutMs) const {
    const DWORD start = GetTickCount();
    do {
        if (HWND found = FindVisibleWindow(info_.dwProcessId, windowClass, &title)) {
            // A window becomes visible before its start-up work is necessarily over; settling
            // first lets callers read its layout at once.
            Settle();
            return found;
        }
        if (!Running()) return nullptr;
        Sleep(50);
    } while (GetTickCount() - start < timeoutMs);
    return nullptr;
}

HWND Program::WaitMainWindow() const { return WaitWindow(ids::kMainWindowClass, Wide(Shown().MainWindowTitle)); }

HWND Program::WaitAboutWindow() const { return WaitWindow(ids::kAboutWindowClass, Wide(Shown().AboutWindowTitle)); }

// The name #32770 is the system's class for dialog boxes, so the title is what tells one box from
// another.
HWND Program::WaitMessageBox(const std::wstring& title, DWORD timeoutMs) const {
    return WaitWindow(L"#32770", title, timeoutMs);
}

// A hidden window counts as gone, whether or not it is destroyed.
bool Program::WindowGone(HWND window, DWORD timeoutMs) const {
    const DWORD start = GetTickCount();
    while (IsWindow(window) && IsWindowVisible(window)) {
        if (GetTickCount() - start > timeoutMs) return false;
        Sleep(50);
    }
    return true;
}

// GetFocus sees only the caller's own thread, so the focus of the program's thread is asked for
// this way. Null when none of its windows has it.
HWND Program::Focus() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(info_.dwThreadId, &info);
    return info.hwndFocus;
}

// Meant for radio buttons: it waits for the checked state, so calling it on a button already
// chosen is fine.
void Program::Select(HWND parent, int id) const {
    Click(parent, id);
    ASSERT_TRUE(WaitUntil([&] { return IsChecked(parent, id); }));
    Settle();
}

// Meant for check boxes: the state is read before the click and the wait is for the opposite one,
// so it works from either state.
void Program::Toggle(HWND parent, int id) const {
    const bool before = IsChecked(parent, id);
    Click(parent, id);
    EXPECT_TRUE(WaitUntil([&] { return IsChecked(parent, id) != before; })) << "control " << id;
    Settle();
}

// Waits for the old text with the new one appended, so the caret must stand at the end of the
// field.
void Program::Type(HWND edit, const std::wstring& text) const {
    const std::wstring expected = Text(edit) + text;
    TypeText(edit, text);
    EXPECT_TRUE(WaitUntil([&] { return Text(edit) == expected; }));
    Settle();
}

// Waits for the box, checks its text, captions and icon, then answers and waits until it is gone.
// The value 0 closes it from the title bar, Escape, Return or a letter from A to Z is typed as a
// key, and anything else is the identifier of the button to press.
void AnswerBox(const Program& program, const std::wstring& title, const std::wstring& text, int button) {
    HWND box = program.WaitMessageBox(title);
    // A fatal assertion leaves only this function: the calling test goes on after a missing box.
    ASSERT_TRUE(box) << Narrow(title) << ": " << Narrow(text);
    EXPECT_EQ(ControlText(box, ids::MessageText), text);
    if (title == Wide(Shown().ConfirmationTitle)) {
        EXPECT_EQ(ControlText(box, ids::MessageYes), Wide(Shown().Yes));
        EXPECT_EQ(ControlText(box, ids::MessageNo), Wide(Shown().No));
    } else {
        EXPECT_EQ(ControlText(box, ids::MessageOk), Wide(Shown().Ok));
    }
    // Each box is expected to carry an icon, except the one titled with the application's name.
    EXPECT_EQ(GetDlgItem(box, ids::MessageIcon) != nullptr, title != Wide(texts::ApplicationTitle));
    if (button == 0)
        CloseFromTitleBar(box);
    else if (button == VK_ESCAPE || button == VK_RETURN || (button >= 'A' && button <= 'Z'))
        Key(program.Focus(), button);
    else
        PressButton(box, button);
    // Without this wait, a following search for a box of the same title could find the one just
    // answered.
    EXPECT_TRUE(program.WindowGone(box));
}

// Runs the registered folder command on a new folder, as a click in the explorer would, accepts
// the proposed name and expects exactly one entry, named after today's month and day. The scope's
// registration must already be written.
void ExpectTheVerbMakesTodaysFolder(Scope scope) {
    ScratchFolder clicked(L"Dossier client");
    {
        Program program(clicked.Parent(), CommandLine{ExplorerCommandLine(Verbs().front(), clicked.Path(), scope)});
        HWND main = program.WaitMainWindow();
        ASSERT_TRUE(main) << "no question first";
        // This button offers to complete an installation, so seeing it would mean that the program
        // found the registration wanting.
        EXPECT_FALSE(IsVisible(main, IdOf(MainControl::Button2))) << "the installation is complete";
        Click(main, IdOf(MainControl::OK));
        EXPECT_EQ(program.WaitExit(), 0);
    }
    EXPECT_EQ(Entries(clicked.Path()), std::vector<std::wstring>{Now().monthDay});
}

// Compares the parent identifier recorded when each process was created and the image's file name,
// ignoring case. A failed snapshot gives an empty list.
std::vector<DWORD> ChildrenNamed(DWORD parent, const wchar_t* image) {
    std::vector<DWORD> found;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return found;
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless the size is filled in beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        if (entry.th32ParentProcessID == parent && _wcsicmp(entry.szExeFile, image) == 0)
            found.push_back(entry.th32ProcessID);
    CloseHandle(snapshot);
    return found;
}

// Compares the folder with a list taken earlier. That list must come from Entries, because the set
// difference works only on sorted ranges.
void ExpectAtMostOneFolderInside(const std::wstring& folder, const std::vector<std::wstring>& before, bool created,
                                 const std::wstring& wanted) {
    const std::vector<std::wstring> after = Entries(folder);
    if (!created) {
        EXPECT_EQ(after, before);
        return;
    }
    std::vector<std::wstring> added;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
    ASSERT_EQ(added.size(), 1u);
    // Catches an entry that vanished: from a, b to b, c only c is new, yet the size is 2 and not
    // 3.
    EXPECT_EQ(after.size(), before.size() + 1);
    EXPECT_TRUE(IsFolder(folder + L"\\" + added[0]));
    if (!wanted.empty()) {
        EXPECT_EQ(Narrow(added[0]), Narrow(wanted));
    }
    // Puts the folder back as it was, so the caller can go on with the same list.
    RemoveTree(folder + L"\\" + added[0]);
}

// The variable holds the path of the file that collects Wine's output. Without it there is nothing
// to search, and the result is empty.
std::string WineTraces() {
    wchar_t path[1024] = {};
    if (!GetEnvironmentVariableW(L"ZV_WINE_STDERR", path, 1024)) return {};
    return ReadAll(WindowsPath(Narrow(path).c_str()));
}

// Writes a text the way Wine's traces print it, so it can be searched for there: a backslash is
// doubled, and é becomes \00e9.
std::string AsWineTraces(const std::wstring& text) {
    std::string traced;
    for (wchar_t c : text) {
        if (c == L'\\') {
            traced += "\\\\";
        } else if (c < 0x80) {
            traced += static_cast<char>(c);
        } else {
            // A backslash, four hexadecimal digits and the null take 6 of the 8 bytes; a wide
            // character has 16 bits on Windows, so there are never more digits.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\%04x", static_cast<unsigned>(c));
            traced += escaped;
        }
    }
    return traced;
}

// Tests the condition before looking at the clock, so a condition already true returns without a
// pause.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!condition()) {
        // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10
        // it is 32 ms.
        if (GetTickCount() - start > timeoutMs) return false;
        Sleep(20);
    }
    return true;
}

void Program::Settle() const {
    // A sent message is taken only when the program's thread comes back to its message loop.
    Sleep(100);
    // Sent messages are delivered ahead of posted ones, so this ping alone would not show that a
    // posted click was handled; the pause above gives such messages their time.
    EnumThreadWindows(info_.dwThreadId, &PingWindow, 0);
}

// A text longer than 4095 characters is cut, and a window that does not answer within two seconds
// reads as empty because the buffer starts zeroed.
std::wstring Text(HWND window) {
    wchar_t buffer[4096] = {};
    // WM_GETTEXT works across processes for the controls of another program too.
    SendMessageTimeoutW(window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(buffer), SMTO_NORMAL, 2000, nullptr);
    return buffer;
}

HWND Control(HWND parent, int id) { return GetDlgItem(parent, id); }

std::wstring ControlText(HWND parent, int id) { return Text(Control(parent, id)); }

RECT ClientRect(HWND window) {
    RECT r;
    GetClientRect(window, &r);
    return r;
}

RECT WindowRect(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    return r;
}

// The control's rectangle in the client coordinates of its parent, the ones a layout is written
// in.
RECT ControlRect(HWND parent, int id) {
    RECT r = WindowRect(Control(parent, id));
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The third, indeterminate state of a check box counts as not checked.
bool IsChecked(HWND parent, int id) { return SendMessageW(Control(parent, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

bool IsVisible(HWND parent, int id) { return IsWindowVisible(Control(parent, id)) != 0; }

// Posted, not sent: a click that opens a modal box would hold a sent message until the box is
// answered, and the test that has to answer it would be stuck here.
void Click(HWND parent, int id) { PostMessageW(Control(parent, id), BM_CLICK, 0, 0); }

// Sends the box the notification its button would send, so it works even when the box is not the
// active window.
void PressButton(HWND box, int id) {
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, id)));
}

void CloseFromTitleBar(HWND window) { PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); }

void Key(HWND target, int key) {
    PostMessageW(target, WM_KEYDOWN, key, 1);
    // The two top bits say that the key was down and is now being released, and the low bit is the
    // repeat count of 1.
    PostMessageW(target, WM_KEYUP, key, 0xC0000001);
}

void KeysWithShift(HWND window, int key, bool ctrl) { KeysWith(window, key, true, ctrl); }

// Goes through the system's input queue, because posted key messages do not change the Shift and
// Ctrl state that a program reads. The input reaches the foreground window, hence the activation
// and the pause first.
void KeysWith(HWND window, int key, bool shift, bool ctrl) {
    SetForegroundWindow(window);
    Sleep(100);
    std::vector<INPUT> inputs;
    auto add = [&](WORD vk, bool up) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = vk;
        in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
        in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(in);
    };
    // The modifiers go down before the key and come up after it in reverse order, so none stays
    // pressed for the next test.
    if (shift) add(VK_SHIFT, false);
    if (ctrl) add(VK_CONTROL, false);
    add(static_cast<WORD>(key), false);
    add(static_cast<WORD>(key), true);
    if (ctrl) add(VK_CONTROL, true);
    if (shift) add(VK_SHIFT, true);
    // One call for the whole sequence, so no other input can come between its keys.
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Real mouse input at the centre of the control, unlike Click: whatever window lies on top at that
// point gets it.
void MouseClick(HWND parent, int id) {
    PointAt(parent, id);
    Sleep(50);
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, inputs, sizeof(INPUT));
}

void PointAt(HWND parent, int id) {
    const RECT r = WindowRect(Control(parent, id));
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Measures on a memory device context, so no window is needed. The font stays the caller's, and
// the old one is selected back so that the caller can delete it.
SIZE TextSizeIn(HFONT font, const std::wstring& text) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    DeleteDC(dc);
    return size;
}

int TextWidthIn(HFONT font, const std::wstring& text) { return TextSizeIn(font, text).cx; }

// Compares file names without their folder and ignores case. A process that cannot be opened gives
// false.
bool ModuleLoaded(DWORD pid, const std::wstring& name) {
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
    if (!process) return false;
    HMODULE modules[256];
    DWORD bytes = 0;
    bool found = false;
    if (EnumProcessModules(process, modules, sizeof modules, &bytes)) {
        // The byte count is what the full list needs, which can exceed the array: 300 modules
        // report 300, but only the first 256 were stored.
        for (DWORD i = 0; i < bytes / sizeof(HMODULE) && i < 256 && !found; ++i) {
            wchar_t base[MAX_PATH];
            if (GetModuleBaseNameW(process, modules[i], base, MAX_PATH)) found = lstrcmpiW(base, name.c_str()) == 0;
        }
    }
    CloseHandle(process);
    return found;
}

// File names of the modules loaded from exactly this folder, programs ending in .exe left out. The
// folder must come without a trailing backslash, since the comparison expects one right after it.
std::vector<std::wstring> ModulesFrom(DWORD pid, const std::wstring& folder) {
    std::vector<std::wstring> from;
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
    if (!process) return from;
    HMODULE modules[512];
    DWORD bytes = 0;
    if (EnumProcessModules(process, modules, sizeof modules, &bytes)) {
        for (DWORD i = 0; i < bytes / sizeof(HMODULE) && i < 512; ++i) {
            wchar_t path[MAX_PATH];
            if (!GetModuleFileNameExW(process, modules[i], path, MAX_PATH)) continue;
            const std::wstring p(path);
            // With the folder C:\zv, C:\zv\a.dll is kept as a.dll. C:\zvx\a.dll fails because the
            // sixth character is no backslash, and C:\zv\sub\a.dll because another backslash
            // follows.
            if (p.size() > folder.size() &&
                CompareStringOrdinal(p.c_str(), static_cast<int>(folder.size()), folder.c_str(),
                                     static_cast<int>(folder.size()), TRUE) == CSTR_EQUAL &&
                p[folder.size()] == L'\\' && p.find(L'\\', folder.size() + 1) == std::wstring::npos &&
                lstrcmpiW(p.c_str() + p.size() - 4, L".exe") != 0)
                from.push_back(p.substr(folder.size() + 1));
        }
    }
    CloseHandle(process);
    return from;
}

// Returns before the characters have arrived; Program::Type adds the wait for them.
void TypeText(HWND edit, const std::wstring& text) {
    for (wchar_t c : text) PostMessageW(edit, WM_CHAR, c, 1);
}

// Runs the program with /? and its standard output and error in a file, then returns the text, the
// exit code and whether a window stood open. When the file or the process cannot be made, the
// result keeps its initial values.
HelpOutput HelpIntoAFile(const std::wstring& folder) {
    HelpOutput help;
    const std::wstring out = folder + L"\\help.txt";
    // The handle must be inheritable, and CreateProcessW below must be told to pass handles on, or
    // the program would have no output to write to.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE file = CreateFileW(out.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return help;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = startup.hStdError = file;
    PROCESS_INFORMATION info{};
    std::wstring line = L"\"" + ProgramPath() + L"\" /?";
    const bool started =
        CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(), &startup, &info);
    CloseHandle(file);
    if (!started) return help;
    if (WaitForSingleObject(info.hProcess, 5000) == WAIT_OBJECT_0) {
        DWORD code = 0;
        GetExitCodeProcess(info.hProcess, &code);
        help.exitCode = static_cast<long>(code);
    }
    // Looked at after the wait: a program that ended by itself has no window left, so this tells
    // of one still held open.
    help.showedAWindow = FindVisibleWindow(info.dwProcessId, nullptr) != nullptr;
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    help.text = ReadAll(out);
    DeleteFileW(out.c_str());
    return help;
}

// The messages are the French ones, so the run must be in French. The answer applies to the
// question only; the closing message gets its OK button.
void InstallFromTheFirstRun(const Program& program, int answer) {
    AnswerBox(program, L"Confirmation", L"La config n'est pas complète.\n\rOn met à jour ?", answer);
    AnswerBox(program, L"Information",
              L"Installation terminée.\r\nDésormais, vous trouverez ZelVanor dans le menu Clic de droite des dossiers.",
              ids::MessageOk);
}

// The last message names the folder where the executable remains; an empty copyFolder stands for
// the Windows directory.
void RemoveFromTheAboutWindow(const Program& program, HWND about, const std::wstring& copyFolder) {
    Click(about, IdOf(AboutControl::ButtonUninstall));
    AnswerBox(program, L"Confirmation", kRemovalQuestion, ids::MessageYes);
    AnswerBox(program, L"ZelVanor",
              L"ZelVanor a été désinstallé.  En revanche, le fichier \"zelvanor.exe\" est toujours dans " +
                  (copyFolder.empty() ? WindowsDirectory() : copyFolder),
              ids::MessageOk);
}

void RemoveThroughTheAboutWindow(const Program& program, HWND main, const std::wstring& copyFolder) {
    Click(main, IdOf(MainControl::ButtonAbout));
    HWND about = program.WaitAboutWindow();
    ASSERT_TRUE(about);
    RemoveFromTheAboutWindow(program, about, copyFolder);
}

// The button must be visible, which it is only while the installation is incomplete. The program
// ends by itself once the message is answered.
void CompleteFromTheButton(Program& program, HWND main) {
    ASSERT_TRUE(IsVisible(main, IdOf(MainControl::Button2)));
    Click(main, IdOf(MainControl::Button2));
    AnswerBox(program, L"Information",
              L"Parfait\n\rDésormais, vous trouverez ZelVanor dans le menu Clic de droite des dossiers\n\r",
              ids::MessageOk);
    EXPECT_EQ(program.WaitExit(), 0);
}

// The refused copy is reported in a box, and the program still ends with exit code 0.
void CompleteAndExpectTheCopyRefused(Program& program, HWND main) {
    Click(main, IdOf(MainControl::Button2));
    AnswerBox(program, L"Erreur", L"Erreur de copie.\r\n Avez-vous les droits administrateur sur cette machine ?",
              ids::MessageOk);
    EXPECT_EQ(program.WaitExit(), 0);
}

// Makes a folder within a parent of its own, so a test can start the program beside the folder and
// have all of it removed together. The process identifier and the counter keep names apart between
// runs and within one, as in zv-e2e-312-1\travail.
ScratchFolder::ScratchFolder(const std::wstring& name) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    static int counter = 0;
    parent_ = Trim(temp) + L"\\zv-e2e-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
    path_ = parent_ + L"\\" + (name.empty() ? L"travail" : name);
    // CreateDirectoryW makes one level at a time, so the parent comes first.
    CreateDirectoryW(parent_.c_str(), nullptr);
    CreateDirectoryW(path_.c_str(), nullptr);
    EXPECT_TRUE(IsFolder(path_)) << "no scratch folder " << Narrow(path_);
}

ScratchFolder::~ScratchFolder() { RemoveTree(parent_); }

// Clears before the test as well as after it, because a run that was killed may have left its
// installation behind.
void EndToEnd::SetUp() {
    RemoveRegistration();
    RemoveInstalledCopy();
}

void EndToEnd::TearDown() {
    RemoveRegistration();
    RemoveInstalledCopy();
}

// Sets up a complete machine-wide installation without the program's help. The copy comes first,
// since the registration takes its size and version from it. A fatal failure leaves only this
// function.
void EndToEnd::Install(bool withYear) {
    ASSERT_TRUE(CopyFileW(ProgramPath().c_str(), InstalledCopy().c_str(), FALSE));
    WriteRegistration(InstalledCopy());
    ASSERT_EQ(DefaultValue(Verbs().back() + L"\\command"), MenuCommand(InstalledCopy()));
    if (withYear) SetDefault(kUserYearKey, L"1", HKEY_CURRENT_USER);
}

// Leaves no copy of the program in either scope, whatever a test made of it, and reports each path
// that remains.
void EndToEnd::RemoveInstalledCopy() {
    SetFileAttributesW(InstalledCopy().c_str(), FILE_ATTRIBUTE_NORMAL);
    // A test may have put a folder where the executable belongs, and DeleteFileW does not remove
    // folders.
    if (IsFolder(InstalledCopy()))
        RemoveTree(InstalledCopy());
    else
        DeleteFileW(InstalledCopy().c_str());
    EXPECT_EQ(GetFileAttributesW(InstalledCopy().c_str()), INVALID_FILE_ATTRIBUTES) << "the installed copy stays";
    RemoveTree(UserCopyFolder());
    EXPECT_EQ(GetFileAttributesW(UserCopyFolder().c_str()), INVALID_FILE_ATTRIBUTES) << "the user's copy stays";
    RemoveTree(MachineMenuFolder());
    EXPECT_EQ(GetFileAttributesW(MachineMenuFolder().c_str()), INVALID_FILE_ATTRIBUTES) << "the machine's menu stays";
}

// The program with its code section's bytes zeroed: the same size, its version record intact.
std::string WithItsCodeZeroed(std::string image) {
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image.data());
    // The DOS header holds the offset of the real headers, and the section table follows them. The
    // string must hold a complete executable.
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(image.data() + dos->e_lfanew);
    const auto* section = IMAGE_FIRST_SECTION(nt);
    // A section name fills up to eight bytes and need not end in a null, so exactly five
    // characters are compared. Overwriting in place keeps the length, and so the header pointers
    // stay valid.
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section)
        if (std::string(reinterpret_cast<const char*>(section->Name), 5) == ".text")
            std::fill_n(image.begin() + section->PointerToRawData, section->SizeOfRawData, '\0');
    return image;
}

std::wstring UserCopyFolder() {
    wchar_t local[MAX_PATH] = L"";
    GetEnvironmentVariableW(L"LOCALAPPDATA", local, MAX_PATH);
    return std::wstring(local) + L"\\Programs\\ZelVanor";
}

std::wstring UserCopy() { return UserCopyFolder() + L"\\zelvanor.exe"; }

std::wstring MachineMenuFolder() {
    wchar_t programFiles[MAX_PATH] = L"";
    GetEnvironmentVariableW(L"ProgramFiles", programFiles, MAX_PATH);
    return std::wstring(programFiles) + L"\\ZelVanor";
}

// For runs that must ask nothing: checks that no window appeared and that no second process was
// started, and returns the exit code for the caller to judge.
long RunSilently(const std::wstring& folder, const std::wstring& arguments, Token token) {
    Program program(folder, arguments, token);
    long code = -1;
    EXPECT_TRUE(NoWindowUntilExit(program, code)) << Narrow(arguments) << ": a window or a box";
    EXPECT_EQ(program.ProcessesStarted(), 1) << Narrow(arguments) << ": it never asks for elevation";
    return code;
}

// Watches every 5 ms until the program ends or the time is up, and goes on after a window was seen
// so that the exit code is still collected. A program that does not end gives -1.
bool NoWindowUntilExit(Program& program, long& exitCode, DWORD timeoutMs) {
    bool shown = false;
    const DWORD start = GetTickCount();
    while (program.Running() && GetTickCount() - start < timeoutMs) {
        if (FindVisibleWindow(program.Pid(), nullptr)) shown = true;
        Sleep(5);
    }
    exitCode = program.WaitExit(1000);
    return !shown;
}

namespace {

// Paired by position with the colours below: the ninth element, COLOR_HIGHLIGHT, gets RGB(26, 235,
// 255). An entry added to one list needs its partner at the same place in the other.
const int kThemeElements[] = {COLOR_WINDOW,    COLOR_WINDOWTEXT,    COLOR_BTNFACE,     COLOR_BTNTEXT,
                              COLOR_HOTLIGHT,  COLOR_ACTIVECAPTION, COLOR_CAPTIONTEXT, COLOR_GRADIENTACTIVECAPTION,
                              COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT, COLOR_GRAYTEXT,    COLOR_3DSHADOW,
                              COLOR_3DHILIGHT, COLOR_3DDKSHADOW,    COLOR_3DLIGHT,     COLOR_WINDOWFRAME};
const COLORREF kThemeColours[] = {HighContrastDesktop::kWindow,
                                  HighContrastDesktop::kWindowText,
                                  RGB(0, 0, 0),
                                  RGB(255, 255, 255),
                                  HighContrastDesktop::kHotTrack,
                                  RGB(0, 0, 0),
                                  RGB(255, 255, 255),
                                  RGB(0, 0, 0),
                                  RGB(26, 235, 255),
                                  RGB(0, 0, 0),
                                  RGB(63, 242, 63),
                                  RGB(255, 255, 255),
                                  RGB(255, 255, 255),
                                  RGB(255, 255, 255),
                                  RGB(255, 255, 255),
                                  RGB(255, 255, 255)};
constexpr int kThemeCount = static_cast<int>(std::size(kThemeElements));
// Checks that the lengths agree; the order remains up to whoever edits the lists.
static_assert(std::size(kThemeColours) == std::size(kThemeElements));
const wchar_t* const kThemeManager = L"Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager";

}  // namespace

// Turns the desktop to high contrast for as long as the object lives. The colours are the whole
// session's, so the object should outlive the program that the test starts.
HighContrastDesktop::HighContrastDesktop() {
    // Saved before anything changes and in the order of the elements, so the destructor can hand
    // the list straight back.
    for (int element : kThemeElements) saved_.push_back(GetSysColor(element));
    SetSysColors(kThemeCount, kThemeElements, kThemeColours);
    SayHighContrastOn(true);
    const std::wstring theme = NamedValue(HKEY_CURRENT_USER, kThemeManager, L"ThemeActive");
    // An empty savedTheme_ records that there was no value, which makes the destructor delete it
    // instead of writing one.
    if (theme.rfind(L"<", 0) != 0) savedTheme_ = theme;  // not "<no key>" nor "<absent>"
    HKEY key;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kThemeManager, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) ==
        ERROR_SUCCESS) {
        // Two wide characters: the digit and its terminating null.
        RegSetValueExW(key, L"ThemeActive", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"0"), 2 * sizeof(wchar_t));
        RegCloseKey(key);
    }
}

// Undoes the constructor's three changes; the theme value goes last because a key that cannot be
// opened ends the function early.
HighContrastDesktop::~HighContrastDesktop() {
    SayHighContrastOn(false);
    SetSysColors(kThemeCount, kThemeElements, saved_.data());
    HKEY key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kThemeManager, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    if (savedTheme_.empty())
        RegDeleteValueW(key, L"ThemeActive");
    else
        RegSetValueExW(key, L"ThemeActive", 0, REG_SZ, reinterpret_cast<const BYTE*>(savedTheme_.c_str()),
                       static_cast<DWORD>((savedTheme_.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

}  // namespace zv::e2e
