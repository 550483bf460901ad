// The windows' descriptions: places in the client area through the group boxes, and a creation
// order that is the tab order.
#include <gtest/gtest.h>

#include <vector>

#include "ui/about/about_window_description.h"
#include "ui/main/main_window_description.h"

namespace zv {
namespace {

TEST(WindowDescription, GroupMembersStandInTheirBoxes) {
    struct Case {
        MainControl control;
        int left, top;
    } cases[] = {
        {MainControl::GroupBox2, 16, 128},      {MainControl::GroupBox3, 24, 184},
        {MainControl::Edit2, 64, 204},          {MainControl::CheckBox2, 40, 208},
        {MainControl::CheckBoxHeure, 288, 152}, {MainControl::RadioButtonAnnee, 128, 152},
        {MainControl::Label4, 112, 56},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kMainWindow.Left(c.control), c.left) << static_cast<int>(c.control);
        EXPECT_EQ(kMainWindow.Top(c.control), c.top) << static_cast<int>(c.control);
    }
    EXPECT_TRUE(kMainWindow.Holds(MainControl::GroupBox2, MainControl::Edit2));
    EXPECT_TRUE(kMainWindow.Holds(MainControl::GroupBox2, MainControl::GroupBox3));
    EXPECT_FALSE(kMainWindow.Holds(MainControl::GroupBox3, MainControl::CheckBoxHeure));
    EXPECT_FALSE(kMainWindow.Holds(MainControl::GroupBox2, MainControl::OK));
}

// The tab orders from the window down to the control.
template <typename Name, typename Event>
std::vector<int> TabPath(const WindowDescription<Name, Event>& window, Name control) {
    std::vector<int> path;
    for (Name at = control;; at = window.Of(at).parent) {
        path.insert(path.begin(), window.Of(at).tabOrder);
        if (window.Of(at).parent == at) return path;
    }
}

template <typename Name, typename Event>
void ExpectCreationOrderIsTabOrder(const WindowDescription<Name, Event>& window) {
    std::vector<std::vector<int>> paths;
    for (const auto& c : window.controls)
        if (c.tabOrder >= 0 && c.kind != ControlKind::GroupBox) paths.push_back(TabPath(window, c.control));
    for (std::size_t i = 1; i < paths.size(); ++i) EXPECT_LT(paths[i - 1], paths[i]) << "control " << i;
}

TEST(WindowDescription, CreationOrderIsTheTabOrder) {
    ExpectCreationOrderIsTabOrder(kMainWindow);
    ExpectCreationOrderIsTabOrder(kAboutWindow);
}

// What a screen reader says for each control that takes the focus or shows something: the name the
// description gives where the caption cannot, else what the control shows after the start-up.
TEST(WindowDescription, EveryControlThatTakesTheFocusHasAnAccessibleName) {
    struct Case {
        MainControl control;
        const char* name;  // null: the caption names it
    } main[] = {
        {MainControl::CheckBox2, "Ajouter du texte au nom de dossier"},
        {MainControl::Edit2, "Ajouter du texte au nom de dossier"},
        {MainControl::ButtonAbout, "A propos..."},
        {MainControl::OK, nullptr},
        {MainControl::Cancel, nullptr},
        {MainControl::Button2, nullptr},
        {MainControl::CheckBoxHeure, nullptr},
        {MainControl::RadioButtonNormal, nullptr},  // the proposal each choice makes
        {MainControl::RadioButtonAnnee, nullptr},
        {MainControl::Label2, nullptr},  // the proposal, after "Créer le dossier nommé"
        {MainControl::Label4, nullptr},  // the folder, after "Dans le dossier :"
    };
    for (const auto& c : main) {
        const Wording name = kMainWindow.Of(c.control).accessibleName;
        EXPECT_STREQ(name ? name.Get() : nullptr, c.name) << static_cast<int>(c.control);
    }
    for (const auto& row : kMainWindow.controls)
        if (row.tabOrder >= 0 && row.kind != ControlKind::GroupBox && !row.accessibleName) {
            const bool captionedAtStart = row.kind == ControlKind::RadioButton;
            EXPECT_TRUE(captionedAtStart || *row.caption.Get()) << static_cast<int>(row.control) << " says nothing";
        }
    for (const auto& row : kAboutWindow.controls)
        if (row.tabOrder >= 0) {
            EXPECT_TRUE(row.accessibleName || *row.caption.Get()) << static_cast<int>(row.control) << " says nothing";
        }
    EXPECT_STREQ(kAboutWindow.Of(AboutControl::Image1).accessibleName.Get(), "ZelVanor");
    EXPECT_FALSE(kAboutWindow.Of(AboutControl::Image2).accessibleName) << "decoration";
    EXPECT_STREQ(kAboutWindow.Of(AboutControl::Memo1).accessibleName.Get(), "Description");
}

// Every action of the about window is a stop of its tab order; the button first, as it opens.
TEST(WindowDescription, TheAboutWindowsActionsAreTabStopsAfterItsButton) {
    for (AboutControl action : {AboutControl::Button1, AboutControl::ButtonUninstall, AboutControl::Label4})
        EXPECT_GE(kAboutWindow.Of(action).tabOrder, 0) << static_cast<int>(action);
    for (const auto& row : kAboutWindow.controls)
        if (row.tabOrder >= 0 && row.control != AboutControl::Button1) {
            EXPECT_GT(row.tabOrder, kAboutWindow.Of(AboutControl::Button1).tabOrder);
        }
}

static_assert(CheckableControl(MainControl::RadioButtonAnnee).control == MainControl::RadioButtonAnnee);
static_assert(LabelControl(MainControl::Label2).control == MainControl::Label2);

}  // namespace
}  // namespace zv
