// IT's policies as the program meets them on a PC: set in the machine's half of Group Policy, read
// by the verb as the explorer starts it and by the silent installation.
#include <windows.h>

#include <cstdlib>
#include <functional>

#include "e2e_support.h"
#include "texts.h"
#include "ui/control_ids.h"

namespace zv::e2e {
namespace {

const std::wstring kPolicies = L"Software\\Policies\\ZelVanor";
const std::wstring kUserYear = L"Software\\ZelVanor\\lannee";

class PolicyTest : public EndToEnd {
protected:
    void TearDown() override {
        DeleteTree(kPolicies, HKEY_LOCAL_MACHINE);
        EndToEnd::TearDown();
    }
    static void SetPolicy(const wchar_t* name, DWORD value) {
        ASSERT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, kPolicies.c_str(), name, REG_DWORD, &value, sizeof value),
                  ERROR_SUCCESS);
    }
    // The verb as the explorer starts it, looked at before OK: OK then makes today's name with the
    // year, and nothing of the user's year choice is written.
    static void ExpectOKMakesTheYearsNameAndSavesNothing(const std::function<void(const Program&, HWND)>& look) {
        ScratchFolder clicked(L"Dossier client");
        {
            Program program(clicked.Parent(), CommandLine{ExplorerCommandLine(Verbs().front(), clicked.Path())});
            HWND main = program.WaitMainWindow();
            ASSERT_TRUE(main);
            look(program, main);
            Click(main, IdOf(MainControl::OK));
            EXPECT_EQ(program.WaitExit(), 0);
        }
        const LocalStamp now = Now();
        EXPECT_EQ(Entries(clicked.Path()), std::vector<std::wstring>{now.year + L"-" + now.monthDay});
        EXPECT_FALSE(KeyExists(kUserYear, HKEY_CURRENT_USER)) << "the user's own choice untouched";
    }
};

// The year set and locked by the machine's policy: selected, neither choice enabled, the hint on
// both; OK makes the year's name and leaves the user's own choice as it was.
TEST_F(PolicyTest, ALockedYearIsSelectedCannotBeChangedAndIsNeverSaved) {
    Install();
    SetCursorPos(0, 0);  // no hint at start from a mouse an earlier test left on a control
    SetPolicy(L"YearInName", 1);
    SetPolicy(L"YearInNameLocked", 1);
    ExpectOKMakesTheYearsNameAndSavesNothing([](const Program& program, HWND main) {
        const int annee = IdOf(MainControl::RadioButtonAnnee), normal = IdOf(MainControl::RadioButtonNormal);
        EXPECT_TRUE(IsChecked(main, annee));
        EXPECT_FALSE(IsChecked(main, normal));
        EXPECT_FALSE(IsWindowEnabled(Control(main, annee)));
        EXPECT_FALSE(IsWindowEnabled(Control(main, normal)));
        // The hint says why, with the mouse on a choice the user cannot click.
        PointAt(main, annee);
        const auto hint = [&] { return FindVisibleWindow(program.Pid(), L"tooltips_class32"); };
        ASSERT_TRUE(WaitUntil(hint, 5000)) << "no hint on the locked year (its text is the native tests')";
        const RECT tip = WindowRect(hint());
        const RECT choice = WindowRect(Control(main, annee));
        EXPECT_LT(std::abs(tip.top - choice.bottom), 60) << "the hint shows beside the mouse";
    });
}

// The year as IT's start value alone: the proposal begins with it, OK makes the year's name, and the
// same choice as IT's saves nothing of the user's.
TEST_F(PolicyTest, AStartValueOfTheYearProposesItAndSavesNothing) {
    Install();
    SetPolicy(L"YearInName", 1);
    ExpectOKMakesTheYearsNameAndSavesNothing([](const Program&, HWND main) {
        EXPECT_TRUE(IsChecked(main, IdOf(MainControl::RadioButtonAnnee)));
        EXPECT_TRUE(IsWindowEnabled(Control(main, IdOf(MainControl::RadioButtonNormal))));
    });
}

// No installation for the user alone: "/install /user" exits with its own code and writes nothing.
TEST_F(PolicyTest, PerUserInstallationDisabledRefusesTheUsersInstallation) {
    SetPolicy(L"PerUserInstallationDisabled", 1);
    EXPECT_EQ(RunSilently(work_.Path(), L"/install /user"), 1625);
    EXPECT_EQ(GetFileAttributesW(UserCopyFolder().c_str()), INVALID_FILE_ATTRIBUTES);
    ExpectNothingOf(Scope::User);
    EXPECT_FALSE(KeyExists(L"Software\\ZelVanor", HKEY_CURRENT_USER));
}

}  // namespace
}  // namespace zv::e2e
