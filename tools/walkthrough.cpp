// Walks through ZelVanor as a user would, under Wine, printing each step on one line and saving a
// picture of each window it meets.
//   zv_walkthrough run  PROGRAM FOLDER PICTURES   first start answered "Oui", then a second start
//                                                 from the installed copy creates today's folder
//   zv_walkthrough docs PROGRAM FOLDER PICTURES   the pictures of the README: the first-run
//                                                 question, the completion button, the main
//                                                 window, the about window
#include <cstdio>
#include <cstring>

#include "e2e_support.h"
#include "in_process_windows.h"
#include "platform/win32/wide.h"
#include "ui/control_ids.h"
#include "window_picture.h"

using namespace zv;
using namespace zv::e2e;

namespace {

int g_step = 0;
bool g_failed = false;

void Step(const std::wstring& text) {
    std::printf("[%d] %s\n", ++g_step, Narrow(text).c_str());
    std::fflush(stdout);
}

bool Fail(const std::wstring& text) {
    std::printf("FAILED: %s\n", Narrow(text).c_str());
    g_failed = true;
    return false;
}

std::wstring OneLine(std::wstring text) {
    for (auto& c : text)
        if (c == L'\r' || c == L'\n') c = L' ';
    return text;
}

void Picture(HWND window, const std::wstring& folder, const std::wstring& name) {
    Sleep(300);  // let it paint
    const std::wstring path = folder + L"\\" + name + L".bmp";
    if (tools::SaveWindowPicture(window, path))
        Step(L"picture of \"" + Text(window) + L"\" saved as " + name);
    else
        Fail(L"could not save " + path);
}

// Answers a message box after showing what it says.
bool Answer(Program& program, const std::wstring& title, int button, const std::wstring& pictures,
            const std::wstring& picture) {
    HWND box = program.WaitMessageBox(title);
    if (!box) return Fail(L"no \"" + title + L"\" box appeared");
    Step(title + L": " + OneLine(ControlText(box, ids::MessageText)));
    if (!picture.empty()) Picture(box, pictures, picture);
    PressButton(box, button);
    program.WindowGone(box);
    return true;
}

// Started with the limited token, as a double-click starts it under UAC: "Oui" shows Windows'
// shield and the installation goes to an elevated copy.
bool FirstStart(const std::wstring& folder, const std::wstring& pictures, const std::wstring& questionPicture,
                const std::wstring& donePicture) {
    Step(L"first start of " + ProgramPath() + L" in " + folder + L", as a standard account starts it");
    Program program(folder, L"", Token::Limited);
    if (!Answer(program, Wide(Shown().ConfirmationTitle), ids::MessageYes, pictures, questionPicture)) return false;
    Step(L"answered \"" + Wide(Shown().Yes) + L"\"");
    if (!Answer(program, Wide(Shown().InformationTitle), ids::MessageOk, pictures, donePicture)) return false;
    const long code = program.WaitExit();
    Step(L"installed copy " + InstalledCopy() + L", menu command " +
         DefaultValue(L"Directory\\shell\\ZelVanor\\command") + L", in Settings, Apps: " +
         NamedValue(HKEY_LOCAL_MACHINE, kAppsEntry, L"UninstallString") + L", processes: " +
         std::to_wstring(program.ProcessesStarted()) + L", exit code " + std::to_wstring(code));
    return code == 0;
}

int Run(const std::wstring& folder, const std::wstring& pictures) {
    if (!FirstStart(folder, pictures, L"1-first-run-question", L"2-installed")) return 1;
    // As the explorer starts the entry for a right-click on the folder: the folder in the command,
    // the folder that holds it as the working directory.
    const std::wstring commandLine = ExplorerCommandLine(L"Directory\\shell\\ZelVanor", folder);
    std::wstring parent = folder.substr(0, folder.rfind(L'\\'));
    if (parent.size() == 2) parent += L'\\';  // a drive root
    Step(L"second start, as the right-click entry on the folder does: " + commandLine + L" in " + parent);
    Program program(parent, CommandLine{commandLine}, Token::Limited);
    HWND main = program.WaitMainWindow();
    if (!main) return Fail(L"no main window"), 1;
    Step(L"main window proposes " + ControlText(main, IdOf(MainControl::Label2)) + L" in " +
         ControlText(main, IdOf(MainControl::Label4)));
    Picture(main, pictures, L"3-main-window");
    std::wstring name = ControlText(main, IdOf(MainControl::Label2));
    if (GetFileAttributesW((folder + L"\\" + name).c_str()) != INVALID_FILE_ATTRIBUTES) {
        Step(name + L" is already in the folder: ticking \"" + Wide(Shown().WithTheHour) + L"\"");
        program.Toggle(main, IdOf(MainControl::CheckBoxHeure));
        name = ControlText(main, IdOf(MainControl::Label2));
    }
    Click(main, IdOf(MainControl::OK));
    Step(L"pressed OK");
    WaitUntil([&] { return !program.Running() || program.WaitMessageBox(L"ZelVanor", 100); }, 20000);
    if (HWND box = program.WaitMessageBox(L"ZelVanor", 100)) {
        Step(L"ZelVanor: " + OneLine(ControlText(box, ids::MessageText)));
        Picture(box, pictures, L"4-failure");
        PressButton(box, ids::MessageOk);
        program.WindowGone(box);
        Click(main, IdOf(MainControl::Cancel));
        program.WaitExit();
        return Fail(L"the folder was not created"), 1;
    }
    const long code = program.WaitExit();
    if (!IsFolder(folder + L"\\" + name)) return Fail(L"no folder " + name + L" in " + folder), 1;
    Step(L"created " + folder + L"\\" + name + L", exit code " + std::to_wstring(code));
    return g_failed || code != 0;
}

// The main window under a dark high-contrast theme, as Windows shows it. Made of the program's
// window layer in this process, which can hear that a theme is on (Wine keeps no such state), on
// a machine of fakes where the program is installed.
bool HighContrastPicture(const std::wstring& folder, const std::wstring& pictures) {
    const HighContrastDesktop theme;
    InProcessMainWindow main(LocalDateTime{2026, 12, 17, 9, 30});
    if (!main.Create(Narrow(folder), true)) return Fail(L"no main window under high contrast");
    const HWND window = main.window.Handle();
    main.window.ShowCentred();
    auto press = [&](MainControl c) { SendMessageW(Control(window, IdOf(c)), BM_CLICK, 0, 0); };
    press(MainControl::CheckBoxHeure);
    press(MainControl::CheckBox2);
    SetWindowTextW(Control(window, IdOf(MainControl::Edit2)), L"réunion");
    PumpOwnMessages(300);  // painted
    Picture(window, pictures, L"main-window-high-contrast");
    return true;
}

int Docs(const std::wstring& folder, const std::wstring& pictures) {
    for (std::size_t at = folder.find(L'\\', 3); at != std::wstring::npos; at = folder.find(L'\\', at + 1))
        CreateDirectoryW(folder.substr(0, at).c_str(), nullptr);
    CreateDirectoryW(folder.c_str(), nullptr);
    if (!FirstStart(folder, pictures, L"first-run-question", L"")) return 1;
    SetProgramPath(Narrow(InstalledCopy()).c_str());
    {
        // An incomplete registration: the completion button over the name labels, with its shield.
        RemoveRegistration();
        Program incomplete(folder, L"", Token::Limited);
        HWND main = incomplete.WaitMainWindow();
        if (!main) return Fail(L"no main window"), 1;
        Picture(main, pictures, L"completion-button");
        CloseFromTitleBar(main);
        incomplete.WaitExit();
        WriteRegistration(InstalledCopy());
    }
    Program program(folder);
    HWND main = program.WaitMainWindow();
    if (!main) return Fail(L"no main window"), 1;
    program.Toggle(main, IdOf(MainControl::CheckBoxHeure));
    program.Toggle(main, IdOf(MainControl::CheckBox2));
    program.Type(Control(main, IdOf(MainControl::Edit2)), ShowsFrench() ? L"réunion" : L"meeting");
    Picture(main, pictures, L"main-window");
    Click(main, IdOf(MainControl::ButtonAbout));
    HWND about = program.WaitAboutWindow();
    if (!about) return Fail(L"no about window"), 1;
    Picture(about, pictures, L"about-short");
    Click(about, IdOf(AboutControl::Button1));
    WaitUntil([&] { return ControlText(about, IdOf(AboutControl::Button1)) == Wide(Shown().Close); });
    program.Settle();
    Picture(about, pictures, L"about-tall");
    Click(main, IdOf(MainControl::Cancel));
    program.WaitExit();
    return HighContrastPicture(folder, pictures) ? g_failed : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 || (std::strcmp(argv[1], "run") != 0 && std::strcmp(argv[1], "docs") != 0)) {
        std::fprintf(stderr, "usage: zv_walkthrough run|docs PROGRAM FOLDER PICTURES\n");
        return 2;
    }
    SetProgramPath(argv[2]);
    const std::wstring folder = WindowsPath(argv[3]);
    const std::wstring pictures = WindowsPath(argv[4]);
    return std::strcmp(argv[1], "run") == 0 ? Run(folder, pictures) : Docs(folder, pictures);
}
