// IT's policies: read from both halves of Group Policy, the machine's value winning value by value,
// and what they make of the main window's start, of OK and of an installation for the user alone.
#include "shell/policies.h"

#include <gtest/gtest.h>

#include "fake_views.h"
#include "fakes.h"
#include "shell/silent_steps.h"
#include "test_machine.h"
#include "texts.h"
#include "ui/main/main_form_logic.h"

namespace zv {
namespace {

using C = MainControl;
// The same path serves both halves; only the root it is written under differs.
const std::string kPolicies = "Software\\Policies\\ZelVanor";

// Lays the number out as the registry stores a DWORD, four bytes with the lowest first: 1 becomes
// 01 00 00 00.
RegistryValue Number(std::uint32_t value) {
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    return {reg_type::Dword, bytes};
}
// The two closing zero bytes are built by count, because a literal of zeros would be taken as an
// empty C string and add nothing. The cases use it to put a value of the wrong type where a number
// belongs.
RegistryValue Text(const std::string& text) { return {reg_type::String, text + std::string(2, '\0')}; }

struct Value {
    std::string name;
    RegistryValue value;
};

// An empty list makes no call at all, so that half stays without a policy value.
void Set(test::MemoryRegistry& half, const std::vector<Value>& values) {
    for (const Value& v : values) half.SetValue(kPolicies, v.name, v.value);
}

TEST(Policies, TheMachinesValueWinsValueByValueAndABadOneCountsAsNotSet) {
    // Expected values read in this order: the year, its lock, the hour, no installation for the
    // user alone; {} in first or third place means not set. The lock may come from the other half
    // than the year: the machine's YearInName 0 with the user's YearInNameLocked 1 gives {false,
    // true, {}, false}. A lock without a year is dropped, and numbers other than 0 and 1 count as
    // not set.
    struct Case {
        const char* what;
        std::vector<Value> machine, user;
        Policies expected;
    } cases[] = {
        {"none", {}, {}, {}},
        {"the machine's", {{"YearInName", Number(1)}, {"WithHour", Number(0)}}, {}, {true, false, false, false}},
        {"the user's", {}, {{"YearInName", Number(0)}, {"WithHour", Number(1)}}, {false, false, true, false}},
        {"the machine's over the user's, value by value",
         {{"YearInName", Number(1)}},
         {{"YearInName", Number(0)}, {"WithHour", Number(1)}},
         {true, false, true, false}},
        {"locked", {{"YearInName", Number(1)}, {"YearInNameLocked", Number(1)}}, {}, {true, true, {}, false}},
        {"locked by the user's half, the year by the machine's",
         {{"YearInName", Number(0)}},
         {{"YearInNameLocked", Number(1)}},
         {false, true, {}, false}},
        {"locked with nothing to keep", {{"YearInNameLocked", Number(1)}}, {}, {}},
        {"a text is no number: the user's value then",
         {{"YearInName", Text("1")}},
         {{"YearInName", Number(0)}},
         {false, false, {}, false}},
        {"out of range", {{"YearInName", Number(2)}, {"WithHour", Number(0xFFFFFFFF)}}, {}, {}},
        {"no installation for the user alone", {{"PerUserInstallationDisabled", Number(1)}}, {}, {{}, false, {}, true}},
        {"which the user's half can neither decide", {}, {{"PerUserInstallationDisabled", Number(1)}}, {}},
        {"nor lift",
         {{"PerUserInstallationDisabled", Number(1)}},
         {{"PerUserInstallationDisabled", Number(0)}},
         {{}, false, {}, true}},
    };
    for (const Case& c : cases) {
        // Fresh roots for each case, so that no value of an earlier one is read again.
        test::MemoryRoots roots;
        Set(roots.machine, c.machine);
        Set(roots.user, c.user);
        // The whole struct is compared, so a value the case does not mention must come back as not
        // set too.
        EXPECT_TRUE(ReadPolicies(roots.machine, roots.user) == c.expected) << c.what;
    }
}

// A machine with the main window's logic over it, started as the program's entry starts it.
struct WindowMachine : test::TestMachine {
    // Fixed at 18 December 2026, 09:07, the source of the dates in the expected captions. The
    // clock and the window are declared before the logic because members are built in that order
    // and the logic is given both.
    test::FixedClock clock{{2026, 12, 18, 9, 7}};
    test::FakeMainWindow window;
    MainFormLogic logic{window, Services{store, flows, files, dialogs, clock}};

