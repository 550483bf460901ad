// The entry: decides from the command line which run this is, before any window exists, and ends
// each as it must. The elevated copy's step and the silent switches show nothing and end with an
// exit code; "-u" asks its question alone; any other run checks the installation, then makes the
// application's two windows (the about window's own once the main window's first picture is up)
// and runs the event loop.
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/run_mode.h"
#include "naming/command_line.h"
#include "platform/ascii.h"
#include "platform/trace.h"
#include "platform/win32/log_file.h"
#include "platform/win32/parent_console.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_elevation.h"
#include "platform/win32/win32_menu_package.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_step_lock.h"
#include "platform/win32/win32_system.h"
#include "shell/installation.h"
#include "shell/installed_copy.h"
#include "shell/menu_package.h"
#include "shell/silent_steps.h"
#include "texts.h"
#include "texts/language.h"
#include "ui/win32/about_window.h"
#include "ui/win32/main_window.h"
#include "ui/win32/toolkit/application_window.h"
#include "ui/win32/toolkit/message_dialog.h"

// The library's default handler demangles the type of an uncaught exception for a console that a
// windowed program does not have; it alone would add some 50 KiB to the program.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx

namespace {

// The main window with its folder, and the about window; the installation check was made.
int RunWindows(const zv::StartState& start, zv::RegistrationStore& store, zv::InstallationFlows& flows,
               zv::FileSystem& files, zv::Dialogs& dialogs, zv::Lifecycle& lifecycle,
               zv::win::ApplicationWindow& application) {
    zv::Win32Clock clock;
    // The fonts outlive both windows, which share them.
    zv::win::FontSet fonts;
    zv::win::MainWindow form1(zv::Services{store, flows, files, dialogs, clock}, lifecycle, fonts);
    if (!form1.Create(start, application.Handle())) {
        zv::win::ShowFailure(zv::Text().MainWindowFailed);
        return 0;
    }
    application.SetMainWindow(form1.Handle());
    zv::win::AboutWindow form2(
        form1.Handle(), [&form1] { form1.FocusControl(form1.CancelButton()); }, fonts,
        // A failed removal ends the run at once: its handler does nothing after the flow, and every
        // loop stops before its next message.
        [&flows, &lifecycle] {
            if (flows.AboutWindowRemoval() == zv::RemovalResult::Failed) lifecycle.RequestEnd();
        },
        flows.RemovalAsksForElevation());
    form2.CreateAfterFirstPicture([&lifecycle] {
        zv::win::ShowFailure(zv::Text().AboutWindowFailed);
        lifecycle.RequestEnd();
    });
    form1.SetAboutWindow(&form2);
    if (!lifecycle.EndRequested()) {
        form1.ShowCentred();
        zv::win::RunMessageLoop([&lifecycle] { return lifecycle.EndRequested(); });
    }
    return 0;
}

// What an earlier run set aside (an old copy that was running, a copy that removed itself, a
// handler the explorer held during a user's removal) goes at the next run of any ZelVanor: from
// the own folder and the temporary folder. A windowed run does it once its windows are gone, so
// that the start costs nothing more.
void RemoveWhatWasSetAside(zv::FileSystem& files) {
    zv::RemoveCopiesSetAside(files, zv::FolderOf(files.OwnExecutablePath()));
    zv::RemoveCopiesSetAside(files, files.TemporaryDirectory());
    zv::RemoveHandlersSetAside(files, files.TemporaryDirectory());
}

// "/log FILE": every line of the trace goes to the file too, the exit code last.
zv::win::LogFile g_log;

void TraceToDebuggerAndLog(std::string_view line) {
    OutputDebugStringW(zv::Wide("ZelVanor: " + std::string(line)).c_str());
    g_log.Write(line);
}

std::uint32_t RunSilently(const zv::RunMode& mode, zv::InstallationPolicy& policy, zv::InstallationSteps& steps,
                          zv::RegistrationStore& store) {
    const auto step =
        mode.kind == zv::RunKind::SilentInstall ? zv::InstallationStep::Install : zv::InstallationStep::Remove;
    return zv::RunSilentStep(step, mode.scope, policy, steps, store);
}

// The help of "/?": on the console that started the program, else in a box of its own.
int ShowHelp() {
    if (zv::win::WriteForTheStarter(zv::Text().SwitchesHelp)) return 0;
    zv::win::ApplicationWindow application;
    if (!application.Create()) return 0;
    zv::win::SetBoxOwner(application.Handle());
    zv::win::Win32Dialogs().Show(zv::MessageKind::Plain, zv::Text().SwitchesHelp);
    return 0;
}

// The windowed runs: "-u" asks its question alone; any other checks the installation, then shows
// the windows.
void RunWindowed(const zv::RunMode& mode, zv::RegistrationStore& store, zv::InstallationSteps& steps,
                 zv::InstallationPolicy& policy, zv::Win32Elevation& elevation, zv::FileSystem& files) {
    // The application title "ZelVanor", on the task bar for the whole program.
    zv::win::ApplicationWindow application;
    if (!application.Create()) return;
    zv::win::SetBoxOwner(application.Handle());
    elevation.SetPromptOwner(application.Handle());
    zv::win::Win32Dialogs dialogs;
    zv::Win32Lifecycle lifecycle;
    zv::InstallationFlows flows(store, steps, policy, elevation, files, dialogs, lifecycle);
    if (mode.kind == zv::RunKind::Removal) {
        flows.CommandLineRemoval();
        return;
    }
    const zv::InstallationCheck check = flows.CheckInstallation();
    if (!check.installationRan)
        RunWindows({mode.clickedFolder, check}, store, flows, files, dialogs, lifecycle, application);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Before anything else: every library the program or the system loads for it comes from
    // System32, never from the program's own folder (a downloaded copy sits among whatever else the
    // browser put there).
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    zv::SetTraceSink(TraceToDebuggerAndLog);
    // Every text in the user's display language, chosen once: French for every French, else English.
    zv::UseLanguage(zv::LanguageForDisplay(GetUserDefaultUILanguage()));
    const std::vector<std::string> arguments = zv::ArgumentsOf(zv::Narrow(GetCommandLineW()));
    const zv::RunMode mode = zv::DecideRun(arguments);

    zv::Win32Registry currentUser(HKEY_CURRENT_USER);
    zv::Win32Registry localMachine(HKEY_LOCAL_MACHINE);
    zv::Win32FileSystem files;
    zv::RegistrationStore store({currentUser, localMachine});
    zv::Win32Elevation elevation(files);
    zv::InstallationPolicy policy(store, files, elevation);
#ifdef _WIN64
    // Windows 11's menu comes with the 64-bit build alone (Windows 11 has no 32-bit edition); the
    // 32-bit one still removes the menu's files with the installation.
    zv::Win32MenuPackage menuPackage;
#else
    zv::NoMenuPackage menuPackage;
#endif
    zv::MenuPackageSteps menuSteps(files, menuPackage);
    zv::Win32StepLock stepLock;
    zv::InstallationSteps steps(store, files, policy, &menuSteps, &stepLock);
    const bool silent = mode.kind == zv::RunKind::SilentInstall || mode.kind == zv::RunKind::SilentUninstall;
    std::uint32_t code = 0;
    switch (mode.kind) {
        case zv::RunKind::ElevatedStep: code = steps.RunElevatedStep(mode.elevatedStep); break;
        case zv::RunKind::BadSwitch: return static_cast<int>(zv::silent_exit::InvalidParameter);
        case zv::RunKind::Help: return ShowHelp();
        case zv::RunKind::SilentInstall:
        case zv::RunKind::SilentUninstall:
            // A log that cannot be had is traced; the step goes on, and its exit code is the step's.
            if (mode.logFile)
                g_log.Open(*mode.logFile,
                           elevation.Rights() == zv::TokenRights::Elevated || elevation.RunsAsSystemAccount());
            RemoveWhatWasSetAside(files);
            code = RunSilently(mode, policy, steps, store);
            break;
        case zv::RunKind::Removal:
        case zv::RunKind::MainWindow: RunWindowed(mode, store, steps, policy, elevation, files); break;
    }
    // The end of every run that acted: Windows' answer to what was started for its menu (a windowed
    // run's ran beside its windows, and is waited for only now that they are gone), what earlier
    // runs set aside, and a silent run's exit code last.
    steps.SettleMenu();
    if (!silent && mode.kind != zv::RunKind::ElevatedStep) RemoveWhatWasSetAside(files);
    if (silent) zv::Trace("exit code " + zv::Decimal(code));
    return static_cast<int>(code);
}
