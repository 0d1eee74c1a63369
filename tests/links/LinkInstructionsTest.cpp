#include "LinkFixture.h"
#include "PtyPair.h"
#include "ScriptedPorts.h"
#include "core/LineTime.h"
#include "platform/SerialControl.h"
#include "state/Settings.h"
#include "core/PlotState.h"
#include <QAction>
#include <QComboBox>

using testsupport::PtyPair;
using testsupport::waitFor;

namespace {

class LinkInstructionsTest : public LinkFixture {
protected:
    struct PortBoxes {
        QString com, baud, bits, parity, stop, queue;
        Qt::CheckState dtr, rts, rtsOn;
        bool serial;
        QString ip, port, password;
        bool operator==(const PortBoxes&) const = default;
    };
    PortBoxes boxes() {
        frmOptions& o = options();
        // The port as given; the boxes show the port a number selects.
        return {settings().cboCom(), o.cboBaud->currentText(), o.cboBits->currentText(),
                o.cboParity->currentText(), o.cboStopBits->currentText(), o.txtBuffer->text(),
                o.chkDTR->checkState(), o.chkRts->checkState(), o.chkRTS_ON->checkState(),
                o.optSer->isChecked(), o.txtIP->text(), o.txtPort->text(), o.txtPassword->text()};
    }
};

TEST_F(LinkInstructionsTest, PortSetsOnlyTheFieldsGiven) {
    const testsupport::ScriptedPorts ports({"/dev/ttyUSB1", "/dev/ttyS10", "/dev/ttyS0", "/dev/ttyACM2", "/dev/ttyS2"});
    frmOptions& o = options();
    PortBoxes before = boxes();
    before.serial = false;
    o.optTCP->setChecked(true);

    run("PORT", " COM3,9600,8,N,1");
    PortBoxes want = before;
    want.com = " COM3";
    want.baud = "9600";
    want.bits = "8";
    want.parity = "N";
    want.stop = "1";
    want.serial = true;
    EXPECT_EQ(boxes(), want);
    // The tool strip shows the port that the number selects, counted in
    // the ports' natural order.
    EXPECT_EQ(main().cboCom->currentText(), "ttyS2");

    o.optTCP->setChecked(true);
    run("PORT", " ,19200");
    want.baud = "19200";
    EXPECT_EQ(boxes(), want);
    EXPECT_EQ(main().cboBaud->currentText(), "19200");

    run("PORT", " /dev/ttyACM0,300,7,e,1.5,5000,1,0,1");
    want.com = " /dev/ttyACM0";
    want.baud = "300";
    want.bits = "7";
    want.parity = "E";
    want.stop = "1.5";
    want.queue = "5000";
    want.dtr = Qt::Checked;
    want.rts = Qt::Unchecked;
    want.rtsOn = Qt::Checked;
    EXPECT_EQ(boxes(), want);

    // The keyword ignores case; host and password keep theirs.
    run("PORT", " tcp,Gate.Example,9001,MixedCase-Pw");
    want.serial = false;
    want.ip = "Gate.Example";
    want.port = "9001";
    want.password = "MixedCase-Pw";
    EXPECT_EQ(boxes(), want);
}

TEST_F(LinkInstructionsTest, PortBadCheckBoxValueIsReportedAndLaterFieldsApply) {
    options().chkRts->setChecked(false);
    options().chkRTS_ON->setChecked(false);
    run("PORT", " COM1,9600,8,N,1,4096,5,1,1");
    EXPECT_EQ(logEntriesContaining("Error in Port instruction --5 -- Invalid property value"), 1);
    EXPECT_EQ(options().chkRts->checkState(), Qt::Checked);
    EXPECT_EQ(options().chkRTS_ON->checkState(), Qt::Checked);
}

TEST_F(LinkInstructionsTest, PortSwitchingTransportWhileConnectedTakesTheLinkDown) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    options().cboCom->setEditText(pty.endA());
    run("CONN", " ON");
    holdPump();
    ASSERT_TRUE(main().mnuConnect->isChecked()) << lastMessage().toStdString();
    run("PORT", " TCP,127.0.0.1,1");
    EXPECT_FALSE(main().mnuConnect->isChecked());
    EXPECT_FALSE(links().SerialComm->PortOpen());
    EXPECT_TRUE(prompts_.asked().isEmpty()); // nothing was opened, so nothing failed
}

