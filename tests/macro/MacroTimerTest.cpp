#include "windows/Forms.h"
#include "state/MacroOptions.h"
#include "state/Session.h"
#include "state/Settings.h"
#include "TestSupport.h"
#include <QTimer>
#include <gtest/gtest.h>

// The macro timer and the macro options belong to the engine: they work with
// no window built. The option's check mark alone switches nothing: the timer
// follows it where the menu item's click and "!USET" ask it to.
TEST(MacroTimerTest, FollowsTheOptionWhenAskedAndTicksWithoutAWindow) {
    resetSession();
    session().rawdatain.setText("waiting\r");
    QTimer& timer = macroTimer();
    EXPECT_EQ(timer.interval(), 10000);
    EXPECT_FALSE(timer.isActive());
    timer.setInterval(50);
    settings().mnuMacTimed.set(true);
    EXPECT_FALSE(timer.isActive());
    followTimedOption();
    EXPECT_TRUE(timer.isActive());
    ASSERT_TRUE(testsupport::waitFor([] { return session().rawdatain.text().startsWith("!MACR .TIMER"); }));
    settings().mnuMacTimed.set(false);
    EXPECT_TRUE(timer.isActive());
    followTimedOption();
    EXPECT_FALSE(timer.isActive());
    UpdateMacro(); // no panel to show it: quiet
    EXPECT_FALSE(isMainFormLoaded());
    resetSession();
    settings().restoreDefaults();
}

// A timer at 0 ms would fire on every pass of the event loop: it stays
// stopped, with the option checked as well, until a longer interval lets the
// timer that is switched on tick again.
TEST(MacroTimerTest, AtZeroItStaysStopped) {
    resetSession();
    settings().mnuMacTimed.set(true);
    followTimedOption();
    ASSERT_TRUE(macroTimer().isActive());
    setMacroTimerInterval(0);
    EXPECT_FALSE(macroTimer().isActive());
    followTimedOption();
    EXPECT_FALSE(macroTimer().isActive());
    setMacroTimerInterval(2000);
    EXPECT_TRUE(macroTimer().isActive());
    switchMacroTimer(false);
    setMacroTimerInterval(0);
    setMacroTimerInterval(2500); // switched off, it stays off
    EXPECT_FALSE(macroTimer().isActive());
    followTimedOption();
    EXPECT_TRUE(macroTimer().isActive());
    setMacroTimerInterval(3000);
    EXPECT_TRUE(macroTimer().isActive());
    EXPECT_EQ(macroTimer().interval(), 3000);
    resetSession();
    settings().restoreDefaults();
}

// A session started afresh has a fresh timer: stopped, at 10 s.
TEST(MacroTimerTest, ResetSessionGivesAFreshTimer) {
    resetSession();
    settings().mnuMacTimed.set(true);
    macroTimer().setInterval(150);
    followTimedOption();
    EXPECT_TRUE(macroTimer().isActive());
    resetSession();
    settings().restoreDefaults();
    EXPECT_FALSE(macroTimer().isActive());
    EXPECT_EQ(macroTimer().interval(), 10000);
}
