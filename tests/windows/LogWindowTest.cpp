// The log and immediate window driven through its widgets, in the program
// started in-process with its timers held.
#include "TestSupport.h"
#include "interpreter/InterpreterFixture.h"
#include "platform/SettingsStore.h"
#include "shared/Units.h"
#include "state/Settings.h"
#include "state/WorkOrigin.h"
#include "windows/frmLog.h"
#include "macro_builder/frmMacro.h"
#include "windows/Forms.h"
#include <QLabel>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace {

using testsupport::waitFor;

// Fixture that drives the log window through its widgets and reads back the immediate line, the
// list entries and the stored settings.
class LogWindowTest : public InterpreterFixture {
protected:
    void SetUp() override {
        InterpreterFixture::SetUp();
        // Clearing the list first means entries from earlier tests or from start-up cannot satisfy
        // a check.
        LogForm().cmdClearMsgs_Click();
    }

    frmLog& log() { return LogForm(); }
    QString line() { return log().txtImmediate->toPlainText(); }

    void type(const QString& text) { QTest::keyClicks(log().txtImmediate, text); }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(log().txtImmediate, k, mods); }
    // Typing followed by Return submits the line exactly as a person would.
    void submit(const QString& text) {
        type(text);
        key(Qt::Key_Return);
    }

    // Substring search over the list entries; it is true on the first match and false on an empty
    // list.
    bool listedContaining(const QString& part) {
        for (const QString& e : log().entries())
            if (e.contains(part)) return true;
        return false;
    }

    static QString stored(const QString& key) { return getSetting(appSettingsName(), "Settings", key, "<none>"); }
    // The tolerance is one pixel's worth of twips, because positions and sizes are held as whole
    // pixels.
    static void expectTwips(int pixels, double twips) { EXPECT_NEAR(pixelsToTwips(pixels), twips, kTwipsPerPixel); }
};

