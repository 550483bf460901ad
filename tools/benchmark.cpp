// Start-up time and peak private memory of zelvanor.exe (installed state, in a scratch folder)
// against a bare window program, started in alternation.
//   zv_benchmark ZELVANOR BARE [ROUNDS]
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e_support.h"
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
    bool visible = false;
    while (!visible && Now(frequency) - start < 20000) {
        visible = FindVisibleWindow(info.dwProcessId, target.windowClass) != nullptr;
        if (!visible) Sleep(0);
    }
    WaitForInputIdle(info.hProcess, 5000);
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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: zv_benchmark ZELVANOR BARE [ROUNDS]\n");
        return 2;
    }
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 25;
    SetProgramPath(argv[1]);
    CopyFileW(ProgramPath().c_str(), InstalledCopy().c_str(), FALSE);
    WriteRegistration(InstalledCopy());
    ScratchFolder folder;
    const Target zelvanor{InstalledCopy(), L"TForm1"};
    const Target bare{WindowsPath(argv[2]), L"ZvBareWindow"};

    Sample warm;  // the first start of each loads what the prefix has not loaded yet
    Measure(zelvanor, folder.Path(), warm);
    Measure(bare, folder.Path(), warm);

    std::vector<double> zStart, zMemory, bStart, bMemory;
    for (int round = 0; round < rounds; ++round) {
        // Alternate which goes first, so that neither always runs right after the other.
        for (int k = 0; k < 2; ++k) {
            const bool zelvanorTurn = (round + k) % 2 == 0;
            Sample sample;
            if (!Measure(zelvanorTurn ? zelvanor : bare, folder.Path(), sample)) {
                std::fprintf(stderr, "round %d: no window\n", round);
                return 1;
            }
            (zelvanorTurn ? zStart : bStart).push_back(sample.startMs);
            (zelvanorTurn ? zMemory : bMemory).push_back(sample.peakPrivateKiB);
        }
    }
    RemoveRegistration();
    const double zs = Median(zStart), bs = Median(bStart), zm = Median(zMemory), bm = Median(bMemory);
    std::printf("rounds: %d each, alternating\n", rounds);
    std::printf("start-up to visible and idle, median: zelvanor %.1f ms, bare window %.1f ms, ratio %.3f\n", zs, bs,
                zs / bs);
    std::printf("peak private memory, median: zelvanor %.0f KiB, bare window %.0f KiB, ratio %.3f\n", zm, bm, zm / bm);
    return 0;
}
