// Start-up time and peak private memory of zelvanor.exe (installed state, in a scratch folder)
// against a bare window program, and of the floor program (zelvanor.exe's two windows with as many
// plain controls) against the same, all started in turn.
//   zv_benchmark ZELVANOR BARE FLOOR [ROUNDS]
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "ui/control_ids.h"
#include "platform/win32/wide.h"

using namespace zv;
using namespace zv::e2e;

namespace {

struct Sample {
    double startMs;
    double peakPrivateKiB;
};

struct Target {
    std::wstring program;
    const wchar_t* windowClass;
};

BOOL CALLBACK CloseWindowOf(HWND window, LPARAM) {
    PostMessageW(window, WM_CLOSE, 0, 0);
    return TRUE;
}

double Now(const LARGE_INTEGER& frequency) {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// From process creation to its window being visible and the program idle, waiting for input.
bool Measure(const Target& target, const std::wstring& folder, Sample& sample) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::wstring commandLine = L"\"" + target.program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    const double start = Now(frequency);
    if (!CreateProcessW(target.program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &info))
        return false;
    // Waiting for the idle program first, rather than polling the window list from the start: the
    // polling competes with the measured program for the processor and for Wine's server.
    bool visible = false;
    while (!visible && Now(frequency) - start < 20000) {
        WaitForInputIdle(info.hProcess, 5000);
        visible = FindVisibleWindow(info.dwProcessId, target.windowClass) != nullptr;
        if (!visible) Sleep(1);
    }
    sample.startMs = Now(frequency) - start;
    Sleep(200);
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(info.hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory);
    sample.peakPrivateKiB = static_cast<double>(memory.PeakPagefileUsage) / 1024.0;
    // Closing the window ends either program.
    EnumThreadWindows(info.dwThreadId, &CloseWindowOf, 0);
    if (WaitForSingleObject(info.hProcess, 5000) != WAIT_OBJECT_0) TerminateProcess(info.hProcess, 1);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return visible;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Figures {
    std::vector<double> start, memory;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: zv_benchmark ZELVANOR BARE FLOOR [ROUNDS]\n");
        return 2;
    }
    const int rounds = argc > 4 ? std::atoi(argv[4]) : 25;
    SetProgramPath(argv[1]);
    CopyFileW(ProgramPath().c_str(), InstalledCopy().c_str(), FALSE);
    WriteRegistration(InstalledCopy());
    ScratchFolder folder;
    const Target targets[] = {
        {InstalledCopy(), ids::kMainWindowClass},
        {WindowsPath(argv[2]), L"ZvBareWindow"},
        {WindowsPath(argv[3]), L"ZvFloorWindow"},
    };
    constexpr int kTargets = 3;

    Sample warm;  // the first start of each loads what the prefix has not loaded yet
    for (const Target& target : targets) Measure(target, folder.Path(), warm);

    Figures figures[kTargets];
    for (int round = 0; round < rounds; ++round) {
        // Each round starts with another one, so that none always runs right after the same.
        for (int k = 0; k < kTargets; ++k) {
            const int which = (round + k) % kTargets;
            Sample sample;
            if (!Measure(targets[which], folder.Path(), sample)) {
                std::fprintf(stderr, "round %d: no window\n", round);
                return 1;
            }
            figures[which].start.push_back(sample.startMs);
            figures[which].memory.push_back(sample.peakPrivateKiB);
        }
    }
    RemoveRegistration();
    double start[kTargets], memory[kTargets];
    for (int i = 0; i < kTargets; ++i) {
        start[i] = Median(figures[i].start);
        memory[i] = Median(figures[i].memory);
    }
    wchar_t dpi[16] = L"96";
    GetEnvironmentVariableW(L"ZV_WINE_DPI", dpi, 16);
    std::printf("rounds: %d each, in turn, at %ls dpi\n", rounds, dpi);
    std::printf("start-up to visible and idle, median: zelvanor %.1f ms, floor %.1f ms, bare window %.1f ms\n",
                start[0], start[2], start[1]);
    std::printf("  zelvanor / floor %.3f (target at most 1.10), zelvanor / bare %.3f, floor / bare %.3f\n",
                start[0] / start[2], start[0] / start[1], start[2] / start[1]);
    std::printf("peak private memory, median: zelvanor %.0f KiB, floor %.0f KiB, bare window %.0f KiB\n", memory[0],
                memory[2], memory[1]);
    std::printf("  zelvanor / floor %.3f (target at most 1.10), zelvanor / bare %.3f, floor / bare %.3f\n",
                memory[0] / memory[2], memory[0] / memory[1], memory[2] / memory[1]);
    return 0;
}
