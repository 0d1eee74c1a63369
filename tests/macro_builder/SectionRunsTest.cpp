// The "Test Code" buttons put their section in front of the queue, framed
// line by line in framed-line mode; "Set" holds the timer interval to 0 to
// 60 seconds, stops the timer at 0 and starts only one held there.
#include "GenerationFixture.h"
#include "macro_builder/SectionRuns.h"
#include "state/MacroOptions.h"
#include <QTimer>
#include <functional>

namespace {

class SectionRunsTest : public GenerationFixture {};

struct QueuedRow {
    const char* id;
    std::function<QString(const QString&)> test; // gives the box's text afterwards
    QString box, queued, boxAfter;
};

QString kept(void (*test)(const QString&), const QString& box) {
    test(box);
    return box;
}

TEST_F(SectionRunsTest, EachSectionGoesInFrontOfWhatWaits) {
    const QueuedRow rows[] = {
        {"init", [](const QString& b) { return kept(testInit, b); }, "!DEFM (ME)\r\n!macr .OBJECTS\r\n!NEWP",
         "\r\n'!MACR .OBJECTS\r\n!NEWP\r", "!DEFM (ME)\r\n!macr .OBJECTS\r\n!NEWP"},
        {"initAnyCase", [](const QString& b) { return kept(testInit, b); }, "!defm (me)!TITL x", "!TITL x\r",
         "!defm (me)!TITL x"},
        {"constDrawSmallLetters", [](const QString& b) { return testConstDraw(b, true); }, "!clrc\r\n@LINE 1",
         "!CLRC\r\n!clrc\r\n@LINE 1\r", "!CLRC\r\n!clrc\r\n@LINE 1"},
        {"constDrawHasIt", [](const QString& b) { return testConstDraw(b, true); }, "@LINE 1\r\n!CLRC",
         "@LINE 1\r\n!CLRC\r", "@LINE 1\r\n!CLRC"},
        {"constDrawUnticked", [](const QString& b) { return testConstDraw(b, false); }, "@LINE 1", "@LINE 1\r",
         "@LINE 1"},
        {"variables", [](const QString& b) { return testVariables(b, true); }, "!MVAR a\r\n",
         "!CVAR\r\n!MVAR a\r\n\r", "!CVAR\r\n!MVAR a\r\n"},
        {"variablesUnticked", [](const QString& b) { return testVariables(b, false); }, "!MVAR a", "!MVAR a\r",
         "!MVAR a"},
        {"reset", [](const QString& b) { return kept(testSection, b); }, "!BEEP(;)\r\n!X", "!BEEP(;)\r\n!X\r",
         "!BEEP(;)\r\n!X"},
        {"empty", [](const QString& b) { return kept(testSection, b); }, "", "\r", ""},
        {"objects", [](const QString& b) { return kept(testObjects, b); }, "!POBJ Clear", "!POBJ Clear\r",
         "!POBJ Clear"},
    };
    for (const QueuedRow& row : rows) {
        session().rawdatain.setText("X\r");
        EXPECT_EQ(row.test(row.box), row.boxAfter) << row.id;
        EXPECT_EQ(testsupport::visible(session().rawdatain.text()).toStdString(),
                  testsupport::visible(row.queued + "X\r").toStdString())
            << row.id;
    }
    // A second test finds the line it put in front and adds nothing.
    EXPECT_EQ(testConstDraw(testConstDraw("!clrc", true), true), "!CLRC\r\n!clrc");
}

// With "ASCII Error Trap" in framed-line mode every line goes in braces, so
// the interpreter takes the section instead of rejecting it.
TEST_F(SectionRunsTest, FramedLineModeFramesEveryLine) {
    settings().mnuErrT.set(true);
    session().bracecheck = kTrue;
    session().rawdatain.clear();
    testInit("'Set as default macro\r\n!DEFM (ME)\r\n!TITL Framed\r\n!MACR .OBJECTS\r\n!MVAR framed");
    EXPECT_EQ(testsupport::visible(session().rawdatain.text()).toStdString(),
              testsupport::visible("{'Set as default macro}\r{!TITL Framed}\r{'!MACR .OBJECTS}\r{!MVAR framed}\r").toStdString());
    feed(QString());
    EXPECT_EQ(G().MathVarNames[0].read(), "framed");
    EXPECT_EQ(G().MathVarCount, 1);
}

TEST_F(SectionRunsTest, LongSectionsRaiseTheQueueSize) {
    const std::pair<const char*, std::function<void(const QString&)>> tests[] = {
        {"objects", testObjects},
        {"init", testInit},
        {"constDraw", [](const QString& b) { testConstDraw(b, false); }},
        {"variables", [](const QString& b) { testVariables(b, false); }},
        {"reset", testSection},
    };
    for (const auto& [id, test] : tests) {
        session().rawdatain.clear();
        settings().txtBuffer.set("4096");
        test(QString(5000, 'x'));
        EXPECT_EQ(settings().txtBuffer().toStdString(), "5101") << id;
        session().rawdatain.clear();
        test(QString(10, 'x'));
        EXPECT_EQ(settings().txtBuffer().toStdString(), "5101") << id;
    }
}

// The queue guards take a long section for a controller sending too fast
// unless the queue size holds it: every constant drawing of a long section
// is drawn.
TEST_F(SectionRunsTest, ALongConstantDrawingsTestDrawsEveryOne) {
    settings().chkDTR.set(1);
    settings().mnuPlotData.set(false);
    QString section;
    for (int i = 0; i < 400; ++i) section += QString("@LINE 0,0,%1,50,12\r\n").arg(i % 100);
    ASSERT_GT(section.size(), 2 * textValue(settings().txtBuffer()));
    session().rawdatain.clear();
    testConstDraw(section, true);
    feed(QString());
    EXPECT_EQ(G().drawings.DrawCount, 400);
}

struct SetRow {
    QString typed, shown;
    int interval;
    bool running;
};

TEST_F(SectionRunsTest, SetHoldsTheIntervalToSixtySeconds) {
    const SetRow rows[] = {
        {"75", "60", 60000, true},
        {"-3", "0", 0, false},
        {"2.5", "2.5", 2500, true},
        {"abc", "abc", 0, false},
    };
    for (const SetRow& row : rows) {
        settings().mnuMacTimed.set(true);
        setMacroTimerInterval(10000);
        followTimedOption();
        settings().txtTmrInterval.set(row.typed);
        setMacroTimerFromBox();
        EXPECT_EQ(settings().txtTmrInterval(), row.shown) << row.typed.toStdString();
        EXPECT_EQ(macroTimer().interval(), row.interval) << row.typed.toStdString();
        EXPECT_EQ(macroTimer().isActive(), row.running) << row.typed.toStdString();
    }
    // Set starts nothing.
    settings().mnuMacTimed.set(false);
    followTimedOption();
    settings().txtTmrInterval.set("5");
    setMacroTimerFromBox();
    EXPECT_EQ(macroTimer().interval(), 5000);
    EXPECT_FALSE(macroTimer().isActive());
}

// "Use .Timer Routine " checked and the timer held at 0 by "Set": a longer
// interval from "Set" or "!INTT" lets it tick again; after a new plot, not.
TEST_F(SectionRunsTest, ATimerHeldAtZeroTicksAgainAtALongerInterval) {
    auto set = [](const QString& seconds) {
        settings().txtTmrInterval.set(seconds);
        setMacroTimerFromBox();
    };
    feed("!USET ON\r\n");
    set("0");
    ASSERT_FALSE(macroTimer().isActive());
    set("5");
    EXPECT_TRUE(macroTimer().isActive());
    EXPECT_EQ(macroTimer().interval(), 5000);
    set("0");
    feed("!INTT 3\r\n");
    EXPECT_TRUE(macroTimer().isActive());
    EXPECT_EQ(macroTimer().interval(), 3000);
    set("0");
    feed("!NEWP\r\n");
    set("5");
    EXPECT_FALSE(macroTimer().isActive());
}

// "Enable Timer" and the other boxes showing "Use .Timer Routine " set the
// check mark alone.
TEST_F(SectionRunsTest, CheckingTheTimedRoutineLeavesTheTimerAsItWas) {
    settings().mnuMacTimed.set(true);
    EXPECT_FALSE(macroTimer().isActive());
    feed("!USET ON\r\n");
    EXPECT_TRUE(macroTimer().isActive());
    settings().mnuMacTimed.set(false);
    EXPECT_TRUE(macroTimer().isActive());
    feed("!USET OFF\r\n");
    EXPECT_FALSE(macroTimer().isActive());
}

} // namespace
