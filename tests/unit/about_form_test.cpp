/*
 * Drives the about window's logic against a fake window and checks what it does there: the button
 * that first makes the window tall and then closes it, the image that a timer moves up, the mail
 * link, and the handlers that the controls' clicks name. The tests call the handlers in the order
 * a user's actions would bring them and read the state the fake has recorded. They deliver the
 * timer's ticks themselves, so positions and tick counts are exact.
 */
#include "ui/about/about_form_logic.h"

#include <gtest/gtest.h>

#include "fake_views.h"
#include "ui/about/about_window_description.h"

namespace zv {
namespace {

struct AboutFormTest : ::testing::Test {
    test::FakeAboutWindow window;
    int removals = 0;
    // Declared after the window and the counter it refers to, so both exist before it and outlive
    // it.
    AboutFormLogic logic{window, [this] { ++removals; }};

    void Show() {
        logic.FormShow();
        logic.Activated(false);
    }
    // The limit keeps a timer that never stops from hanging the test; the count returned is then
    // the limit, which no test expects.
    int RunTimerUntilItStops(int limit = 1000) {
        int ticks = 0;
        while (window.timerRunning && ticks < limit) {
            logic.Timer1Timer();
            ++ticks;
        }
        return ticks;
    }
};

TEST_F(AboutFormTest, ButtonGrowsThenShrinksAndCloses) {
    Show();
    EXPECT_EQ(window.button1Caption, "OK");
    EXPECT_EQ(window.windowHeight, 168) << "the design's height is untouched by showing";
    logic.Button1Click();
    EXPECT_EQ(window.windowHeight, 333);
    EXPECT_EQ(window.button1Caption, "Fermer");
    logic.Button1Click();
    EXPECT_EQ(window.windowHeight, 168);
    EXPECT_EQ(window.cancelFocused, 1);
    EXPECT_EQ(window.closes, 1);
    EXPECT_EQ(window.button1Caption, "Fermer") << "until the next showing";
    Show();
    EXPECT_EQ(window.button1Caption, "OK");
    EXPECT_EQ(window.windowHeight, 168);
}

TEST_F(AboutFormTest, ReactivatedTallWindowNeedsTwoClicksToClose) {
    Show();
    logic.Button1Click();
    logic.Activated(true);  // focus came back from the main window
    EXPECT_EQ(window.button1Caption, "Fermer");
    // The activation from the main window started the button's cycle anew while the window stayed
    // tall, so this click only sets 333 again and the next one closes.
    logic.Button1Click();
    EXPECT_EQ(window.windowHeight, 333);
    EXPECT_EQ(window.closes, 0);
    logic.Button1Click();
    EXPECT_EQ(window.windowHeight, 168);
    EXPECT_EQ(window.closes, 1);
}

TEST_F(AboutFormTest, ComingBackFromElsewhereChangesNothing) {
    Show();
    logic.Button1Click();
    logic.Label1Click();
    for (int i = 0; i < 5; ++i) logic.Timer1Timer();
    logic.Activated(false);  // from another program, or from one of our message boxes
    EXPECT_TRUE(window.timerRunning);
    EXPECT_TRUE(window.image2Visible);
    logic.Button1Click();
    EXPECT_EQ(window.windowHeight, 168) << "one click on \"Fermer\" closes";
    EXPECT_EQ(window.closes, 1);
    logic.FormShow();
    logic.Activated(false);
    EXPECT_EQ(window.button1Caption, "OK") << "a showing resets";
    logic.Button1Click();
    EXPECT_EQ(window.windowHeight, 333) << "short again: the next click makes it tall";
    EXPECT_FALSE(window.timerRunning);
}

TEST_F(AboutFormTest, MailLinkIsLowerCaseWithAnUnencodedSubject) {
    logic.Label4Click();
    ASSERT_EQ(window.opened.size(), 1u);
    EXPECT_EQ(window.opened[0], "mailto:contact@zelvanor.fr?subject=A propos de Zelvanor...");
    // Only the address is lowered; the subject keeps its capital letters and its spaces.
    EXPECT_EQ(MailLinkTarget("A.B@C.D"), "mailto:a.b@c.d?subject=A propos de Zelvanor...");
}

TEST_F(AboutFormTest, AnimationRisesFrom16ToMinus41In57Ticks) {
    Show();
    logic.Label1Click();
    EXPECT_TRUE(window.doubleBuffered);
    EXPECT_TRUE(window.image2Visible);
    EXPECT_EQ(window.timerInterval, 60);
    // Each tick moves the image up by one: 16 - 57 = -41, and the tick that gets there stops the
    // timer.
    EXPECT_EQ(RunTimerUntilItStops(), 57);
    EXPECT_EQ(window.image2Top, -41);
    EXPECT_EQ(window.image1Top, 88);
    EXPECT_FALSE(window.timerRunning);

    logic.Label1Click();  // a second start after a complete run shows nothing
    // The image is not put back to 16, so the first tick takes it from -41 to -42, past the end,
    // and the run is over.
    EXPECT_EQ(RunTimerUntilItStops(), 1);
    EXPECT_EQ(window.image2Top, -42);
}

TEST_F(AboutFormTest, StartWhileRunningDoesNotRestart) {
    Show();
    logic.Label1Click();
    logic.Timer1Timer();
    logic.Label1Click();
    EXPECT_EQ(window.timerStarts, 1);
    // One tick from 16. A restart by the second click would have counted a second start or put the
    // image back.
    EXPECT_EQ(window.image2Top, 15);
}

TEST_F(AboutFormTest, ActivationCutsARunShortAndTheNextStartContinues) {
    Show();
    logic.Label1Click();
    for (int i = 0; i < 20; ++i) logic.Timer1Timer();
    logic.Activated(true);
    EXPECT_FALSE(window.timerRunning);
    EXPECT_FALSE(window.image2Visible);
    // 20 ticks from 16 give -4; the 37 that remain to -41 are counted below, so the cut run lost
    // no position.
    EXPECT_EQ(window.image2Top, -4);
    logic.Label1Click();
    EXPECT_EQ(RunTimerUntilItStops(), 37);
    EXPECT_EQ(window.image2Top, -41);
}

TEST_F(AboutFormTest, NoTimerAvailableIsAHandlerFailure) {
    window.timersAvailable = false;
    Show();
    try {
        logic.Label1Click();
        // FAIL returns from the test, so the checks after the catch are reached only when the
        // failure was thrown.
        FAIL() << "expected a failure";
    } catch (const HandlerFailure& failure) {
        EXPECT_STREQ(failure.what(), "Pas assez de timers disponibles.");
    }
    // The image is shown before the timer is asked for, and the failure does not hide it again.
    EXPECT_TRUE(window.image2Visible);
    EXPECT_FALSE(window.timerRunning);
}

// The clicks as the window's description names their handlers.
TEST_F(AboutFormTest, EachControlsClickRunsItsHandler) {
    Show();
    logic.Raise(kAboutWindow.Of(AboutControl::Label4).event);
    EXPECT_EQ(window.opened.size(), 1u);
    logic.Raise(kAboutWindow.Of(AboutControl::Image1).event);
    EXPECT_TRUE(window.timerRunning);
    logic.Raise(kAboutWindow.Of(AboutControl::Button1).event);
    EXPECT_EQ(window.windowHeight, kTallHeight);
    logic.Raise(kAboutWindow.Of(AboutControl::Label2).event);
    logic.Raise(kAboutWindow.Of(AboutControl::Memo1).event);
    // Neither of the two clicks just raised may start a removal; only the uninstall button's event
    // does.
    EXPECT_EQ(removals, 0);
    logic.Raise(kAboutWindow.Of(AboutControl::ButtonUninstall).event);
    EXPECT_EQ(removals, 1);
}

}  // namespace
}  // namespace zv