    // Registry values a test wants seen at the start must be set before this call. The check comes
    // first because FormCreate takes its result; if the assertion fails, only this function
    // returns, and the window is never created.
    void Start() {
        const InstallationCheck check = flows.CheckInstallation();
        ASSERT_FALSE(check.installationRan);
        logic.FormCreate({std::nullopt, check});
    }
    // The radio is checked before its event is raised, so a handler that looks at the window finds
    // the new state. The event comes from the window's description, which puts that wiring under
    // test as well.
    void Select(CheckableControl radio) {
        window.SetChecked(radio, true);
        logic.Raise(kMainWindow.Of(radio.control).event, {.sender = radio.control, .checked = true, .text = {}});
    }
};

// The machine's policy × the user's own earlier choice × a change in the window: what the window
// starts with, whether the choice may be changed, and what OK leaves in the user's key.
TEST(Policies, TheWindowStartsWithTheYearAndTheHourTheyGiveAndOKKeepsTheUsersChoice) {
    const auto year = std::optional<std::string>("1");
    const auto none = std::optional<std::string>("0");
    struct Case {
        const char* what;
        std::vector<Value> policies;
        std::optional<std::string> usersChoice;  // the user's key before, if any
        std::optional<bool> selects;             // what the user selects in the window, if anything
        bool startsWithYear, locked, withHour;
        std::string keyAfter;
    } cases[] = {
        {"no policy, no choice", {}, {}, {}, false, false, false, "<no key>"},
        {"no policy, the user chooses the year", {}, {}, true, false, false, false, "1"},
        {"no policy, the user's year, then none: deleted as always", {}, year, false, true, false, false, "<no key>"},
        {"a start value for a user who never chose: nothing saved",
         {{"YearInName", Number(1)}},
         {},
         {},
         true,
         false,
         false,
         "<no key>"},
        {"the user's no, then the start value's year again: nothing saved",
         {{"YearInName", Number(1)}},
         none,
         true,
         false,
         false,
         false,
         "<no key>"},
        {"the start value, and the user's no: kept as a choice",
         {{"YearInName", Number(1)}},
         {},
         false,
         true,
         false,
         false,
         "0"},
        {"the user's own choice wins over the start value",
         {{"YearInName", Number(1)}},
         none,
         {},
         false,
         false,
         false,
         "0"},
        {"and their year over a start value of none", {{"YearInName", Number(0)}}, year, {}, true, false, false, "1"},
        {"locked: the policy's, the user's choice neither read nor written",
         {{"YearInName", Number(1)}, {"YearInNameLocked", Number(1)}},
         none,
         {},
         true,
         true,
         false,
         "0"},
        {"locked with nothing saved: nothing written",
         {{"YearInName", Number(1)}, {"YearInNameLocked", Number(1)}},
         {},
         {},
         true,
         true,
         false,
         "<no key>"},
        {"the hour ticked at start", {{"WithHour", Number(1)}}, {}, {}, false, false, true, "<no key>"},
        {"a bad value is no policy",
         {{"YearInName", Text("1")}, {"WithHour", Number(7)}},
         {},
         {},
         false,
         false,
         false,
         "<no key>"},
    };
    for (const Case& c : cases) {
        WindowMachine m;
        m.Install("installed");
        Set(m.machine, c.policies);
        // No choice leaves the key missing, which is not the same as "0": a missing key lets the
        // policy's start value through, a "0" overrides it.
        if (c.usersChoice) m.user.SetString(test::kUserYearKey, *c.usersChoice);
        m.Start();
        EXPECT_EQ(m.window.IsChecked(C::RadioButtonAnnee), c.startsWithYear) << c.what;
        EXPECT_EQ(m.window.IsChecked(C::RadioButtonNormal), !c.startsWithYear) << c.what;
        // A lock disables both radios, not just the unselected one, and both tooltips say why.
        for (C radio : {C::RadioButtonNormal, C::RadioButtonAnnee}) {
            EXPECT_EQ(m.window.controls[radio].enabled, !c.locked) << c.what;
            EXPECT_EQ(m.window.tooltips[radio], c.locked ? kFrench.YearSetByTheAdministrator : "") << c.what;
        }
        EXPECT_EQ(m.window.IsChecked(C::CheckBoxHeure), c.withHour) << c.what;
        // Year and hour are added independently: with only the hour ticked the caption is
        // "12-18-09-07".
        EXPECT_EQ(m.window.Caption(C::Label2),
                  std::string(c.startsWithYear ? "2026-12-18" : "12-18") + (c.withHour ? "-09-07" : ""))
            << c.what;
        // Compared with true and false instead of tested for presence: an empty optional equals
        // neither, so nothing is selected in those cases.
        if (c.selects == true) m.Select(C::RadioButtonAnnee);
        if (c.selects == false) m.Select(C::RadioButtonNormal);
        // Pressed in every case, also when nothing was selected, to show that a start value alone
        // is not saved as the user's choice.
        m.logic.OKClick();
        EXPECT_EQ(m.user.Default(test::kUserYearKey), c.keyAfter) << c.what;
    }
}

// No installation for the user alone: a standard user's first run asks nothing and says why, the
// window offers no completion, the completion never installs for the user, and the silent one
// exits with its own code; the machine's installation stays the administrators'.
TEST(Policies, PerUserInstallationDisabledInstallsNothingForTheUser) {
    // Nothing is installed beforehand, so Start meets a first run, here with a standard user's
    // rights.
    WindowMachine m;
    m.elevation.rights = TokenRights::Standard;
    Set(m.machine, {{"PerUserInstallationDisabled", Number(1)}});
    m.Start();
    // The whole list of dialogs is compared: one information and nothing else, so a question would
    // fail the test.
    EXPECT_EQ(
        m.dialogs.shown,
        (std::vector<test::ScriptedDialogs::Shown>{{MessageKind::Information, kFrench.PerUserInstallationDisabled}}));
    EXPECT_FALSE(m.window.controls[C::Button2].visible) << "no completion to offer";
    bool hidden = false;
    // Called directly although the button is hidden, since the flow must refuse by itself. Its
    // callback still has to run, even when nothing gets installed.
    m.flows.CompleteRegistration([&] { hidden = true; });
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(m.files.HasFile(test::kUserExe));
    // The same policy on the silent path, which reports through its exit code.
    EXPECT_EQ(RunSilentStep(InstallationStep::Install, InstallScope::User, m.policy, m.steps, m.store),
              silent_exit::ForbiddenByPolicy);
    EXPECT_FALSE(m.files.HasFile(test::kUserExe));
    EXPECT_TRUE(m.user.AllKeys().empty()) << "nothing of the user's written";

    // An administrator's installation for the machine is untouched by it.
    test::TestMachine admin;
    // A separate machine, because the first one has a standard user's rights; the policy is the
    // same and only the scope asked for differs.
    Set(admin.machine, {{"PerUserInstallationDisabled", Number(1)}});
    EXPECT_EQ(RunSilentStep(InstallationStep::Install, InstallScope::Machine, admin.policy, admin.steps, admin.store),
              silent_exit::Done);
    EXPECT_TRUE(admin.Registered());
}

}  // namespace
}  // namespace zv
