#include "MacroFixture.h"
#include "PtyPair.h"
#include "TestSupport.h"
#include "commands/StatusBar.h"
#include "macro/MacroValues.h"
#include "core/ObjectTable.h"
#include "core/PlotState.h"
#include "state/Session.h"
#include "state/Settings.h"
#include "windows/frmOptions.h"
#include <QAction>
#include <QLabel>
#include <QTimer>

namespace {

class MacroInstructions : public MacroFixture {};

// ---------------------------------------------------------------- "!MACR" calls

struct CallRow {
    const char* id;
    QString line;
    QString file;  // relative to the macro folder
    QString call;  // macCall handed over
};

void PrintTo(const CallRow& row, std::ostream* os) { *os << row.id; }

class CallRows : public MacroInstructions, public ::testing::WithParamInterface<CallRow> {};

// The files do not exist: only the hand-over to the runner is looked at.
TEST_P(CallRows, FileAndCallHandedOver) {
    session().StartUpMac = "def";
    run(GetParam().line);
    EXPECT_EQ(session().CommonDialog2.FileName.read(), macroFolder() + GetParam().file);
    EXPECT_EQ(session().macCall, GetParam().call);
}

std::vector<CallRow> callRows() {
    return {
        {"RoutineOfAFile", "!MACR test.RESET", "test.zmc", ".RESET,"},
        {"RoutineOfTheDefaultMacro", "!MACR .TIMER", "def.zmc", ".TIMER,"},
        {"ArgumentsAfterTheRoutine", "!MACR run.START,5,abc", "run.zmc", ".START,5,abc"},
        {"ArgumentsOnly", "!MACR ,1,2", "def.zmc", "1,2"},
        {"ExtensionsInAnyCase", "!MACR setup.TXT", "setup.zmc", ""},
        {"ZmcRemoved", "!MACR setup.ZMC.Go", "setup.zmc", ".Go,"},
        {"DoubleDotIsNoRoutine", "!MACR a..b", "a..b.zmc", ""},
        {"DotInAFolderIsNoRoutine", "!MACR sub.d/m.Go", "sub.d/m.zmc", ".Go,"},
    };
}

INSTANTIATE_TEST_SUITE_P(Calls, CallRows, ::testing::ValuesIn(callRows()),
                         [](const auto& info) { return std::string(info.param.id); });

// A routine that connects the serial link goes on with its next lines:
// opening the port drops only what the controller sent before, and the
// routine's lines after it see the state the link ends in, whether it was
// down before or up (closed and opened again).
TEST_F(MacroInstructions, RoutineGoesOnAfterItConnectsTheSerialLink) {
    testsupport::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    OptionsForm().cboCom->setEditText(pty.endA());
    static QStringList seen;
    findInstruction("ZZMK");
    registerInstruction("ZZMK", [](const Instruction& ins) { seen << ins.P.trimmed(); });
    write(macroFolder() + "conn.zmc", "!ZZMK before\n!CONN ON\n!ZZMK after (chkConn)\n!ZZMK last\nENDMAC\n");
    feed("!POBJ OCHECK.chkConn=1,1\r");
    for (const char* before : {"down", "up"}) {
        seen.clear();
        LogForm().lstLog->clear();
        feed("!MACR conn\r5,5\r");
        EXPECT_EQ(seen, QStringList({"before", "after 1", "last"})) << before;
        EXPECT_TRUE(main().mnuConnect->isChecked()) << before;
        EXPECT_EQ(LogForm().entries().filter("Opening the serial port").join('|').toStdString(),
                  "Opening the serial port: 4 characters waiting in the queue discarded")
            << before;
    }
    main().mnuConnect_Click();
}

TEST_F(MacroInstructions, DefaultMacroAndItsFolder) {
    run("!DEFS  sub/m.zmc ");
    EXPECT_EQ(session().StartUpMac.read(), "sub/m.zmc");
    EXPECT_EQ(session().CommonDialog2.FileName.read(), macroFolder() + "sub/");
    run("!DEFM /data/x/m");
    EXPECT_EQ(session().CommonDialog2.FileName.read(), "/data/x/");
}

TEST_F(MacroInstructions, StartupParametersKeepTheirBlank) {
    run("!DEFP 5,6");
    EXPECT_EQ(session().startUpParams.text, " 5,6");
    EXPECT_EQ(OptionsForm().txtSUParams->text(), " 5,6");
}

// ---------------------------------------------------------------- options

struct OptionRow {
    const char* id;
    QString param;
    bool on;
};

void PrintTo(const OptionRow& row, std::ostream* os) { *os << row.id; }

class SwitchRows : public MacroInstructions, public ::testing::WithParamInterface<OptionRow> {};

TEST_P(SwitchRows, SwitchRule) {
    main().mnuUseMsgs->setChecked(!GetParam().on);
    run("!USEM" + GetParam().param);
    EXPECT_EQ(main().mnuUseMsgs->isChecked(), GetParam().on);
}

INSTANTIATE_TEST_SUITE_P(Params, SwitchRows,
                         ::testing::Values(OptionRow{"None", " NONE", true}, OptionRow{"OneDotZero", " 1.0", true},
                                           OptionRow{"Two", " 2", false}, OptionRow{"Off", " OFF", false},
                                           OptionRow{"Empty", "", false}),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(MacroInstructions, OptionsShowInTheMacroPanel) {
    main().mnuUseStartup->setChecked(false);
    run("!USED ON");
    run("!USEC ON");
    run("!USEP ON");
    EXPECT_EQ(main().sbStatusBar->panel("Macro")->text(), "DCP");
    run("!USEC OFF");
    EXPECT_EQ(main().sbStatusBar->panel("Macro")->text(), "DP");
    EXPECT_TRUE(main().mnuUsePlotMax->isChecked());
}

TEST_F(MacroInstructions, TimedRoutineSwitchesTheTimer) {
    run("!USET ON");
    EXPECT_TRUE(macroTimer().isActive());
    EXPECT_TRUE(main().mnuMacTimed->isChecked());
    run("!USET OFF");
    EXPECT_FALSE(macroTimer().isActive());
}

TEST_F(MacroInstructions, TimerTickQueuesTheTimerRoutine) {
    session().rawdatain.setText("waiting\r");
    run("!INTT 0.15");
    run("!USET ON");
    EXPECT_EQ(macroTimer().interval(), 150);
    ASSERT_TRUE(testsupport::waitFor([&] { return queue().startsWith("!MACR .TIMER"); }));
    run("!USET OFF");
}

struct IntervalRow {
    const char* id;
    QString param;
    int interval;
    QString caption;
};

void PrintTo(const IntervalRow& row, std::ostream* os) { *os << row.id; }

class IntervalRows : public MacroInstructions, public ::testing::WithParamInterface<IntervalRow> {};

TEST_P(IntervalRows, AcceptedAboveATenthUpToSixty) {
    run("!INTT" + GetParam().param);
    EXPECT_EQ(macroTimer().interval(), GetParam().interval);
    EXPECT_EQ(main().mnuMacTimerInt->text(), GetParam().caption);
}

INSTANTIATE_TEST_SUITE_P(
    Values, IntervalRows,
    ::testing::Values(IntervalRow{"TenthIgnored", " 0.1", 10000, "Set Timer Interval (10 sec)"},
                      IntervalRow{"AboveSixtyIgnored", " 60.5", 10000, "Set Timer Interval (10 sec)"},
                      IntervalRow{"FortyFive", " 45", 45000, "Set Timer Interval ( 45 sec )"},
                      IntervalRow{"Fraction", " 0.15", 150, "Set Timer Interval ( 0.15 sec )"},
                      IntervalRow{"Thirty", " 30", 30000, "Set Timer Interval ( 30 sec )"}),
    [](const auto& info) { return std::string(info.param.id); });

// ---------------------------------------------------------------- buttons

TEST_F(MacroInstructions, ButtonTakesCaptionAndActionAsWritten) {
    run("!BUTC 2,Go,!PLOT ON,!CONN ON");
    EXPECT_EQ(OptionsForm().cmdMacButton[2]->text(), "Go");
    EXPECT_EQ(main().mnuMacButtonRun[2]->text(), "Go");
    EXPECT_EQ(G().MacButtonCaption[2].text, "Go");
    EXPECT_EQ(G().MacButtonCode[2].text, "!PLOT ON,!CONN ON");
}

struct QuotedCaptionRow {
    const char* id;
    QString line, caption, code;
};

void PrintTo(const QuotedCaptionRow& row, std::ostream* os) { *os << row.id; }

class QuotedCaptionRows : public MacroInstructions, public ::testing::WithParamInterface<QuotedCaptionRow> {};

// A caption in double quotes keeps its commas; other lines split as before.
TEST_P(QuotedCaptionRows, CaptionRunsToTheQuoteBeforeAComma) {
    run(GetParam().line);
    EXPECT_EQ(main().mnuMacButtonRun[4]->text(), GetParam().caption);
    EXPECT_EQ(G().MacButtonCode[4].text, GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, QuotedCaptionRows,
    ::testing::Values(
        QuotedCaptionRow{"Commas", "!BUTC  4,\"Test Data, 3 analog, 3 digital\",!TEST ON", "Test Data, 3 analog, 3 digital",
                         "!TEST ON"},
        // Unquoted, the caption ends at its first comma and the rest is the action.
        QuotedCaptionRow{"UnquotedCommas", "!BUTC  4,Test Data, 3 analog, 3 digital,!TEST 3,3", "Test Data",
                         " 3 analog, 3 digital,!TEST 3,3"},
        QuotedCaptionRow{"QuotesInside", "!BUTC 4,\"\"Hi\" there\",x,y", "\"Hi\" there", "x,y"},
        QuotedCaptionRow{"NoClosingQuote", "!BUTC 4,\"Go,x", "\"Go", "x"},
        QuotedCaptionRow{"QuoteLater", "!BUTC 4,Go \"now\",x", "Go \"now\"", "x"},
        // Inside the quotes a quote goes in twice, so one before a comma or
        // at the end stays in the caption; a line without doubled quotes
        // keeps its caption up to the last quote before a comma.
        QuotedCaptionRow{"DoubledQuoteBeforeAComma", "!BUTC 4,\"Say \"\"Hi\"\", Bob\",!MSG \"a\",b",
                         "Say \"Hi\", Bob", "!MSG \"a\",b"},
        QuotedCaptionRow{"DoubledQuoteAtTheEnd", "!BUTC 4,\"a, \"\"b\"\"\",x", "a, \"b\"", "x"},
        QuotedCaptionRow{"UndoubledQuoteAtTheEnd", "!BUTC 4,\"x, \"y\"\",z", "x, \"y\"", "z"}),
    [](const auto& info) { return std::string(info.param.id); });

TEST_F(MacroInstructions, ButtonNumberMayBeAValue) {
    session().pntrVal = 3;
    run("!BUTC (PNTR),Go,x(CR)y");
    EXPECT_EQ(G().MacButtonCode[3].text, "x(CR)y");
}

TEST_F(MacroInstructions, ButtonOutsideTheRangeChangesNothing) {
    const auto captions = G().MacButtonCaption;
    const auto codes = G().MacButtonCode;
    run("!BUTC 13,Go,x");
    run("!BUTC 1,Go");
    EXPECT_EQ(G().MacButtonCaption, captions);
    EXPECT_EQ(G().MacButtonCode, codes);
    EXPECT_TRUE(loggedContaining("Subscript out of range"));
}

TEST_F(MacroInstructions, ButtonFileGoesInFront) {
    write(macroFolder() + "MYBUTTONS.btn", "!BUTC 1,A,x\n!BUTC 2,B,y");
    session().rawdatain.setText("waiting\r");
    run("!BUTL mybuttons.BTN");
    EXPECT_EQ(testsupport::visible(queue()), testsupport::visible("!BUTC 1,A,x\r!BUTC 2,B,y\rwaiting\r"));
}

// The file's last line ending in "(;)" would carry on into the line that was
// waiting: it ends with the file.
TEST_F(MacroInstructions, ButtonFileEndingInACarryOnEndsItsLastLine) {
    for (const char* text : {"!BUTC 1,A,x(;)\n", "!BUTC 1,A,x(;)"}) {
        write(macroFolder() + "MYBUTTONS.btn", text);
        session().rawdatain.setText("waiting\r");
        run("!BUTL mybuttons");
        EXPECT_EQ(testsupport::visible(queue()), testsupport::visible("!BUTC 1,A,x\rwaiting\r")) << text;
    }
}

TEST_F(MacroInstructions, ButtonFileWithLineFeedsAloneKeepsItsLines) {
    write(macroFolder() + "MYBUTTONS.btn", "!BUTC 1,A,x\n!BUTC 2,B,y\n", false);
    session().rawdatain.setText("waiting\r");
    run("!BUTL mybuttons");
    EXPECT_EQ(testsupport::visible(queue()), testsupport::visible("!BUTC 1,A,x\r!BUTC 2,B,y\rwaiting\r"));
}

TEST_F(MacroInstructions, ButtonFileLinesAreFramedEachInFramedLineMode) {
    write(macroFolder() + "MYBUTTONS.btn", "!BUTC 1,A,x\n!BUTC 2,B,y");
    session().bracecheck = kTrue;
    session().rawdatain.setText("{waiting}\r");
    run("!BUTL mybuttons");
    EXPECT_EQ(testsupport::visible(queue()), testsupport::visible("{!BUTC 1,A,x}\r{!BUTC 2,B,y}\r{waiting}\r"));
}

// A button file line holding "(;)" is two lines, and one ending in it goes
// on in the next line: in framed-line mode each must still come framed.
TEST_F(MacroInstructions, ButtonFileSeparatedAndContinuedLinesStayFramed) {
    write(macroFolder() + "MYBUTTONS.btn", "!AMAX 70(;)!AMIN 30\n!POBJ oBack.C=!AMAX 1(;)\n!AMIN 2\n");
    settings().mnuErrT = true;
    session().bracecheck = kTrue;
    session().rawdatain.clear();
    feed("{!BUTL mybuttons}\r");
    EXPECT_FALSE(loggedContaining("Bad Data")) << logged().join('|').toStdString();
    EXPECT_EQ(Plot().AMax, 70);
    EXPECT_EQ(Plot().AMin, 30);
    EXPECT_EQ(G().oBackCode.text, "!AMAX 1(ER)!AMIN 2");
}

TEST_F(MacroInstructions, MissingButtonFileIsReported) {
    run("!BUTL none");
    EXPECT_TRUE(loggedContaining("Button file does not exist " + macroFolder() + "NONE.btn"));
}

// ---------------------------------------------------------------- wait, pointer, dump

// A clock that moves on a little every time it is read, as the real one
// does while the wait spins.
class MovingClock : public ScriptedClock {
public:
    using ScriptedClock::ScriptedClock;
    QDateTime now() const override {
        const QDateTime t = ScriptedClock::now();
        const_cast<MovingClock*>(this)->set(t.addMSecs(100));
        return t;
    }
};

class Wait : public MacroInstructions {
protected:
    void SetUp() override {
        MacroInstructions::SetUp();
        setAppClock(&moving_);
    }
    double secondsSpent(const QString& line) {
        const QDateTime before = moving_.ScriptedClock::now();
        run(line);
        return before.msecsTo(moving_.ScriptedClock::now()) / 1000.0;
    }
    MovingClock moving_{QDateTime(QDate(2024, 6, 30), QTime(12, 0, 0))};
};

TEST_F(Wait, HoldsForTheSeconds) {
    const double spent = secondsSpent("!WAIT 2");
    EXPECT_GE(spent, 2.0);
    EXPECT_LT(spent, 2.5);
}

TEST_F(Wait, NothingToWaitFor) {
    EXPECT_LT(secondsSpent("!WAIT -1"), 0.5);
    EXPECT_LT(secondsSpent("!WAIT x"), 0.5);
}

// The window keeps answering while the wait holds the lines: its events run
// during the wait, and a line that comes in meanwhile waits for its end.
TEST_F(Wait, WindowAnswersWhileTheLinesWait) {
    const QDateTime start = moving_.ScriptedClock::now();
    QDateTime ranAt;
    QString duringWait = "not run";
    G().DataVal[1] = Value("-");
    QObject during; // the event goes with the test
    QTimer::singleShot(0, &during, [&] {
        ranAt = moving_.ScriptedClock::now();
        session().rawdatain.append(QStringLiteral("!SETD 1,x\r"));
        ProcessData();
        duringWait = G().DataVal[1].read().toText();
    });
    run("!WAIT 2");
    ASSERT_TRUE(ranAt.isValid());
    EXPECT_LT(start.msecsTo(ranAt), 2000);
    EXPECT_EQ(duringWait, "-");
    EXPECT_GE(start.msecsTo(moving_.ScriptedClock::now()), 2000);
    feed(QString());
    EXPECT_EQ(G().DataVal[1].read().toText(), "x");
}

// Ending the program ends the wait.
TEST_F(Wait, EndingTheProgramEndsTheWait) {
    QObject during;
    QTimer::singleShot(0, &during, [] { session().programEnding = true; });
    EXPECT_LT(secondsSpent("!WAIT 30"), 1.0);
    session().programEnding = false;
}

TEST_F(Wait, FirstSecondAfterMidnightReturnsAtOnce) {
    moving_.set(QDateTime(QDate(2024, 6, 30), QTime(0, 0, 0, 500)));
    EXPECT_LT(secondsSpent("!WAIT 5"), 0.5);
}

// The clock set back (by hand, or at the end of summer time) must not hold
// everything for the hour it went back: like midnight, it ends the wait.
class ClockSetBack : public MovingClock {
public:
    using MovingClock::MovingClock;
    QDateTime now() const override {
        if (++reads_ == 2) const_cast<ClockSetBack*>(this)->set(ScriptedClock::now().addSecs(-600));
        return MovingClock::now();
    }

private:
    mutable int reads_ = 0;
};

TEST_F(Wait, ClockSetBackEndsTheWait) {
    ClockSetBack setBack{QDateTime(QDate(2024, 10, 27), QTime(2, 59, 59))};
    setAppClock(&setBack);
    run("!WAIT 5");
    const QDateTime after = setBack.ScriptedClock::now();
    setAppClock(&moving_);
    // Read twice before it went back, then at most once more.
    EXPECT_LE(after, QDateTime(QDate(2024, 10, 27), QTime(2, 50, 0)).addMSecs(300)) << after.toString().toStdString();
}

TEST_F(MacroInstructions, PointerIsTheTrimmedNumber) {
    run("!PNTR  7 ");
    QString token = "PNTR";
    EXPECT_EQ(macValues(token), "7");
}

TEST_F(MacroInstructions, DumpListsValuesAndVariables) {
    G().chan.AinVal[3] = Value("7");
    G().MathVarNames[0] = "speed";
    G().MathVarCount = 1;
    G().MathVars[5] = Value("x");
    setObjectActions({{"b1", ""}});
    run("!DUMP");
    const QStringList dump = logged();
    EXPECT_EQ(dump.first(), "----- Variable/Marker Dump ----");
    EXPECT_TRUE(dump.contains("AINVAL3 = 7"));
    EXPECT_TRUE(dump.contains("%m0 = NULL  ( speed )"));
    EXPECT_TRUE(dump.contains("%m5 = x"));
    EXPECT_FALSE(dump.contains("%m6 = "));
    EXPECT_EQ(dump.at(dump.size() - 2).left(7), "b1  =  ");
    EXPECT_EQ(dump.last(), "-------------------------------");
}

} // namespace
