// The program started as its start procedure does, with real windows, linked
// over TCP to a gateway on 127.0.0.1: the objects the controller makes show
// in the editor, an object timer set there runs, and the editor clears them.
#include "EditorFixture.h"
#include "TestSupport.h"
#include "commands/MenuTree.h"
#include "core/Globals.h"
#include "core/ObjectTable.h"
#include "documents/DataLog.h"
#include "links/Gateway.h"
#include "object_editor/frmObjSet.h"
#include "objects/ObjectDrops.h"
#include "objects_runtime/ControlReadBack.h"
#include "objects_runtime/ObjectDrag.h"
#include <QApplication>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QTabWidget>
#include "state/Session.h"
#include "state/Settings.h"
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>

namespace {

using testsupport::waitFor;

using EditorOverTcp = ProgramFixture;

QString dataLogged() {
    flushLogs();
    QFile log(G().DataPath + settings().txtDatFileName());
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

int ticksLogged() { return int(dataLogged().count("tick")); }

// The controller's lines, and a message behind them: true once that message
// has come, and the lines have run before it.
bool controllerSends(Gateway& gateway, const QByteArray& lines) {
    static int marks = 0;
    const QString mark = QStringLiteral("mark%1").arg(++marks);
    return gateway.send(lines + mark.toLatin1() + '\r') &&
           waitFor([&] { return session().lastMessage.read() == mark; });
}

// The editor the person opened, the active window.
frmObjSet& openedEditor() {
    pressPOBJ();
    frmObjSet& e = ObjSetForm();
    e.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&e));
    return e;
}

// Enter in timer 0's interval box, which applies both timers; the lines it
// queues run before the controller's next.
void enterTimer0Interval(Gateway& gateway) {
    frmObjSet& e = ObjSetForm();
    e.txtTimer0T->setFocus();
    QTest::keyClick(e.txtTimer0T, Qt::Key_Return);
    ASSERT_TRUE(controllerSends(gateway, ""));
}

TEST_F(EditorOverTcp, ObjectsFromTheGatewayAreEditedAndClearedThere) {
    start();
    Gateway gateway;
    ASSERT_TRUE(linkTo(gateway.port()));

    // The program starts with its interface locked; the controller unlocks it.
    ASSERT_TRUE(gateway.send("!LOCK OFF\r!POBJ OBUTTON.b1=10,90\r!POBJ OCHECK.c1=5,50\r"));
    ASSERT_TRUE(waitFor([] { return objectTable().ObjCount == 2; }));
    pressPOBJ();
    frmObjSet& e = ObjSetForm();
    ASSERT_TRUE(e.isVisible());
    QStringList rows;
    for (int i = 8; i < e.drpObjects->count(); ++i) rows << e.drpObjects->itemText(i);
    EXPECT_EQ(rows, (QStringList{"b1--OBUTTON", "c1--OCHECK"}));
    EXPECT_EQ(e.drpObjects->currentIndex(), 0);
    EXPECT_TRUE(e.frmoBack->isVisibleTo(&e));

    // Timer 0 logs "tick" every second from the moment its interval is entered.
    e.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    e.txtTimer0->setPlainText("!LOGD tick");
    e.txtTimer0T->setFocus();
    e.txtTimer0T->setText("1");
    QTest::keyClick(e.txtTimer0T, Qt::Key_Return);
    ASSERT_TRUE(waitFor([] { return PTimer(0).isActive(); }));
    EXPECT_EQ(PTimer(0).interval(), 1000);
    // A tick queues its line, which counts once the pump has run it: on a
    // busy machine that may be well after the tick.
    ASSERT_TRUE(waitFor([] { return ticksLogged() >= 2; }));
    e.txtTimer0T->setText("0");
    QTest::keyClick(e.txtTimer0T, Qt::Key_Return);
    ASSERT_TRUE(waitFor([] { return !PTimer(0).isActive(); }));
    // A tick that came before the stop may still wait in the queue; a line
    // the controller sends now is worked off after it, and no tick follows.
    ASSERT_TRUE(gateway.send("!LOGD stopped\r"));
    ASSERT_TRUE(waitFor([] { return dataLogged().contains("stopped"); }));
    testsupport::runPendingEvents();
    EXPECT_FALSE(PTimer(0).isActive());
    EXPECT_TRUE(dataLogged().trimmed().endsWith("stopped")) << dataLogged().toStdString();

    prompts_.answerMsg(Prompts::Yes);
    e.cmdDelPOBJ->click();
    EXPECT_TRUE(waitFor([] { return objectTable().ObjCount == 0; }));
    EXPECT_TRUE(waitFor([&] { return e.drpObjects->count() == 8; }));
    main().mnuConnect_Click();
}

