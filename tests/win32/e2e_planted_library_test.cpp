// Libraries planted beside a downloaded copy, under the names of Windows' own that its known
// libraries do not protect, with Wine told to prefer such a library to its own: the program loads
// none of them, in its first run with its question, its elevated step and its windows.
// Wine's own user32 imports version.dll (Windows' does not), so Wine loads a planted version.dll
// into every program that imports user32, before that program's first instruction: a program that
// does nothing else (the probe) shows it. Such a library, which exports nothing, would then break
// any program under Wine; the program's runs are made with the two others planted.
#include "e2e_support.h"
#include "platform/win32/wide.h"
#include "ui/control_ids.h"

namespace zv::e2e {
namespace {

const std::wstring kQuestion = L"La config n'est pas complète.\n\rOn met à jour ?";
const wchar_t* const kPlanted[] = {L"dwmapi.dll", L"uxtheme.dll", L"version.dll"};

class PlantedLibraryTest : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        // Wine reads its libraries' order when its loader starts, from the Unix environment: the
        // runner sets it for the whole run (end_to_end_planted_libraries).
        wchar_t overrides[512] = L"";
        GetEnvironmentVariableW(L"WINEDLLOVERRIDES", overrides, 512);
        if (PlantedLibraryPath().empty() || !wcsstr(overrides, L"dwmapi,uxtheme,version=n,b"))
            GTEST_SKIP() << "run by end_to_end_planted_libraries, with the library to plant and Wine's order";
        download_ = downloads_.Path() + L"\\zelvanor.exe";
        ASSERT_TRUE(CopyFileW(ProgramPath().c_str(), download_.c_str(), TRUE));
        for (const wchar_t* name : kPlanted)
            ASSERT_TRUE(CopyFileW(PlantedLibraryPath().c_str(), (downloads_.Path() + L"\\" + name).c_str(), TRUE));
        // What Wine loads for any program from that folder.
        const std::wstring probe = downloads_.Path() + L"\\probe.exe";
        const std::wstring built =
            PlantedLibraryPath().substr(0, PlantedLibraryPath().find_last_of(L"\\/")) + L"\\zv_plant_probe.exe";
        ASSERT_TRUE(CopyFileW(built.c_str(), probe.c_str(), TRUE)) << Narrow(built);
        {
            Program program(downloads_.Path(), CommandLine{L"\"" + probe + L"\""});
            EXPECT_EQ(program.WaitExit(), 0);
        }
        for (const wchar_t* name : kPlanted)
            if (DeleteFileW(Mark(name).c_str())) wineLoadsAnyway_.push_back(name);
        EXPECT_EQ(wineLoadsAnyway_, std::vector<std::wstring>{L"version.dll"})
            << "what Wine's user32 imports: without it, Wine did not prefer the planted libraries";
        ASSERT_TRUE(DeleteFileW((downloads_.Path() + L"\\version.dll").c_str()));
    }
    std::wstring Mark(const wchar_t* name) const { return downloads_.Path() + L"\\" + name + L".loaded"; }
    void ExpectNoneLoaded(const Program& program, const char* when) {
        EXPECT_EQ(ModulesFrom(program.Pid(), downloads_.Path()), std::vector<std::wstring>{}) << when;
        for (const wchar_t* name : kPlanted)
            EXPECT_EQ(GetFileAttributesW(Mark(name).c_str()), INVALID_FILE_ATTRIBUTES)
                << Narrow(name) << " was loaded " << when;
    }

    ScratchFolder downloads_{L"Telechargements"};
    std::wstring download_;
    std::vector<std::wstring> wineLoadsAnyway_;
};

TEST_F(PlantedLibraryTest, TheFirstRunAndItsElevatedStepLoadNoneOfThem) {
    Program program(downloads_.Path(), CommandLine{L"\"" + download_ + L"\""}, Token::Limited);
    ASSERT_TRUE(program.WaitMessageBox(L"Confirmation"));
    ExpectNoneLoaded(program, "at the question");
    InstallFromTheFirstRun(program);
    EXPECT_EQ(program.WaitExit(), 0);
    EXPECT_EQ(program.ProcessesStarted(), 2) << "the run and its elevated copy, from the same folder";
    ExpectRegisteredAt(InstalledCopy());
    ExpectNoneLoaded(program, "by the elevated step");
}

TEST_F(PlantedLibraryTest, TheWindowsLoadNoneOfThem) {
    Program program(downloads_.Path(), CommandLine{L"\"" + download_ + L"\""});
    AnswerBox(program, L"Confirmation", kQuestion, ids::MessageNo);
    AnswerBox(program, L"Information", L"Tant pis...", ids::MessageOk);
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    // After the first picture: the about window and the task bar's thumbnail (the window manager's
    // library); the first hint loads the common controls' classes.
    ASSERT_TRUE(WaitUntil([&] { return FindAnyWindow(program.Pid(), ids::kAboutWindowClass) != nullptr; }));
    PointAt(main, IdOf(MainControl::ButtonAbout));
    Click(main, IdOf(MainControl::ButtonAbout));
    ASSERT_TRUE(program.WaitAboutWindow());
    program.Settle();
    ExpectNoneLoaded(program, "with the windows up");
    EXPECT_TRUE(ModuleLoaded(program.Pid(), L"uxtheme.dll")) << "Wine's own, for the visual style";
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitExit(), 0);
}

}  // namespace
}  // namespace zv::e2e