TEST_F(LinkInstructionsTest, ConnOnTwiceLeavesOneOpenLink) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    options().cboCom->setEditText(pty.endA());
    run("CONN", " ON");
    holdPump();
    ASSERT_TRUE(links().SerialComm->PortOpen()) << lastMessage().toStdString();
    session().rawdatain.setText("before\r");
    run("CONN", " ON");
    holdPump();
    EXPECT_TRUE(main().mnuConnect->isChecked());
    EXPECT_TRUE(links().SerialComm->PortOpen());
    // Reopened: the queue was emptied and holds only the new state lines.
    EXPECT_EQ(queueLines(), QStringList({"!O objComm=1", "!O chkConn=1"}));
    ASSERT_TRUE(pty.send("9\r"));
    EXPECT_TRUE(waitFor([&] { return queue().endsWith("9\r"); })); // the reopened port delivers

    run("CONN", " OFF");
    EXPECT_FALSE(main().mnuConnect->isChecked());
    EXPECT_FALSE(links().SerialComm->PortOpen());
    run("CONN", " OFF");
    EXPECT_FALSE(main().mnuConnect->isChecked());
}

TEST_F(LinkInstructionsTest, SwitchesFollowTheSwitchRule) {
    struct Case {
        const char* param;
        bool on;
    };
    const Case cases[] = {{" NONE", true}, {" 1", true}, {" on", true}, {"", false}, {" 0", false}, {" 2", false}};
    for (const Case& c : cases) {
        run("ECHO", c.param);
        run("ERRT", c.param);
        run("CSUM", c.param);
        run("SRTS", c.param);
        run("SDTR", c.param);
        EXPECT_EQ(options().chkMicroEcho->isChecked(), c.on) << c.param;
        EXPECT_EQ(main().mnuErrT->isChecked(), c.on) << c.param;
        EXPECT_EQ(main().mnuUseChecksum->isChecked(), c.on) << c.param;
        EXPECT_EQ(links().SerialComm->RTSEnable(), c.on) << c.param;
        EXPECT_EQ(links().SerialComm->DTREnable(), c.on) << c.param;
    }
}

TEST_F(LinkInstructionsTest, UsebSwitchesThePortInputMode) {
    run("USEB", " ON");
    EXPECT_TRUE(main().mnuUseBinary->isChecked());
    EXPECT_EQ(links().SerialComm->InputMode(), SerialControl::comInputModeBinary);
    EXPECT_FALSE(links().SerialComm->NullDiscard());
    run("USEB", " OFF");
    EXPECT_FALSE(main().mnuUseBinary->isChecked());
    EXPECT_EQ(links().SerialComm->InputMode(), SerialControl::comInputModeText);
    EXPECT_FALSE(links().SerialComm->NullDiscard()); // the intake drops NUL bytes itself
}

TEST_F(LinkInstructionsTest, NumbTakesWholeFrameSizesOnly) {
    run("NUMB", " 3");
    EXPECT_EQ(session().lenBinary, 3);
    EXPECT_EQ(main().mnuSetBytes->text(), "Number of Bytes (3)");
    for (const char* bad : {" x", " 0", " -2", " 2.5"}) {
        run("NUMB", bad);
        EXPECT_EQ(session().lenBinary, 3) << bad;
        EXPECT_EQ(logEntriesContaining(QString("Number of Bytes instruction --") + bad), 1) << bad;
    }
    EXPECT_EQ(main().mnuSetBytes->text(), "Number of Bytes (3)");
}

TEST_F(LinkInstructionsTest, QsizStoresTheTrimmedText) {
    run("QSIZ", "  5000 ");
    EXPECT_EQ(options().txtBuffer->text(), "5000");
}

TEST_F(LinkInstructionsTest, HissStartsHistoryMode) {
    clock_.set(QDateTime(QDate(2024, 3, 5), QTime(9, 15, 0)));
    struct Case {
        const char* param;
        QDateTime start;
    };
    const Case cases[] = {
        {"", QDateTime(QDate(2024, 3, 5), QTime(9, 15, 0))},
        {" 12:30:00", QDateTime(QDate(2024, 3, 5), QTime(12, 30, 0))},
        {" 02/01/24 08:00:00", QDateTime(QDate(2024, 2, 1), QTime(8, 0, 0))},
    };
    for (const Case& c : cases) {
        session().historyMode = kFalse;
        run("HISS", c.param);
        EXPECT_EQ(session().historyMode, kTrue) << c.param;
        EXPECT_EQ(Plot().plotStartDate, c.start) << c.param;
        EXPECT_EQ(Plot().fileStartDate, c.start) << c.param;
        EXPECT_DOUBLE_EQ(Plot().plotStartTimer, dateValue(c.start)) << c.param;
        EXPECT_EQ(session().lineTime, 0) << c.param; // history lines count from the start
    }
    run("HISS", " not a time");
    EXPECT_EQ(logEntriesContaining("Error in History Start instruction -- not a time"), 1);
    // Month first, whatever the system's own date order: day 15 is no month.
    run("HISS", " 15/03/26 10:00:00");
    EXPECT_EQ(logEntriesContaining("Error in History Start instruction -- 15/03/26 10:00:00"), 1);
    EXPECT_EQ(session().historyMode, kTrue);
}

} // namespace