// The timer's code the controller sends is the timer's whatever the editor
// shows: an Enter in an interval box, which applies both timers, leaves it
// and its origin, though the box was filled before the code came; and the
// editor, opened again, shows it.
TEST_F(EditorOverTcp, TheTimerCodeTheControllerSentStaysAndShowsInTheEditorOpenedAgain) {
    start();
    Gateway gateway;
    ASSERT_TRUE(linkTo(gateway.port()));
    ASSERT_TRUE(controllerSends(gateway, "!LOCK OFF\r"));
    frmObjSet& e = openedEditor();
    ASSERT_TRUE(controllerSends(gateway, "!POBJ oTimer0.C=!SEND A\r"));
    enterTimer0Interval(gateway);
    EXPECT_EQ(G().PTimerTag[0].text, "!SEND A");
    EXPECT_EQ(G().PTimerTag[0].origin, nullptr);
    pressPOBJ();
    ASSERT_FALSE(e.isVisible());
    ASSERT_TRUE(controllerSends(gateway, "!POBJ oTimer0.C=!SEND B\r"));
    openedEditor();
    EXPECT_EQ(e.txtTimer0->toPlainText(), "!SEND B");
    main().mnuConnect_Click();
}

// The editor shows a plot file's analog code; the controller then sends its
// own; the person Tabs through the box, typing nothing. The next data line
// runs the controller's code, unasked.
TEST_F(EditorOverTcp, AnAreaCodeTabbedThroughLeavesTheCodeTheControllerSentMeanwhile) {
    start();
    Gateway gateway;
    ASSERT_TRUE(linkTo(gateway.port()));
    QTemporaryDir dir;
    const QString plot = dir.path() + "/a.plt";
    QFile file(plot);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\"Ver 1.0\"\r\n\"!POBJ oAnalog.C=!SEND from-the-file\"\r\n\r\nSTARTDATA:\r\n45000\r\n1\r\n"
               "\"R  \",\"\",0,\"1\",0\r\n\"R  \",\"\",1,\"2\",0\r\n");
    file.close();
    prompts_.answerFile(plot);
    menuItem("mnuOpenPlot")->trigger();
    ASSERT_TRUE(waitFor([] { return G().oAnalogCode.text == "!SEND from-the-file"; }));
    ASSERT_NE(G().oAnalogCode.origin, nullptr);
    ASSERT_TRUE(controllerSends(gateway, "!LOCK OFF\r"));
    frmObjSet& e = openedEditor();
    e.drpObjects->setCurrentIndex(e.drpObjects->findText("oAnalog"));
    ASSERT_EQ(e.txtoAnalogCode->toPlainText(), "!SEND from-the-file");
    ASSERT_TRUE(controllerSends(gateway, "!POBJ oAnalog.C=!SEND from-the-controller\r"));
    testsupport::passFocus(e.txtoAnalogCode);
    prompts_.clearAsked();
    main().mnuPlotData->setChecked(true);
    ASSERT_TRUE(controllerSends(gateway, "1,2\r"));
    EXPECT_TRUE(waitFor([&] { return gateway.received().contains("from-the-controller"); }))
        << gateway.received().toStdString();
    EXPECT_TRUE(prompts_.asked().isEmpty()) << prompts_.asked()[0].text.toStdString();
    main().mnuConnect_Click();
}

// The controller runs timer 1, which sends it "T1TICK" at each tick, and
// may change it while the person has the editor open on oTimers, or closed.
// The editor, opened again, shows the interval as it is now; the person
// clicks into the interval box and on into Timer0's code, typing nothing,
// and the timer runs on as the controller set it.
struct TimerClickThrough {
    const char* name;
    const char* before;    // the controller's lines before the editor opens
    bool closed;           // whether the editor is closed and opened again meanwhile
    const char* meanwhile; // the controller's lines while it is open, or closed
    const char* shown;     // the interval box then
    int ms;                // the timer's interval, which it keeps
};

void PrintTo(const TimerClickThrough& row, std::ostream* os) { *os << row.name; }

const char* const kTimer1 = "!POBJ oTimer1.C=!SEND T1TICK\r!POBJ oTimer1=1\r";

const TimerClickThrough kClickThroughs[] = {
    {"ReopenedAfterTheControllerSlowedIt", kTimer1, true, "!POBJ oTimer1=2\r", "2", 2000},
    {"ReopenedAfterTheControllerSetIt", "", true, kTimer1, "1", 1000},
    // The box still shows the 0 it was filled with before the timer ran.
    {"LeftOpenWhileTheControllerSetIt", "", false, kTimer1, "0", 1000},
};

