#include "windows/Forms.h"
#include "state/MacroOptions.h"
#include "state/Session.h"
#include "state/Settings.h"
#include "TestSupport.h"
#include <QTimer>
#include <gtest/gtest.h>

// The macro timer and the macro options belong to the engine: they work with
// no window built.
TEST(MacroTimerTest, FollowsTheOptionAndTicksWithoutAWindow) {
    resetSession();
    session().rawdatain.setText("waiting\r");
    QTimer& timer = macroTimer();
    EXPECT_EQ(timer.interval(), 10000);
    EXPECT_FALSE(timer.isActive());
    timer.setInterval(50);
    settings().mnuMacTimed.set(true);
    EXPECT_TRUE(timer.isActive());
    ASSERT_TRUE(testsupport::waitFor([] { return session().rawdatain.text().startsWith("!MACR .TIMER"); }, 3000));
    settings().mnuMacTimed.set(false);
    EXPECT_FALSE(timer.isActive());
    UpdateMacro(); // no panel to show it: quiet
    EXPECT_FALSE(isMainFormLoaded());
    resetSession();
    settings().restoreDefaults();
}

// A session started afresh has a fresh timer: stopped, at 10 s.
TEST(MacroTimerTest, ResetSessionGivesAFreshTimer) {
    resetSession();
    settings().mnuMacTimed.set(true);
    macroTimer().setInterval(150);
    EXPECT_TRUE(macroTimer().isActive());
    resetSession();
    settings().restoreDefaults();
    EXPECT_FALSE(macroTimer().isActive());
    EXPECT_EQ(macroTimer().interval(), 10000);
}
