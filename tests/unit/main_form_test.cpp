/*
 * Drives the main window's logic over fakes and checks what a user would notice: captions,
 * positions, messages, folders made and the saved year preference. A test first prepares the
 * fakes, then calls Start, which runs the installation check and hands its result to FormCreate,
 * so whatever must shape the first captions and layout is set before that call. A user's action is
 * played in two steps, the fake window's state first and then the event that reports it. Results
 * are read back from the fakes, which keep counting through a test; the tables of cases therefore
 * build a new WindowMachine for each row.
 */
#include "ui/main/main_form_logic.h"

#include <gtest/gtest.h>

#include "fake_views.h"
#include "fakes.h"
#include "memory_registry.h"
#include "test_machine.h"
#include "texts.h"

namespace zv {
namespace {

using C = MainControl;
using Shown = test::ScriptedDialogs::Shown;
// With a file at this path the installation check at start-up runs no installation, which Start
// requires. The file alone leaves the registration incomplete, so the completion button shows.
const std::string kInstalled = "C:\\windows\\zelvanor.exe";

// A machine of fakes with the main window's logic over it, wired as the program's entry wires them.
struct WindowMachine : test::TestMachine {
    // Month, day, hour and minute all have one digit here, so the expected names also prove the
    // zero padding: 6, 5, 9, 7 give "06-05-09-07".
    test::FixedClock clock{{2024, 6, 5, 9, 7}};
    test::FakeMainWindow window;
    // Stays after window and clock: members are built in the order of their declaration, and this
    // initialiser uses both. The services from TestMachine exist already, since a base is built
    // before the members.
    MainFormLogic logic{window, Services{store, flows, files, dialogs, clock}};

