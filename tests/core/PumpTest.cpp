#include "ProgramFixture.h"
#include "TestSupport.h"
#include "windows/frmLog.h"
#include "windows/frmMsgs.h"
#include "windows/frmOptions.h"
#include "core/Globals.h"
#include "platform/SerialControl.h"
#include "state/LineHold.h"
#include "documents/DataLog.h"
#include "interpreter/Instructions.h"
#include "interpreter/ProcessData.h"
#include <QAction>
#include <QFile>
#include <QThread>
#include <QTimer>

class PumpTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        start();
        startUpDone();
    }
};

TEST_F(PumpTest, PumpDrainsQueueIntoInterpreter) {
    session().rawdatain.append(QString("first\r\nsecond\r"));
    ASSERT_TRUE(testsupport::waitFor([&] { return session().rawdatain.isEmpty(); }));
    // Plain text lines are messages: both reach the messages list, in order.
    const QString listed = testsupport::textsOf(MsgsForm().entries()).join('|');
    EXPECT_LT(listed.indexOf("first"), listed.indexOf("second"));
    EXPECT_GE(listed.indexOf("first"), 0);
    EXPECT_TRUE(pump().Timer3.isActive());
}

TEST_F(PumpTest, WatchdogRestartsStoppedPumpWithinASecond) {
    pump().Timer3.stop();
    G().ListFilling = kTrue;
    session().rawdatain.append(QString("waiting\r"));
    // The watchdog looks every second.
    EXPECT_TRUE(pump().Timer4.isActive());
    EXPECT_EQ(pump().Timer4.interval(), 1000);
    ASSERT_TRUE(testsupport::waitFor([&] { return pump().Timer3.isActive(); }));
    EXPECT_EQ(G().ListFilling, kFalse);
    ASSERT_TRUE(testsupport::waitFor([&] { return session().rawdatain.isEmpty(); }));
}

TEST_F(PumpTest, WatchdogLeavesEmptyQueueAlone) {
    pump().Timer3.stop();
    session().rawdatain.clear();
    main().Timer4_Timer();
    EXPECT_FALSE(pump().Timer3.isActive());
}

TEST_F(PumpTest, PumpRaisesFlowControlLines) {
    struct Case {
        const char* name;
        int handshaking;
        bool dtrBox;
        int waiting;
        bool rts;
        bool dtr;
    };
    const Case cases[] = {
        {"RTS handshaking, empty queue raises RTS", 2, false, 0, true, false},
        {"XON/XOFF plus RTS leaves RTS alone", 3, false, 0, false, false},
        {"49 characters waiting raise DTR", 0, true, 49, false, true},
        {"50 characters waiting do not", 0, true, 50, false, false},
        {"DTR box unchecked", 0, false, 10, false, false},
        // A controller that DTR stopped in the middle of a line must be let on to send its end.
        {"only the start of a long line waiting raises DTR", 0, true, -60, false, true},
    };
    for (const Case& c : cases) {
        pump().Timer3.stop();
        SerialControl& port = *links().SerialComm;
        port.setHandshaking(c.handshaking);
        port.setRTSEnable(false);
        port.setDTREnable(false);
        OptionsForm().chkDTR->setChecked(c.dtrBox);
        // Complete lines, or with a negative count the start of a line.
        QString waiting(std::abs(c.waiting), QChar('x'));
        if (c.waiting > 0) waiting.back() = QChar('\r');
        session().rawdatain.setText(waiting);
        ++linesHeld(); // the lines stay in the queue through the pump's run
        main().Timer3_Timer();
        --linesHeld();
        EXPECT_EQ(port.RTSEnable(), c.rts) << c.name;
        EXPECT_EQ(port.DTREnable(), c.dtr) << c.name;
        EXPECT_EQ(port.RThreshold(), 1) << c.name;
    }
}

// A backlog that takes the interpreter five seconds, with more lines arriving
// while it works and window events running all along: the watchdog and the
// pump's ticks never start a second call inside the first, and every line
// reaches the data log once, in order.
TEST_F(PumpTest, LongBacklogNeverNestsTheInterpreter) {
    main().Timer5.stop(); // the start-up action would replace the queue
    findInstruction("ZZSL");
    registerInstruction("ZZSL", [](const Instruction&) { QThread::msleep(10); });
    main().mnuPlotData->setChecked(true);
    main().mnuSavDat->setChecked(true);
    main().tbTimeStamp->setChecked(false);
    int sent = 0;
    QString backlog;
    for (; sent < 500; ++sent) backlog += QString("!ZZSL\r%1\r").arg(sent);
    session().rawdatain.append(backlog);
    QTimer stream; // the controller goes on sending while the backlog is worked off
    QObject::connect(&stream, &QTimer::timeout, [&] {
        if (sent < 700) session().rawdatain.append(QString("%1\r").arg(sent++));
    });
    stream.start(10);
    resetProcessDataDepth();
    pump().Timer3.start();
    pump().Timer4.start();
    ASSERT_TRUE(testsupport::waitFor([&] { return sent == 700 && session().rawdatain.isEmpty(); }));
    EXPECT_EQ(processDataDepth().deepest, 1);
    QFile log(dataLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    QStringList values;
    for (const QString& line : QString::fromUtf8(log.readAll()).split("\r\n", Qt::SkipEmptyParts))
        values << line.section(',', 2);
    QStringList expected;
    for (int i = 0; i < 700; ++i) expected << QString::number(i);
    EXPECT_EQ(values, expected);
}
