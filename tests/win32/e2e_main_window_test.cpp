// The main window in real windows: naming, OK, keys, layout.
#include "e2e_support.h"
#include "platform/win32/wide.h"
#include "ui/control_ids.h"

namespace zv::e2e {
namespace {

class MainWindowTest : public EndToEnd {};

TEST_F(MainWindowTest, TypicalRunCreatesTheFolderWithTheHourAndEnds) {
    Install();
    SetDefault(L"Directory\\shell\\ZelVanor\\lannee", L"1");
    DeleteTree(L"Directory\\shell\\ZelVanor\\lannee");
    const LocalStamp before = Now();
    Program program(work_.Path());
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    const LocalStamp after = Now();
    EXPECT_EQ(ControlText(main, ids::Label2), before.monthDay);
    EXPECT_EQ(ControlText(main, ids::RadioButtonNormal), before.monthDay);
    EXPECT_EQ(ControlText(main, ids::RadioButtonAnnee), before.year + L"-" + before.monthDay);
    EXPECT_EQ(ControlText(main, ids::Label4), work_.Path());
    EXPECT_TRUE(IsChecked(main, ids::RadioButtonNormal));
    EXPECT_FALSE(IsVisible(main, ids::Button2));
    EXPECT_EQ(program.Focus(), Control(main, ids::OK));

    Click(main, ids::CheckBoxHeure);
    program.Settle();
    const std::wstring expected = ControlText(main, ids::Label2);
    EXPECT_TRUE(expected == before.monthDay + L"-" + before.time || expected == after.monthDay + L"-" + after.time)
        << Narrow(expected);
    EXPECT_EQ(ControlText(main, ids::RadioButtonAnnee), before.year + L"-" + expected);

    Key(program.Focus(), VK_RETURN);
    EXPECT_EQ(program.WaitExit(), 0);
    EXPECT_EQ(Entries(work_.Path()), std::vector<std::wstring>{expected});
    EXPECT_TRUE(IsFolder(work_.Path() + L"\\" + expected));
    EXPECT_FALSE(KeyExists(L"Directory\\shell\\ZelVanor\\lannee"));
}

}  // namespace
}  // namespace zv::e2e
