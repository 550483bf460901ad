// The entry: the application's two windows, created in order (the about window's own once the
// main window's first picture is up), then the event loop. Started with the elevated step's
// argument, it runs that step alone, with no window, and ends with its outcome.
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "naming/command_line.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_elevation.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_system.h"
#include "shell/elevated_step.h"
#include "texts.h"
#include "ui/win32/about_window.h"
#include "ui/win32/toolkit/application_window.h"
#include "ui/win32/main_window.h"
#include "ui/win32/toolkit/message_dialog.h"

// The library's default handler demangles the type of an uncaught exception for a console that a
// windowed program does not have; it alone would add some 50 KiB to the program.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const std::vector<std::string> arguments = zv::ArgumentsOf(zv::Narrow(GetCommandLineW()));

    zv::Win32Registry classes(HKEY_CLASSES_ROOT);
    zv::Win32Registry currentUser(HKEY_CURRENT_USER);
    zv::Win32Registry localMachine(HKEY_LOCAL_MACHINE);
    zv::Win32FileSystem files;
    zv::RegistrationStore store({classes, currentUser, localMachine});
    zv::MachineSteps steps(store, files);
    if (zv::IsElevatedStepRun(arguments)) ExitProcess(zv::RunElevatedStep(arguments, steps));

    // The application title "ZelVanor", on the task bar for the whole program.
    zv::win::ApplicationWindow application;
    if (!application.Create()) return 0;
    zv::win::SetBoxOwner(application.Handle());

    zv::win::Win32Dialogs dialogs;
    zv::Win32Lifecycle lifecycle;
    zv::Win32Clock clock;
    zv::Win32Elevation elevation(application.Handle());
    zv::InstallationFlows flows(store, steps, elevation, files, dialogs, lifecycle);

    // The fonts outlive both windows, which share them.
    zv::win::FontSet fonts;
    zv::win::MainWindow form1(zv::Services{store, flows, files, dialogs, clock}, lifecycle, fonts);
    if (!form1.Create(arguments, application.Handle())) {
        zv::win::ShowFailure(zv::texts::MainWindowFailed);
        return 0;
    }
    application.SetMainWindow(form1.Handle());
    zv::win::AboutWindow form2(form1, fonts, [&flows] { flows.AboutWindowRemoval(); }, flows.AsksForElevation());
    form2.CreateAfterFirstPicture([&lifecycle] {
        zv::win::ShowFailure(zv::texts::AboutWindowFailed);
        lifecycle.RequestEnd();
    });
    form1.SetAboutWindow(&form2);

    if (!lifecycle.EndRequested()) {
        form1.ShowCentred();
        zv::win::RunMessageLoop([&lifecycle] { return lifecycle.EndRequested(); });
    }
    return 0;
}
