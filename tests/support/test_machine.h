// A whole machine of fakes: the two registry roots, the disk with the new build on it, the boxes,
// the token and the program's end, wired as the program's entry wires the real ones.
#pragma once

#include "fakes.h"
#include "memory_registry.h"
#include "shell/installation_flows.h"
#include "shell/installation_steps.h"
#include "shell/registration_store.h"

namespace zv::test {

inline const std::string kInstalledExe = "C:\\windows\\zelvanor.exe";
inline const std::string kAppsEntry = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZelVanor";
inline const std::string kUserYearKey = "Software\\ZelVanor\\lannee";

inline const std::string kUserFolder = "C:\\users\\marie\\AppData\\Local\\Programs\\ZelVanor";
inline const std::string kUserExe = kUserFolder + "\\zelvanor.exe";

inline Installation InstalledInWindows() { return {InstallScope::Machine, "C:\\windows", kInstalledExe, 240}; }
inline Installation InstalledForTheUser() { return {InstallScope::User, kUserFolder, kUserExe, 240}; }

struct MemoryRoots {
    MemoryRegistry user;
    MemoryRegistry machine;
    RegistryRoots Roots() { return {user, machine}; }
};

struct TestMachine : MemoryRoots {
    FakeFileSystem files;
    ScriptedDialogs dialogs;
    RecordingLifecycle lifecycle;
    FakeElevation elevation;
    RegistrationStore store{Roots()};
    InstallationPolicy policy{store, files, elevation};
    FakeMenuPackage menu{files};  // carries nothing unless a test says so
    MenuPackageSteps menuSteps{files, menu};
    RecordingStepLock lock;
    InstallationSteps steps{store, files, policy, &menuSteps, &lock};
    InstallationFlows flows{store, steps, policy, elevation, files, dialogs, lifecycle};

    TestMachine() {
        files.files[files.ownPath] = "new build";
        elevation.child = &steps;
    }
    TestMachine(const TestMachine&) = delete;
    TestMachine& operator=(const TestMachine&) = delete;

    // A complete installation, as the program writes it.
    void Install(const std::string& content = "installed build") {
        files.files[kInstalledExe] = content;
        store.WriteVerbs(InstalledInWindows());
    }
    // The user's own, as a standard user's run writes it.
    void InstallForTheUser(const std::string& content = "installed build") {
        files.files[kUserExe] = content;
        files.folders.insert(kUserFolder);
        store.WriteVerbs(InstalledForTheUser());
    }
    bool Registered() { return store.VerifyVerbs(InstalledInWindows()); }
    bool RegisteredForTheUser() { return store.VerifyVerbs(InstalledForTheUser()); }
    // Nothing of the program anywhere in the registry.
    bool RegistryEmpty() const { return user.AllKeys().empty() && machine.AllKeys().empty(); }
};

}  // namespace zv::test
