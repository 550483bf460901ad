// Start-up time and peak private memory of zelvanor.exe (installed state, in a scratch folder)
// against a bare window program, and of the floor program (zelvanor.exe's two windows with as many
// plain controls) against the same, all started in turn.
//   zv_benchmark ZELVANOR BARE FLOOR [ROUNDS]
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "platform/win32/wide.h"
#include "ui/control_ids.h"

using namespace zv;
using namespace zv::e2e;

namespace {

constexpr double kStartTarget = 1.05, kIntervalTarget = 1.10, kMemoryTarget = 1.05;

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
    if (!CreateProcessW(target.program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &startup, &info)) {
        std::fprintf(stderr, "%ls did not start (error %lu)\n", target.program.c_str(), GetLastError());
        return false;
    }
    // Waiting for the idle program first, rather than polling the window list from the start: the
    // polling competes with the measured program for the processor and for Wine's server.
    bool visible = false, ended = false;
    while (!visible && !ended && Now(frequency) - start < 20000) {
        WaitForInputIdle(info.hProcess, 5000);
        visible = FindVisibleWindow(info.dwProcessId, target.windowClass) != nullptr;
        ended = !visible && WaitForSingleObject(info.hProcess, 0) == WAIT_OBJECT_0;
        if (!visible) Sleep(1);
    }
    sample.startMs = Now(frequency) - start;
    DWORD exitCode = 0;
    if (ended && GetExitCodeProcess(info.hProcess, &exitCode))
        std::fprintf(stderr, "%ls ended before its window showed (exit code %lu)\n", target.program.c_str(), exitCode);
    else if (!visible)
        std::fprintf(stderr, "%ls showed no window in 20 s\n", target.program.c_str());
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

// The ratio of two medians, with its 95 % interval from resampling the rounds: a resampled round
// keeps both programs' samples of that round together, so a slow stretch of the machine weighs on
// both sides alike.
struct Ratio {
    double value, low, high;
};

Ratio RatioOfMedians(const std::vector<double>& a, const std::vector<double>& b) {
    constexpr int kResamples = 2000;
    std::mt19937 random(20261216);  // fixed: the same samples give the same interval
    std::uniform_int_distribution<std::size_t> pick(0, a.size() - 1);
    std::vector<double> ratios, resampledA(a.size()), resampledB(b.size());
    for (int i = 0; i < kResamples; ++i) {
        for (std::size_t k = 0; k < a.size(); ++k) {
            const std::size_t round = pick(random);
            resampledA[k] = a[round];
            resampledB[k] = b[round];
        }
        ratios.push_back(Median(resampledA) / Median(resampledB));
    }
    std::sort(ratios.begin(), ratios.end());
    return {Median(a) / Median(b), ratios[kResamples / 40], ratios[kResamples - 1 - kResamples / 40]};
}

void PrintRatio(const char* name, const Ratio& r) {
    std::printf("%s %.3f (95 %% interval %.3f to %.3f)", name, r.value, r.low, r.high);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: zv_benchmark ZELVANOR BARE FLOOR [ROUNDS]\n");
        return 2;
    }
    const int rounds = argc > 4 ? std::atoi(argv[4]) : 100;
    if (rounds < 1) {
        std::fprintf(stderr, "ROUNDS must be a whole number of at least 1\n");
        return 2;
    }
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
                std::fprintf(stderr, "round %d: stopped\n", round);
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
    const Ratio startToFloor = RatioOfMedians(figures[0].start, figures[2].start);
    PrintRatio("  zelvanor / floor", startToFloor);
    // The target: the median at most 1.05 times the floor's, its interval within 1.10.
    std::printf(", target at most %.2f (interval within %.2f): %s\n", kStartTarget, kIntervalTarget,
                startToFloor.value <= kStartTarget && startToFloor.high <= kIntervalTarget ? "met"
                : startToFloor.value <= kStartTarget ? "by the median, not by the interval"
                                                     : "not met");
    PrintRatio("  zelvanor / bare", RatioOfMedians(figures[0].start, figures[1].start));
    std::printf("\n");
    PrintRatio("  floor / bare", RatioOfMedians(figures[2].start, figures[1].start));
    std::printf("\n");
    std::printf("peak private memory, median: zelvanor %.0f KiB, floor %.0f KiB, bare window %.0f KiB\n", memory[0],
                memory[2], memory[1]);
    std::printf("  zelvanor / floor %.3f (target at most %.2f), zelvanor / bare %.3f, floor / bare %.3f\n",
                memory[0] / memory[2], kMemoryTarget, memory[0] / memory[1], memory[2] / memory[1]);
    return 0;
}