TEST_F(LogWindowTest, OpensWithEveryControlInItsInitialState) {
    frmLog& w = log();
    EXPECT_FALSE(w.isVisible());
    w.show();
    EXPECT_EQ(w.windowTitle(), "Logs (Debug/Immediate)");
    EXPECT_FALSE(w.isModal());
    EXPECT_EQ(w.fraLogs->title(), "Log Control");
    EXPECT_EQ(w.cmdClearMsgs->text(), "Clear Log");
    EXPECT_EQ(w.cmdClearMsgs->toolTip(), "Clears messages in listbox");
    const std::pair<QCheckBox*, const char*> traces[] = {
        {w.chkAnalog, "Anlg"}, {w.chkDigital, "Dig"}, {w.ChkControl, "Cntl"}, {w.chkPOBJ, "POBJ"},
        {w.chkDraw, "Draw"},   {w.chkComments, "Cmnts"}, {w.chkRaw, "Raw"}};
    // Each trace box is checked for its caption, for being unticked, and for being shown within
    // the window.
    for (const auto& [box, caption] : traces) {
        EXPECT_EQ(box->text(), caption);
        EXPECT_FALSE(box->isChecked()) << caption;
        EXPECT_TRUE(box->isVisibleTo(&w)) << caption;
        // The caption is shown whole.
        EXPECT_GE(box->width(), box->sizeHint().width()) << caption;
    }
    EXPECT_EQ(w.chkScroll->text(), "Scroll");
    EXPECT_TRUE(w.chkScroll->font().bold());
    EXPECT_TRUE(w.chkScroll->isChecked());
    EXPECT_EQ(w.cmdVarDump->text(), "Dump Data/Obj");
    EXPECT_EQ(w.lblImmediate->text(), "Immediate (CLI):");
    EXPECT_TRUE(w.lblImmediate->alignment() & Qt::AlignRight);
    EXPECT_EQ(w.optPlot->text(), "Plot Mode");
    EXPECT_TRUE(w.optPlot->isChecked());
    EXPECT_EQ(w.optmicro->text(), "Terminal Mode");
    EXPECT_FALSE(w.optmicro->isChecked());
    EXPECT_TRUE(line().isEmpty());
    // A white line background marks Plot Mode; Terminal Mode turns it yellow.
    EXPECT_EQ(w.txtImmediate->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_TRUE(w.Timer1.isActive());
    EXPECT_EQ(w.Timer1.interval(), 100);
    // The default placement is given in twips: left 840, top 1545, width 7965, height 3075.
    expectTwips(w.x(), 840);
    expectTwips(w.y(), 1545);
    expectTwips(w.width(), 7965);
    expectTwips(w.height(), 3075);
}

TEST_F(LogWindowTest, ClosingHidesAndKeepsEntriesHistoryAndMode) {
    frmLog& w = log();
    w.addEntry("kept");
    w.show();
    // The line is submitted while still in Plot Mode, so it enters the history before the switch
    // to Terminal Mode.
    submit("!TSMP OFF");
    w.optmicro->click();
    w.close();
    EXPECT_FALSE(w.isVisible());
    w.show();
    EXPECT_EQ(w.entries().last(), "kept");
    EXPECT_TRUE(w.optmicro->isChecked());
    // The history survives the hide, and Up recalls the line submitted before the close.
    key(Qt::Key_Up);
    EXPECT_EQ(line(), "!TSMP OFF");
}

// Back in Plot Mode, what came in during Terminal Mode and still waits is
// dropped, and the log list says how much.
TEST_F(LogWindowTest, LeavingTerminalModeReportsWhatItDrops) {
    frmLog& w = log();
    w.show();
    w.optmicro->click();
    // The two lines "1,2\r" and "3,4\r" are four characters each, which gives the 8 discarded
    // characters reported below.
    session().rawdatain.setText("1,2\r3,4\r");
    w.optPlot->click();
    EXPECT_TRUE(session().rawdatain.isEmpty());
    EXPECT_TRUE(listedContaining("Plot Mode: queue emptied, 8 characters discarded"));
}

// One trace class per case: the object name of its box, the line fed without its CR, and the text
// that the list must show.
struct TraceCase {
    const char* box;
    const char* line;
    const char* listed;
};

// Makes gtest name each parameter by its box in failure output.
void PrintTo(const TraceCase& c, std::ostream* os) { *os << c.box; }

class TraceBoxTest : public LogWindowTest, public ::testing::WithParamInterface<TraceCase> {};

TEST_P(TraceBoxTest, ListsItsClassOnlyWhileTicked) {
    // The box is looked up by object name, so a renamed box fails here rather than later.
    auto* box = log().findChild<QCheckBox*>(GetParam().box);
    ASSERT_NE(box, nullptr);
    // Plotting is switched on so that each fed line is processed as data or an instruction and
    // reaches the trace.
    feed("!PLOT ON\r");
    const QString line = QString::fromUtf8(GetParam().line) + '\r';
    box->click();
    feed(line);
    EXPECT_TRUE(listedContaining(GetParam().listed)) << log().entries().join('|').toStdString();
    box->click();
    // The list is cleared so that the entry from the ticked pass cannot satisfy the negative
    // check.
    log().cmdClearMsgs->click();
    feed(line);
    EXPECT_FALSE(listedContaining(GetParam().listed)) << log().entries().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Classes, TraceBoxTest,
                         ::testing::Values(TraceCase{"chkAnalog", "12.5,7.25", "12.5,7.25"},
                                           TraceCase{"chkDigital", "%0110", "%0110"},
                                           TraceCase{"ChkControl", "!TSMP OFF", "!TSMP OFF"},
                                           TraceCase{"chkDraw", "~LINE 0,0,10,10", "~LINE 0,0,10,10"},
                                           TraceCase{"chkComments", "'a note", "'a note"},
                                           TraceCase{"chkPOBJ", "!POBJ OBUTTON.b1=10,90", "!POBJ OBUTTON.b1=10,90"},
                                           TraceCase{"chkRaw", "plain words", "plain words"}));

TEST_F(LogWindowTest, BoxesAndModeFollowTheirSettingsBothWays) {
    frmLog& w = log();
    Settings& s = settings();
    // Scroll starts ticked, so this click unticks it and writes false to the setting.
    w.chkScroll->click();
    EXPECT_FALSE(s.chkScroll());
    // Assigning the setting updates the box, which shows that the binding runs both ways.
    s.chkScroll = true;
    EXPECT_TRUE(w.chkScroll->isChecked());
    s.optmicro = true;
    EXPECT_TRUE(w.optmicro->isChecked());
    EXPECT_FALSE(w.optPlot->isChecked());
    // Choosing Plot Mode clears optmicro; choosing Terminal Mode sets it again.
    w.optPlot->click();
    EXPECT_FALSE(s.optmicro());
    EXPECT_FALSE(w.optmicro->isChecked());
    w.optmicro->click();
    EXPECT_TRUE(s.optmicro());
    EXPECT_FALSE(w.optPlot->isChecked());
}

TEST_F(LogWindowTest, DumpListsValuesAndObjectsThenClearLogEmptiesTheList) {
    // This feeds an analog value of 1.5, a digital value of 0101, and a text object named Speed
    // whose value is then set to 12.
    feed("!PLOT ON\r1.5\r%0101\r!POBJ OTEXT.Speed=2,98,20,4\r!POBJ Speed=12\r");
    G().MathVars[3] = Value("7");
    // The list is cleared so that only the dump's lines are compared.
    log().cmdClearMsgs->click();
    log().cmdVarDump->click();
    EXPECT_EQ(log().entries(), (QStringList{"----- Variable/Marker Dump ----", "AINVAL0 = 1.5", "Digital (DIN) = 0101",
                                            "%m3 = 7", "------------ Objects -----------", "Speed  =  12",
                                            "-------------------------------"}));
    // Giving variable 0 a name and setting the count to 1 makes the dump list it as NULL, with its
    // name in parentheses.
    G().MathVarNames[0] = "speed";
    G().MathVarCount = 1;
    log().cmdVarDump->click();
    EXPECT_TRUE(log().entries().contains("%m0 = NULL  ( speed )"));
    log().cmdClearMsgs->click();
    EXPECT_EQ(log().lstLog->count(), 0);
}

TEST_F(LogWindowTest, HistoryKeepsTheElevenNewestLines) {
    key(Qt::Key_Up); // a fresh window has nothing to show
    EXPECT_EQ(line(), "");
    for (int i = 1; i <= 11; ++i) submit(QString("'l%1").arg(i));
    // Up walks back from the newest line, 'l11, to the oldest, 'l1.
    for (int i = 11; i >= 1; --i) {
        key(Qt::Key_Up);
        EXPECT_EQ(line(), QString("'l%1").arg(i));
    }
    // One more Up past the oldest wraps around to the newest.
    key(Qt::Key_Up);
    EXPECT_EQ(line(), "'l11");

    log().txtImmediate->clear();
    // With this empty entry the history holds eleven lines, 'l2 to 'l11 and then "", so 'l1 is
    // pushed out.
    key(Qt::Key_Return); // an empty line still goes into the history
    key(Qt::Key_Down);   // right after a submission: entry 10
    EXPECT_EQ(line(), "'l2");
    log().txtImmediate->clear();
    submit("'l12");
    // Two Ups after 'l12 reach the empty entry submitted before it.
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    EXPECT_EQ(line(), "");
    key(Qt::Key_Down);
    EXPECT_EQ(line(), "");
    // Down past the newest wraps to the oldest entry left.
    key(Qt::Key_Down);
    EXPECT_EQ(line(), "'l12");
    key(Qt::Key_Down);
    EXPECT_EQ(line(), "'l3"); // the oldest: 'l1 and 'l2 were pushed out
}

TEST_F(LogWindowTest, PlotModeRunsATypedLineAtOnceWhenNothingWaits) {
    submit("!TITL Typed here");
    // With nothing waiting, the typed title is applied at once and nothing is left queued.
    EXPECT_EQ(main().windowTitle().trimmed(), "Typed here");
    EXPECT_EQ(line(), "");
    EXPECT_EQ(queue(), "");
}

TEST_F(LogWindowTest, PlotModeTypedLineGoesBeforeTheWaitingText) {
    session().rawdatain.append(QString("!TITL Waiting\r"));
    submit("!TITL Typed");
    // The typed line is placed ahead of the text that was already waiting, and both stay queued.
    EXPECT_EQ(queue(), "!TITL Typed\r!TITL Waiting\r");
    EXPECT_EQ(line(), "");
    settings().optmicro = true;
    settings().optmicro = false; // back to Plot Mode: the queue is emptied
    EXPECT_EQ(queue(), "");
}

// With the error trap on and brace checking set, a typed line is queued wrapped in braces instead
// of running at once.
TEST_F(LogWindowTest, FramedLineModeQueuesTheLineInBracesForThePump) {
    settings().mnuErrT = true;
    session().bracecheck = kTrue;
    const QString before = main().windowTitle();
    submit("!TITL Framed");
    EXPECT_EQ(queue(), "{!TITL Framed}\r");
    // The title is unchanged until the pump runs the framed line.
    EXPECT_EQ(main().windowTitle(), before);
    drain();
    EXPECT_EQ(main().windowTitle().trimmed(), "Framed");
}

// A new plot unchecks "ASCII Error Trap", after which nothing takes the
// braces off a framed line: a line typed then runs unframed.
TEST_F(LogWindowTest, ALineTypedAfterTheErrorTrapWentOffRuns) {
    settings().mnuErrT = true;
    // A framed line runs while the trap is on.
    feed("{!TITL Framed}\r");
    ASSERT_EQ(main().windowTitle().trimmed(), "Framed");
    feed("{!NEWP}\r");
    ASSERT_FALSE(settings().mnuErrT());
    submit("!TITL Typed after");
    drain();
    EXPECT_EQ(main().windowTitle().trimmed(), "Typed after");
}

TEST_F(LogWindowTest, ShiftEnterMarksTheBreakAndTheLineRunsAsTwoInstructions) {
    // Ticking Cntl makes both instructions appear in the list once they run.
    log().ChkControl->click();
    type("!TITL One!TITL Two");
    QTextCursor c = log().txtImmediate->textCursor();
    // Position 9 lies just after "!TITL One", which is nine characters long.
    c.setPosition(9);
    log().txtImmediate->setTextCursor(c);
    key(Qt::Key_Return, Qt::ShiftModifier);
    // Shift+Return inserts the "(CR)" marker rather than submitting, and the cursor ends up at the
    // end of the line.
    EXPECT_EQ(line(), "!TITL One(CR)!TITL Two");
    EXPECT_EQ(log().txtImmediate->textCursor().position(), line().size());
    key(Qt::Key_Return);
    drain(); // the second instruction waits for the pump
    const QStringList listed = log().entries();
    EXPECT_TRUE(listed.contains("!TITL One")) << listed.join('|').toStdString();
    EXPECT_TRUE(listed.contains("!TITL Two")) << listed.join('|').toStdString();
    // The second instruction runs last, so its title is the one that stays.
    EXPECT_EQ(main().windowTitle().trimmed(), "Two");
}

TEST_F(LogWindowTest, TerminalModeUnconnectedSendsNothingButKeepsTheLine) {
    frmLog& w = log();
    w.chkRaw->click();
    w.optmicro->click();
    // Entering Terminal Mode unticks Raw.
    EXPECT_FALSE(w.chkRaw->isChecked());
    EXPECT_EQ(w.txtImmediate->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_EQ(w.lstLog->palette().color(QPalette::Base), QColor(Qt::yellow));
    submit("hello");
    // With no connection the line is cleared and nothing is queued, but the line is still kept in
    // the history.
    EXPECT_EQ(line(), "");
    EXPECT_EQ(queue(), "");
    key(Qt::Key_Up);
    EXPECT_EQ(line(), "hello");
    session().rawdatain.append(QString("received meanwhile\r"));
    // Returning to Plot Mode empties the queue, including text received meanwhile, and restores
    // white backgrounds.
    w.optPlot->click();
    EXPECT_EQ(queue(), "");
    EXPECT_EQ(w.txtImmediate->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(w.lstLog->palette().color(QPalette::Base), QColor(Qt::white));
}

// A line typed while a plot file's work holds the event loop (a paused
// replay, say) is the person's own: it runs without asking about the file,
// even when its work was refused.
TEST_F(LogWindowTest, ALineTypedWhileAPlotFilesWorkRunsIsThePersonsOwn) {
    auto file = std::make_shared<WorkOrigin>("/somewhere/refused.plt");
    // The file's work is marked as refused. The typed line must run anyway.
    file->answer = WorkOrigin::Answer::Refused;
    // Text already waiting makes the typed line queue in front of it instead of running at once.
    session().rawdatain.append(QString("'waiting\r"));
    {
        // The scope marks the plot file's work as running only while the line is submitted.
        const WorkOriginScope running(file);
        submit("!SREG Tank,42");
    }
    drain();
    // The typed line ran after the scope ended: it stored Tank=42 in the "User" section.
    EXPECT_EQ(getSetting(appSettingsName(), "User", "Tank", "absent"), "42");
    EXPECT_FALSE(listedContaining("refused.plt")) << log().entries().join('|').toStdString();
}

TEST_F(LogWindowTest, TypedBreaksStandAsMarkersAndEscapeEmptiesTheLine) {
    // A newline put into the line is shown as the "(CR)" marker.
    log().txtImmediate->insertPlainText("a\nb");
    EXPECT_EQ(line(), "a(CR)b");
    key(Qt::Key_Escape);
    EXPECT_EQ(line(), "");
}

TEST_F(LogWindowTest, DoubleClickCopiesTheEntryWithoutItsLineEnd) {
    frmLog& w = log();
    w.addEntry("first");
    // The trailing CR in this entry is dropped when it is copied.
    w.addEntry("!TITL Copied\r");
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QListWidget* list = w.lstLog;
    const QPoint second = list->visualItemRect(list->item(1)).center();
    // A double-click: the first click selects, the second one copies.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, second);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, second);
    EXPECT_EQ(line(), "!TITL Copied");
    // The copied text is left selected, so typing replaces it.
    EXPECT_EQ(w.txtImmediate->textCursor().selectedText(), "!TITL Copied");
    EXPECT_NE(main().windowTitle().trimmed(), "Copied"); // it runs only on Enter

    // With nothing selected, the double-click handler empties the line.
    list->clearSelection();
    w.lstLog_DblClick();
    EXPECT_EQ(line(), "");
}

// "Scroll" selects the last entry at every tick, also between the two
// clicks of a double-click: the entry double-clicked is the one copied.
TEST_F(LogWindowTest, DoubleClickCopiesTheEntryUnderThePointerWhileScrollRuns) {
    frmLog& w = log();
    for (const char* entry : {"first", "!TITL Picked", "last"}) w.addEntry(entry);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(w.chkScroll->isChecked());
    QListWidget* list = w.lstLog;
    const QPoint second = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, second);
    // The tick moves the current row to the last entry, away from the row the pointer is on.
    w.Timer1_Timer(); // a tick between the clicks
    ASSERT_EQ(list->currentRow(), 2);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, second);
    // The copy follows the entry under the pointer, not the current row.
    EXPECT_EQ(line(), "!TITL Picked");
}

TEST_F(LogWindowTest, ScrollKeepsTheLastEntrySelectedAndFeedsTheHook) {
    frmLog& w = log();
    QStringList shown;
    // The hook receives the last entry's text at every tick while Scroll is ticked.
    w.showLastEntry = [&](const QString& text) { shown << text; };
    ASSERT_TRUE(waitFor([&] { return !shown.isEmpty(); })); // the timer runs from the load on
    // With the list empty, the hook is given an empty string.
    EXPECT_EQ(shown.last(), "");
    w.addEntry("one");
    w.addEntry("two");
    w.addEntry("three");
    w.Timer1_Timer();
    EXPECT_EQ(w.lstLog->currentRow(), 2);
    EXPECT_EQ(shown.last(), "three");

    // With Scroll unticked, a tick leaves the selection where it is and does not call the hook.
    w.chkScroll->click();
    w.lstLog->setCurrentRow(0);
    w.addEntry("four");
    shown.clear();
    w.Timer1_Timer();
    EXPECT_EQ(w.lstLog->currentRow(), 0);
    EXPECT_TRUE(shown.isEmpty());
}

// The builder's "Last Log Entry" shows the entry as the log lists it: text
// from the controller that looks like markup is not interpreted.
TEST_F(LogWindowTest, BuildersLastEntryShowsMarkupAsWritten) {
    QLabel* label = MacroForm().lblLastErr;
    const QString entry = "<b>x</b><img src=missing.png>";
    log().addEntry(entry);
    log().Timer1_Timer();
    ASSERT_EQ(label->text(), entry);
    // The label is at least as wide as the literal text, so the markup is shown as plain
    // characters and not rendered.
    EXPECT_GE(label->sizeHint().width(), label->fontMetrics().horizontalAdvance(entry));
}

TEST_F(LogWindowTest, OnePassTracingMoreThanTheLimitKeepsTheNewest1000) {
    log().chkAnalog->click();
    feed("!PLOT ON\r");
    QString lines;
    // 1500 numbered lines followed by "end", all queued before a single processing pass.
    for (int i = 1; i <= 1500; ++i) lines += QString::number(i) + '\r';
    session().rawdatain.append(lines + "end\r");
    ProcessData(); // one pass takes every line
    EXPECT_EQ(log().entries().size(), 1000);
    EXPECT_EQ(log().lstLog->count(), 1000);
    // The list is capped at 1000 entries, so 1500 - 1000 = 500 of the oldest are dropped, leaving
    // 501 to 1500.
    EXPECT_EQ(log().entries().last(), "1500");
    EXPECT_EQ(log().entries().first(), "501");
}

TEST_F(LogWindowTest, ResizeFitsTheListAndPlacesTheFrameBelowIt) {
    frmLog& w = log();
    w.show();
    // At 9000 by 5010 twips, the list becomes 8600 twips wide and 3010 twips high.
    w.resize(twipsToPixels(9000), twipsToPixels(5010));
    expectTwips(w.lstLog->width(), 9000 - 400);
    expectTwips(w.lstLog->height(), 5010 - 2000);
    const QSize frame = w.fraLogs->size();
    expectTwips(w.fraLogs->y(), 120 + 3000 + 50);
    w.resize(twipsToPixels(9000), twipsToPixels(1500)); // too low for the list: it stays
    expectTwips(w.lstLog->height(), 3000);
    expectTwips(w.fraLogs->y(), 120 + 3000 + 50);
    // The frame is moved but never resized.
    EXPECT_EQ(w.fraLogs->size(), frame);
}

TEST_F(LogWindowTest, ActivationPutsTheFocusInTheLine) {
    frmLog& w = log();
    w.show();
    w.chkScroll->setFocus();
    QEvent activate(QEvent::WindowActivate);
    // A synthetic activation event is enough to move the focus into the immediate line.
    QCoreApplication::sendEvent(&w, &activate);
    EXPECT_EQ(w.focusWidget(), w.txtImmediate);
}

TEST_F(LogWindowTest, ProgramEndSavesThePlacementUnlessMinimised) {
    frmLog& w = log();
    w.move(twipsToPixels(1500), twipsToPixels(2400));
    w.resize(twipsToPixels(8000), twipsToPixels(4000));
    // Scripts Yes for the question asked when the main window closes.
    prompts_.answerMsg(Prompts::Yes);
    main().close();
    // The placement is stored in twips, within one pixel of what was set.
    EXPECT_NEAR(textValue(stored("LogLeft")), 1500, kTwipsPerPixel);
    EXPECT_NEAR(textValue(stored("LogTop")), 2400, kTwipsPerPixel);
    EXPECT_NEAR(textValue(stored("LogWidth")), 8000, kTwipsPerPixel);
    EXPECT_NEAR(textValue(stored("LogHeight")), 4000, kTwipsPerPixel);
}

TEST_F(LogWindowTest, MinimisedAtProgramEndKeepsTheStoredPlacement) {
    saveSetting(appSettingsName(), "Settings", "LogLeft", "1200");
    // Forms are unloaded and the program started again, so the window loads with the stored left
    // of 1200.
    unloadAllForms();
    start();
    holdTimers();
    frmLog& w = log();
    w.show();
    w.setWindowState(Qt::WindowMinimized);
    // The move happens while the window is minimised, so its placement must not be saved.
    w.move(0, 0);
    prompts_.answerMsg(Prompts::Yes);
    main().close();
    EXPECT_EQ(stored("LogLeft"), "1200");
}

TEST_F(LogWindowTest, StoredLeftPastTheScreenIsPulledBack) {
    unloadAllForms();
    // A stored left far past the screen makes the window load at the screen's width in twips minus
    // 1000.
    saveSetting(appSettingsName(), "Settings", "LogLeft", "999999");
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    expectTwips(log().x(), pixelsToTwips(screen.width()) - 1000);
}

} // namespace