    // As the program's entry starts a run that shows the window: the installation check, then the
    // window's creation.
    void Start(std::optional<std::string> clickedFolder = std::nullopt) {
        // A failed ASSERT leaves only this function: FormCreate is then skipped, but the calling
        // test goes on with a window that was never filled. The function must return void for
        // ASSERT to compile.
        const InstallationCheck check = flows.CheckInstallation();
        ASSERT_FALSE(check.installationRan);
        logic.FormCreate({std::move(clickedFolder), check});
    }
};

// GoogleTest builds a new fixture for each test, so no registry value, folder or click count
// passes from one test to the next.
struct MainFormTest : ::testing::Test, WindowMachine {
    void Install(bool withYear = false) {
        // The qualifier is needed. The Install declared here hides the base's, and a string
        // literal converts to bool, so an unqualified call would compile and call itself without
        // end.
        TestMachine::Install("installed");
        if (withYear) store.SaveYearPreference();
    }
    // What a user does, and the event the window reports for it: the one its description names,
    // with what the control shows.
    void Raise(C control) {
        // The event comes from the window's own description, so a control described with the wrong
        // event fails here too. The checked state and text are read at this moment, so the caller
        // must change the control before raising.
        logic.Raise(kMainWindow.Of(control).event,
                    {.sender = control, .checked = window.controls[control].checked, .text = window.Caption(control)});
    }
    void Tick(C control, bool on) {
        window.controls[control].checked = on;
        Raise(control);
    }
    void Select(CheckableControl radio) {
        window.SetChecked(radio, true);
        Raise(radio.control);
    }
    // The text goes into the window first, because Raise passes on the caption it finds there.
    void Type(const std::string& text) {
        window.Type(text);
        Raise(C::Edit2);
    }
    std::string Caption(C c) { return window.Caption(c); }
};

TEST_F(MainFormTest, TypicalStartShowsTheYearlessProposal) {
    Install();
    Start();
    EXPECT_EQ(Caption(C::Label2), "06-05");
    EXPECT_EQ(Caption(C::RadioButtonNormal), "06-05");
    EXPECT_EQ(Caption(C::RadioButtonAnnee), "2024-06-05");
    EXPECT_TRUE(window.IsChecked(C::RadioButtonNormal));
    EXPECT_FALSE(window.IsChecked(C::RadioButtonAnnee));
    EXPECT_EQ(Caption(C::Label4), "C:\\travail");
    EXPECT_EQ(window.tooltips[C::Label4], "C:\\travail");
    EXPECT_FALSE(window.controls[C::Button2].visible);
    EXPECT_EQ(window.Left(C::Button2), 7);
    // One reading serves every caption, so the two proposals cannot fall on different sides of
    // midnight.
    EXPECT_EQ(clock.readings, 1);
    EXPECT_TRUE(dialogs.shown.empty());

    // The option changes the captions of both radio buttons, not only the selected one, while
    // Label2 follows the selected choice.
    Tick(C::CheckBoxHeure, true);
    EXPECT_EQ(Caption(C::Label2), "06-05-09-07");
    EXPECT_EQ(Caption(C::RadioButtonNormal), "06-05-09-07");
    EXPECT_EQ(Caption(C::RadioButtonAnnee), "2024-06-05-09-07");
    Select(C::RadioButtonAnnee);
    EXPECT_EQ(Caption(C::Label2), "2024-06-05-09-07");

    // Put in after the start, which would otherwise have selected the year choice. OK with the
    // yearless choice must then delete the value, not just leave it unwritten.
    user.SetString(test::kUserYearKey, "1");
    Select(C::RadioButtonNormal);
    logic.OKClick();
    EXPECT_TRUE(files.HasFolder("C:\\travail\\06-05-09-07"));
    EXPECT_FALSE(user.Exists(test::kUserYearKey));
    EXPECT_EQ(window.closes, 1);
}

TEST_F(MainFormTest, StartedFromTheMenuTheClickedFolderIsTheFolder) {
    Install();
    files.workingDirectory = "D:\\";  // where the explorer starts the command: the clicked folder's parent
    files.folders.insert("D:\\mes dossiers");
    // The argument ends in a dot that belongs to no folder name; the caption, the tooltip and the
    // created path must all be without it.
    Start("D:\\mes dossiers.");
    EXPECT_EQ(Caption(C::Label4), "D:\\mes dossiers");
    EXPECT_EQ(window.tooltips[C::Label4], "D:\\mes dossiers");
    logic.OKClick();
    EXPECT_TRUE(files.HasFolder("D:\\mes dossiers\\06-05"));
    EXPECT_FALSE(files.HasFolder("D:\\06-05"));
}

// The folder was removed or renamed since the explorer opened its menu (or the card reader is
// empty): the window names it, and OK says it cannot, creating nothing anywhere.
TEST_F(MainFormTest, AFolderThatIsNotThereIsShownAndOkCreatesNothingAnywhere) {
    Install();
    files.workingDirectory = "D:\\";
    // The absent folder is listed without the dot, so the refusal also depends on the dot being
    // removed before the folder is looked for.
    files.absentFolders = {"D:\\parti"};
    Start("D:\\parti.");
    EXPECT_EQ(Caption(C::Label4), "D:\\parti");
    logic.OKClick();
    EXPECT_EQ(dialogs.shown, (std::vector<Shown>{{MessageKind::Plain,
                                                  "Impossible de créer le dossier 06-05\r\n\r\ndans le dossier "
                                                  "D:\\parti\r\n\r\nVérifiez-moi tout ça..."}}));
    EXPECT_TRUE(files.folders.empty()) << "not beside it, not in the working directory";
    EXPECT_EQ(window.closes, 0);
}

TEST_F(MainFormTest, AnOkWithTheYearChoiceWithoutAVerbSavesItForTheUserAlone) {
    // Only the program's copy is there, with no menu key in the machine's registry. The preference
    // must be saved all the same, and saving it must not create such a key.
    files.files[kInstalled] = "installed";
    Start();
    Select(C::RadioButtonAnnee);
    logic.OKClick();
    EXPECT_EQ(user.Default(test::kUserYearKey), "1");
    EXPECT_TRUE(machine.AllKeys().empty()) << "no menu key";
    EXPECT_TRUE(machine.AllKeys().empty());
}

TEST_F(MainFormTest, SavedYearPreferenceSelectsTheYearChoice) {
    Install(true);
    Start();
    EXPECT_TRUE(window.IsChecked(C::RadioButtonAnnee));
    EXPECT_EQ(Caption(C::Label2), "2024-06-05");
    EXPECT_EQ(Caption(C::RadioButtonAnnee), "2024-06-05");
    EXPECT_EQ(Caption(C::RadioButtonNormal), "06-05");
}

TEST_F(MainFormTest, TextOptionKeepsItsPartAcrossOptionChanges) {
    Install();
    Start();
    Type("réunion");
    EXPECT_EQ(Caption(C::Label2), "06-05") << "text typed while the option is off does not show";
    // Ticking the option brings in the text typed while it was off, so the logic has to keep that
    // text even when it does not show it.
    Tick(C::CheckBox2, true);
    EXPECT_EQ(Caption(C::Label2), "06-05 réunion");
    Select(C::RadioButtonAnnee);
    Tick(C::CheckBoxHeure, true);
    EXPECT_EQ(Caption(C::Label2), "2024-06-05-09-07 réunion");
    logic.OKClick();
    EXPECT_TRUE(files.HasFolder("C:\\travail\\2024-06-05-09-07 réunion"));
    EXPECT_EQ(user.Default(test::kUserYearKey), "1");
}

// The window shows what the choice makes, each control written once and only when it changes.
TEST_F(MainFormTest, EachControlIsWrittenOnlyWhenWhatItShowsChanges) {
    Install(true);
    Start();
    for (C control : {C::Label2, C::RadioButtonAnnee, C::RadioButtonNormal, C::Label4})
        EXPECT_EQ(window.captionWrites[control], 1) << "start-up writes each caption once";
    Tick(C::CheckBox2, true);
    Type("réunion");
    EXPECT_EQ(Caption(C::Label2), "2024-06-05 réunion");
    // The three writes are "2024-06-05" at the start, "2024-06-05 " when the option is ticked with
    // no text yet, and "2024-06-05 réunion" after the typing.
    EXPECT_EQ(window.captionWrites[C::Label2], 3);
    EXPECT_EQ(window.captionWrites[C::RadioButtonAnnee], 1) << "the text changes no year caption";
    Tick(C::CheckBoxHeure, true);
    EXPECT_EQ(Caption(C::Label2), "2024-06-05-09-07 réunion") << "the hour is ready from the start";
    EXPECT_EQ(Caption(C::RadioButtonNormal), "06-05-09-07");
}

TEST_F(MainFormTest, ReselectingTheSelectedChoiceRunsNothing) {
    Install();
    Start();
    const auto before = window.label2History.size();
    // The event is still raised; it is the logic that must see that the choice is unchanged and
    // write nothing.
    Select(C::RadioButtonNormal);
    EXPECT_EQ(window.label2History.size(), before);
}

TEST_F(MainFormTest, FailedCreationNamesTheLabelCaptionAndKeepsTheWindow) {
    Install();
    files.workingDirectory = "D:\\";
    Start();
    Select(C::RadioButtonAnnee);
    Tick(C::CheckBox2, true);  // empty text: the label ends in a blank, the folder name does not
    // A folder of that name already exists, so the creation is really tried and fails, unlike a
    // name refused beforehand.
    files.folders.insert("D:\\2024-06-05");
    logic.OKClick();
    // Windows does not tidy a path that starts with \\?\, so a blank at the end would become part
    // of the folder's name. The logic has to drop it itself, while the message below still quotes
    // the label with its blank.
    EXPECT_EQ(files.createCalls, std::vector<std::string>{"\\\\?\\D:\\2024-06-05"});
    EXPECT_EQ(dialogs.shown, (std::vector<Shown>{{MessageKind::Plain,
                                                  "Impossible de créer le dossier 2024-06-05 \r\n\r\ndans le dossier "
                                                  "D:\\\r\n\r\nVérifiez-moi tout ça..."}}));
    EXPECT_EQ(window.closes, 0);
    EXPECT_EQ(user.Default(test::kUserYearKey), "1") << "saved before the creation";
    EXPECT_EQ(Caption(C::Label2), "2024-06-05 ");

    Type("bis");
    logic.OKClick();
    EXPECT_TRUE(files.HasFolder("D:\\2024-06-05 bis"));
    EXPECT_EQ(window.closes, 1);
}

TEST_F(MainFormTest, HostileTextsFailWithTheMessageAndCreateNothingElsewhere) {
    Install();
    Start();
    Tick(C::CheckBox2, true);
    // Each text holds a separator, which would make the name point to another folder. The refusal
    // comes before any call to create, so createCalls stays empty, and the message still quotes
    // the text as typed.
    for (const std::string text : {"..\\..\\x", "a/b", "\\"}) {
        dialogs.shown.clear();
        Type(text);
        logic.OKClick();
        ASSERT_EQ(dialogs.shown.size(), 1u) << text;
        // A result of 0 from rfind with start position 0 means that the message begins with this
        // text.
        EXPECT_EQ(dialogs.shown[0].text.rfind("Impossible de créer le dossier 06-05 " + text + "\r\n", 0), 0u);
    }
    EXPECT_TRUE(files.createCalls.empty());
    EXPECT_TRUE(files.folders.empty());
}

TEST_F(MainFormTest, UnregisteredStartShowsTheCompletionButtonWhichCompletes) {
    files.files[kInstalled] = "installed";
    Start();
    EXPECT_TRUE(window.controls[C::Button2].visible);
    EXPECT_EQ(window.Left(C::Button2), 7);
    logic.Button2Click();
    EXPECT_FALSE(window.controls[C::Button2].visible);
    EXPECT_EQ(dialogs.shown, (std::vector<Shown>{{MessageKind::Information, std::string(kFrench.CompletionDone)}}));
    EXPECT_EQ(lifecycle.endRequests, 1);
    EXPECT_EQ(machine.Default("Software\\Classes\\Directory\\shell\\ZelVanor\\command"), CommandValueFor(kInstalled));
    EXPECT_FALSE(window.controls[C::Button2].shield) << "an elevated run asks Windows nothing";
}

TEST_F(MainFormTest, NotElevatedTheCompletionButtonShowsTheShieldAndADeclinedPromptKeepsIt) {
    files.files[kInstalled] = "installed";
    // Set before Start, since the shield must already be on the button when the window first
    // shows.
    elevation.rights = TokenRights::Elevatable;
    elevation.scripted = {StepOutcome::Declined};
    Start();
    EXPECT_TRUE(window.controls[C::Button2].visible);
    EXPECT_TRUE(window.controls[C::Button2].shield);
    logic.Button2Click();
    // The step is handed over once and answered by the scripted refusal. Declining is no error: no
    // message, no end of the run, and the button stays for another try.
    EXPECT_EQ(elevation.handedOver, std::vector<InstallationStep>{InstallationStep::Install});
    EXPECT_TRUE(window.controls[C::Button2].visible);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(lifecycle.endRequests, 0);
    EXPECT_EQ(window.closes, 0);
}

// The outer width is the path's width plus 134, but at least 402: 268 gives exactly 402, 269 gives
// 403. The rest follows from half that width, rounded down: for 500 the width is 634 and the half
// 317, so Cancel is at 317 - 83 = 234, OK 91 further at 325 and the group at 317 - 180 = 137. "?"
// keeps 25 from the right edge.
TEST_F(MainFormTest, StartLayoutForShortAndWidePaths) {
    struct Case {
        int pathWidth, outer, cancel, ok, about, group, product;
    } cases[] = {
        {268, 402, 118, 209, 377, 21, 201 - 24},
        {100, 402, 118, 209, 377, 21, 201 - 24},
        {269, 403, 118, 209, 378, 21, 201 - 24},
        {500, 634, 234, 325, 609, 137, 317 - 24},
    };
    for (const auto& c : cases) {
        WindowMachine t;
        test::FakeMainWindow& w = t.window;
        t.files.files[kInstalled] = "installed";
        t.files.workingDirectory = "C:\\chemin";
        // The widths must be known before Start, which measures the path and lays out the window.
        // The product name's 48 accounts for the 24 in the last column: the label is centred.
        w.textWidths["C:\\chemin"] = c.pathWidth;
        w.textWidths["ZelVanor"] = 48;
        t.Start();
        EXPECT_EQ(w.Width(C::Label4), c.pathWidth);
        EXPECT_EQ(w.OuterWidth(), c.outer) << c.pathWidth;
        EXPECT_EQ(w.Left(C::Cancel), c.cancel) << c.pathWidth;
        EXPECT_EQ(w.Left(C::OK), c.ok) << c.pathWidth;
        EXPECT_EQ(w.Left(C::ButtonAbout), c.about) << c.pathWidth;
        EXPECT_EQ(w.Left(C::GroupBox2), c.group) << c.pathWidth;
        EXPECT_EQ(w.Left(C::LabelZelVanor), c.product) << c.pathWidth;
    }
}

TEST_F(MainFormTest, LongTextWidensOnlyWhenStrictlyNeededAndNeverNarrows) {
    Install();
    window.textWidths["ZelVanor"] = 48;
    Start();
    Tick(C::CheckBox2, true);
    // The proposal needs its width plus 168: 234 + 168 = 402, just the present width. A width of
    // 300 then needs 468, and the window grows.
    window.textWidths["06-05 fits"] = 402 - 168;  // need == W: no change
    Type("fits");
    EXPECT_EQ(window.OuterWidth(), 402);
    window.textWidths["06-05 longer"] = 300;
    Type("longer");
    EXPECT_EQ(window.OuterWidth(), 468);
    EXPECT_EQ(window.Left(C::Cancel), 234 - 83);
    EXPECT_EQ(window.Left(C::OK), 234 - 83 + 91);
    EXPECT_EQ(window.Left(C::ButtonAbout), 468 - 25);
    EXPECT_EQ(window.Left(C::GroupBox2), 234 - 180);
    EXPECT_EQ(window.Left(C::LabelZelVanor), 201 - 24) << "the product label stays";
    EXPECT_EQ(window.Left(C::Label2), 160);
    // The short proposal would fit in 402 again, but the window keeps the width it has reached.
    Type("");
    EXPECT_EQ(window.OuterWidth(), 468);
}

TEST_F(MainFormTest, NeitherTheStartNorAWideningGoesPastTheScreensWidth) {
    Install();
    // The frame takes 6, hence 600. The path would ask for 1000 + 134 = 1134 and is held to that
    // limit.
    window.maxClientWidth = 594;              // W at most 600
    window.textWidths["C:\\travail"] = 1000;  // a path wider than the screen
    Start();
    EXPECT_EQ(window.OuterWidth(), 600);
    EXPECT_EQ(window.Left(C::ButtonAbout), 600 - 19 - 6) << "\"?\" on the window's edge";

    WindowMachine t;  // its registration incomplete
    test::FakeMainWindow& narrow = t.window;
    MainFormLogic& l = t.logic;
    t.files.files[kInstalled] = "installed";
    narrow.maxClientWidth = 594;  // W at most 600
    t.Start();
    // The handlers are called directly here, so the window's state and the argument are set
    // separately and must agree.
    narrow.controls[C::CheckBox2].checked = true;
    l.CheckBox2Click(true);
    narrow.textWidths["06-05 long"] = 900;
    narrow.Type("long");
    l.Edit2Change("long");
    EXPECT_EQ(narrow.OuterWidth(), 600);
    EXPECT_EQ(narrow.Left(C::Cancel), 300 - 83);
    EXPECT_EQ(narrow.Left(C::ButtonAbout), 575);
    EXPECT_EQ(narrow.Left(C::GroupBox2), 300 - 180);
}

// The first modifier is Shift: the comma key opens the about box with it, whatever the second one
// is, and not without it. Escape ignores modifiers. Enter does what OK does, so it counts one
// folder as well as one close.
TEST_F(MainFormTest, KeysShiftCommaOpensEscapeClosesEnterRunsOk) {
    Install();
    Start();
    struct Case {
        int key;
        Modifiers modifiers;
        int modal, closes, folders;
    } cases[] = {
        {188, {true, false, false}, 1, 0, 0},
        {188, {true, true, false}, 1, 0, 0},
        {188, {false, false, false}, 0, 0, 0},
        {188, {false, true, false}, 0, 0, 0},
        {27, {}, 0, 1, 0},
        {27, {true, true, true}, 0, 1, 0},
        {13, {}, 0, 1, 1},
        {65, {true, false, false}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        WindowMachine t;
        const test::FakeMainWindow& w = t.window;
        const test::FakeFileSystem& f = t.files;
        // On a WindowMachine this is TestMachine's Install, which takes the copy's content; the
        // version with the year flag belongs to the fixture.
        t.Install("installed");
        t.Start();
        t.logic.FormKeyDown(c.key, c.modifiers);
        EXPECT_EQ(w.aboutModal, c.modal) << c.key;
        EXPECT_EQ(w.closes, c.closes) << c.key;
        EXPECT_EQ(static_cast<int>(f.folders.size()), c.folders) << c.key;
    }
}

TEST_F(MainFormTest, TheButtonsRunTheirHandlersAndTheOthersNothing) {
    struct Case {
        C button;
        int closes, aboutModeless, folders;
    } cases[] = {
        {C::OK, 1, 0, 1},     {C::Cancel, 1, 0, 0},    {C::ButtonAbout, 0, 1, 0},
        {C::Label2, 0, 0, 0}, {C::GroupBox2, 0, 0, 0},
    };
    for (const auto& c : cases) {
        WindowMachine t;
        const test::FakeMainWindow& w = t.window;
        const test::FakeFileSystem& f = t.files;
        t.Install("installed");
        t.Start();
        // A label and a group box go through the same call, to show that the events described for
        // them start nothing. The "?" button opens the about box modeless, where the key opens it
        // modal.
        t.logic.Raise(kMainWindow.Of(c.button).event, {.sender = c.button, .checked = false, .text = {}});
        EXPECT_EQ(w.closes, c.closes) << static_cast<int>(c.button);
        EXPECT_EQ(w.aboutModeless, c.aboutModeless) << static_cast<int>(c.button);
        EXPECT_EQ(static_cast<int>(f.folders.size()), c.folders) << static_cast<int>(c.button);
    }
}

TEST_F(MainFormTest, EitherRadioButtonChoosesWhatItSaysAndAClearedOneNothing) {
    Install();
    Start();
    Select(C::RadioButtonAnnee);
    EXPECT_EQ(Caption(C::Label2), "2024-06-05");
    // A click reported for a radio button that is not selected chooses nothing.
    window.controls[C::RadioButtonNormal].checked = false;
    Raise(C::RadioButtonNormal);
    EXPECT_EQ(Caption(C::Label2), "2024-06-05");
    // The label alone could be right by not being rewritten; the folder OK creates shows which
    // choice the logic really holds.
    logic.OKClick();
    EXPECT_TRUE(files.HasFolder("C:\\travail\\2024-06-05")) << "the year choice stayed";
    Select(C::RadioButtonNormal);
    EXPECT_EQ(Caption(C::Label2), "06-05");
}

}  // namespace
}  // namespace zv