class TimerBoxesClickedThrough : public EditorOverTcp, public ::testing::WithParamInterface<TimerClickThrough> {};

TEST_P(TimerBoxesClickedThrough, LeaveTheTimerRunningAsTheControllerSetIt) {
    const TimerClickThrough& row = GetParam();
    start();
    Gateway gateway;
    ASSERT_TRUE(linkTo(gateway.port()));
    ASSERT_TRUE(controllerSends(gateway, QByteArray("!LOCK OFF\r") + row.before));
    frmObjSet& e = openedEditor();
    e.drpObjects->setCurrentIndex(e.drpObjects->findText("oTimers"));
    if (row.closed) {
        pressPOBJ();
        ASSERT_FALSE(e.isVisible());
        // The main window is active again, as a desktop makes it.
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    }
    ASSERT_TRUE(controllerSends(gateway, row.meanwhile));
    const auto ticks = [&] { return gateway.received().count("T1TICK"); };
    ASSERT_TRUE(waitFor([&] { return ticks() > 0; }));
    if (row.closed) openedEditor();
    EXPECT_EQ(e.txtTimer1T->text(), row.shown);
    for (QWidget* box : std::initializer_list<QWidget*>{e.txtTimer1T, e.txtTimer0}) {
        QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return box->hasFocus(); }));
    }
    ASSERT_TRUE(controllerSends(gateway, ""));
    EXPECT_TRUE(PTimer(1).isActive());
    EXPECT_EQ(PTimer(1).interval(), row.ms);
    const qsizetype before = ticks();
    EXPECT_TRUE(waitFor([&] { return ticks() >= before + 2; })) << gateway.received().toStdString();
    PTimer(1).stop();
    main().mnuConnect_Click();
}

INSTANTIATE_TEST_SUITE_P(Rows, TimerBoxesClickedThrough, ::testing::ValuesIn(kClickThroughs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorOverTcp, APropertyTypedInTheEditorReachesTheControllersButton) {
    start();
    Gateway gateway;
    ASSERT_TRUE(linkTo(gateway.port()));
    ASSERT_TRUE(gateway.send("!LOCK OFF\r!POBJ OBUTTON.b1=10,90\r"));
    ASSERT_TRUE(waitFor([] { return objectTable().ObjCount == 1; }));
    pressPOBJ();
    frmObjSet& e = ObjSetForm();
    e.drpObjects->setCurrentIndex(8);
    const auto text = e.drpProps->findItems("Text", Qt::MatchExactly);
    ASSERT_FALSE(text.isEmpty());
    e.drpProps->setCurrentItem(text.first());
    ASSERT_TRUE(e.txtObjText->isVisibleTo(&e));
    e.txtObjText->setText("Stop");
    QTest::keyClick(e.txtObjText, Qt::Key_Return);
    EXPECT_TRUE(waitFor([] { return readControl(objectAt(1).Ctl).caption == "Stop"; }));
    main().mnuConnect_Click();
}

TEST_F(EditorOverTcp, TheButtonSampleDroppedOnTheAreaMakesAButtonWhereItWasLetGo) {
    start();
    Gateway gateway;
    ASSERT_TRUE(linkTo(gateway.port()));
    ASSERT_TRUE(gateway.send("!LOCK OFF\r"));
    ASSERT_TRUE(waitFor([] { return !G().UILock; }));
    pressPOBJ();
    frmObjSet& e = ObjSetForm();
    // The drag lets go over the object area at 35.7 % across and 60.2 % down.
    setDragRunner([](QWidget*, std::unique_ptr<QMimeData> data) { PicBack_DragDrop(*data, 35.7f, 60.2f); });
    e.SSTab1->setCurrentIndex(2);
    auto* sample = e.findChild<QWidget*>("oButton");
    ASSERT_NE(sample, nullptr);
    QTest::mousePress(sample, Qt::LeftButton, {}, {5, 5});
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 5), sample->mapToGlobal(QPointF(40, 5)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(sample, &move);
    setDragRunner(nullptr);
    ASSERT_TRUE(waitFor([] { return objectTable().ObjCount == 1; }));
    EXPECT_EQ(objectAt(1).OType, "POBJ:OBUTTON");
    EXPECT_TRUE(objectAt(1).Name.read().startsWith("btn_"));
    EXPECT_TRUE(waitFor([&] { return e.txtObj[0]->text() == "35.0"; })) << e.txtObj[0]->text().toStdString();
    EXPECT_EQ(e.txtObjName->text(), objectAt(1).Name.read());
    main().mnuConnect_Click();
}

} // namespace
