#include "LinkFixture.h"
#include "PtyPair.h"
#include "commands/StatusBar.h"
#include "core/ObjectTable.h"
#include "documents/DataLog.h"
#include "links/LinkIntake.h"
#include "links/SerialReceive.h"
#include "platform/SerialControl.h"
#include "state/Settings.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QListWidget>
#include <functional>
#include <memory>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

using testsupport::PtyPair;
using testsupport::visible;
using testsupport::waitFor;

namespace {

const char* const kNotAvailable = "The selected port is not available.\n"
                                  "Please check the selected Port and Baud and that\n"
                                  "it is not in use by another application.";

class SerialLinkTest : public LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        pty = std::make_unique<PtyPair>();
        ASSERT_TRUE(pty->ok()) << "socat pseudo-terminal pair did not come up";
    }

    SerialControl& port() { return *links().SerialComm; }

    void connectToPty() {
        options().cboCom->setEditText(pty->endA());
        main().mnuConnect_Click();
        holdPump(); // the toggle starts the pump; keep the queue for the test to read
        ASSERT_TRUE(main().mnuConnect->isChecked()) << lastMessage().toStdString();
    }

    // The controller sends; once the bytes wait at the port they are handed
    // over in one delivery, as the pump does.
    void deliver(const QByteArray& bytes) {
        port().setRThreshold(0);
        ASSERT_TRUE(pty->send(bytes));
        ASSERT_TRUE(waitFor([&] { return port().InBufferCount() >= bytes.size(); }));
        SerialComm_OnComm();
    }

    std::unique_ptr<PtyPair> pty;
};

TEST_F(SerialLinkTest, ConnectReceiveDisconnect) {
    session().rawdatain.setText("stale\r");
    session().bracecheck = kTrue;
    connectToPty();
    EXPECT_TRUE(port().PortOpen());
    EXPECT_EQ(session().bracecheck, kFalse);
    EXPECT_EQ(lamp(main().lblconnected), QColor(Qt::green));
    EXPECT_TRUE(main().tbConnect->isChecked());
    EXPECT_FALSE(main().cboCom->isEnabled());
    EXPECT_FALSE(main().cboBaud->isEnabled());
    EXPECT_EQ(queueLines(), QStringList({"!O objComm=1", "!O chkConn=1"}));

    // The port's own receive event brings the controller's line to the back.
    port().setRThreshold(1);
    ASSERT_TRUE(pty->send("1,2,3\r"));
    ASSERT_TRUE(waitFor([&] { return queue().endsWith("1,2,3\r"); })) << visible(queue()).toStdString();
    EXPECT_EQ(queueLines(), QStringList({"!O objComm=1", "!O chkConn=1", "1,2,3"}));
    EXPECT_EQ(lamp(main().lblRX), QColor(Qt::red));
    EXPECT_TRUE(waitFor([&] { return lamp(main().lblRX) == QColor(Qt::green); }));

    main().mnuConnect_Click();
    EXPECT_FALSE(main().mnuConnect->isChecked());
    EXPECT_FALSE(port().PortOpen());
    EXPECT_FALSE(port().DTREnable());
    EXPECT_EQ(lamp(main().lblconnected), QColor(Qt::red));
    EXPECT_FALSE(main().tbConnect->isChecked());
    EXPECT_TRUE(main().cboCom->isEnabled());
    EXPECT_EQ(queueLines().mid(0, 2), QStringList({"!O objComm=0", "!O chkConn=0"}));
    EXPECT_TRUE(queueLines().contains("1,2,3"));
}

// What the controller sent while the link was down waits at the port when it
// opens; it is no news and goes, and only what comes after the connect is read.
TEST_F(SerialLinkTest, BytesWaitingBeforeTheConnectAreDiscarded) {
    connectToPty();
    main().mnuConnect_Click();
    ASSERT_FALSE(port().PortOpen());
    // The test's own look at end A shows when the sent bytes wait there.
    const int fd = ::open(pty->endA().toLocal8Bit().constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    const auto waiting = [fd] {
        int n = -1;
        return ::ioctl(fd, FIONREAD, &n) == 0 ? n : -1;
    };
    ASSERT_TRUE(pty->send("old\r"));
    ASSERT_TRUE(waitFor([&] { return waiting() == 4; }));

    connectToPty();
    EXPECT_EQ(waiting(), 0);
    EXPECT_EQ(logEntriesContaining("Opening the serial port: 4 bytes that waited at the port discarded"), 1);
    ::close(fd);
    port().setRThreshold(1);
    ASSERT_TRUE(pty->send("new\r"));
    ASSERT_TRUE(waitFor([&] { return queue().endsWith("new\r"); })) << visible(queue()).toStdString();
    EXPECT_EQ(queueLines(), QStringList({"!O objComm=1", "!O chkConn=1", "new"}));
}

// Lines from the port are worked off as they come, not at the pump's next
// tick: with the tick an hour away the queue still empties.
TEST_F(SerialLinkTest, ReceivedLinesRunWithoutWaitingForTheTick) {
    connectToPty();
    session().rawdatain.clear();
    pump().Timer3.start(3600 * 1000);
    port().setRThreshold(1);
    ASSERT_TRUE(pty->send("1,2,3\r4,5,6\r"));
    EXPECT_TRUE(waitFor([&] { return port().InBufferCount() == 0 && session().rawdatain.isEmpty(); }))
        << visible(queue()).toStdString();
    pump().Timer3.setInterval(5);
}

TEST_F(SerialLinkTest, PortThatCannotBeOpenedLeavesTheLinkDown) {
    struct Case {
        const char* portText;
        const char* message;
    };
    const Case cases[] = {
        {"/nonexistent/ttyZ9", kNotAvailable},
        {"COM 99", kNotAvailable},
    };
    // The lamp already tells the link is down while the box says why.
    QColor lampWhileAsked;
    prompts_.whileMessageBoxUp([&] { lampWhileAsked = lamp(main().lblconnected); });
    for (const Case& c : cases) {
        prompts_.clearAsked();
        session().rawdatain.clear();
        lampWhileAsked = QColor();
        options().cboCom->setEditText(c.portText);
        main().mnuConnect_Click();
        EXPECT_EQ(lastMessage(), c.message) << c.portText;
        EXPECT_EQ(lampWhileAsked, QColor(Qt::red)) << c.portText;
        EXPECT_FALSE(main().mnuConnect->isChecked()) << c.portText;
        EXPECT_FALSE(port().PortOpen()) << c.portText;
        EXPECT_EQ(lamp(main().lblconnected), QColor(Qt::red)) << c.portText;
        EXPECT_FALSE(main().tbConnect->isChecked()) << c.portText;
        EXPECT_TRUE(main().cboCom->isEnabled()) << c.portText;
        EXPECT_EQ(queueLines(), QStringList({"!O objComm=0", "!O chkConn=0"})) << c.portText;
    }
    prompts_.whileMessageBoxUp({});
}

TEST_F(SerialLinkTest, PortHeldAwayGivesTheInUseMessage) {
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not stop the superuser";
    ASSERT_TRUE(QFile::setPermissions(pty->endA(), QFileDevice::Permissions()));
    options().cboCom->setEditText(pty->endA());
    QColor lampWhileAsked;
    prompts_.whileMessageBoxUp([&] { lampWhileAsked = lamp(main().lblconnected); });
    main().mnuConnect_Click();
    prompts_.whileMessageBoxUp({});
    EXPECT_EQ(lastMessage(), "The selected port is in use by another application.");
    EXPECT_EQ(lampWhileAsked, QColor(Qt::red));
    EXPECT_FALSE(main().mnuConnect->isChecked());
    EXPECT_EQ(lamp(main().lblconnected), QColor(Qt::red));
}

TEST(SerialPortText, NumbersAndDevicePaths) {
    struct Case {
        const char* text;
        int number;
        const char* path;
    };
    const Case cases[] = {
        {"COM 7", 7, ""}, {"com7", 7, ""}, {" 7", 7, ""}, {"COM7.6", 8, ""}, {"/dev/ttyUSB0", 1, "/dev/ttyUSB0"},
        // A name that no listed port has names the device of that name.
        {"ttyNone9", 1, "ttyNone9"},
        // Past what a port number can be: no port, not the number's low bits.
        {"COM 4294967297", 0, ""}, {"COM -4294967295", 0, ""}, {"1e300", 0, ""},
    };
    for (const Case& c : cases) {
        SerialControl port;
        port.setCommPort(1);
        port.setPortName("/previous");
        selectPort(port, c.text);
        EXPECT_EQ(port.CommPort(), c.number) << c.text;
        EXPECT_EQ(port.portName(), c.path) << c.text;
    }
}

TEST(SerialPortText, PortsGoByTheNamesTheSystemGivesThem) {
    const std::pair<const char*, const char*> entries[] = {
        {"/dev/ttyUSB0", "ttyUSB0"}, {"/dev/ttyACM0", "ttyACM0"}, {"/tmp/link/a", "/tmp/link/a"}};
    for (const auto& [location, entry] : entries) EXPECT_EQ(portEntry(location), entry);
    // A listed port's name, also in capitals as a plot file's "!PORT" line
    // brings it, opens that port.
    const QStringList listed = SerialControl::listPorts();
    if (listed.isEmpty()) GTEST_SKIP() << "the system lists no serial port here";
    for (const QString& text : {portEntry(listed.first()), portEntry(listed.first()).toUpper()}) {
        SerialControl port;
        selectPort(port, text);
        EXPECT_EQ(port.portName(), listed.first()) << text.toStdString();
    }
}

// The boxes show a number as the name of the port that the next open uses;
// a path, a name and a number that selects no port show as they stand.
TEST(SerialPortText, ShownAsThePortTheyOpen) {
    const QStringList listed = SerialControl::listPorts();
    const QString past = " COM" + QString::number(listed.size() + 1);
    for (const QString& text : {QString("/tmp/link/a"), QString("ttyNone9"), past, QString("0"), QString()})
        EXPECT_EQ(portShown(text), text) << text.toStdString();
    for (qsizetype n = 1; n <= listed.size(); ++n) {
        for (const QString& text : {QString::number(n), " " + QString::number(n), "COM " + QString::number(n)}) {
            EXPECT_EQ(portShown(text), portEntry(listed[n - 1])) << text.toStdString();
            SerialControl port;
            selectPort(port, text);
            EXPECT_EQ(port.CommPort(), n);
        }
    }
}

TEST_F(SerialLinkTest, BinaryFramesAcrossDeliveries) {
    run("USEB", " ON");
    run("NUMB", " 3");
    run("CSUM", " ON");
    connectToPty();
    session().rawdatain.clear();
    session().oldData.clear();

    deliver(QByteArray("\x01\x02", 2));
    EXPECT_EQ(queue(), "");
    EXPECT_EQ(session().oldData, QByteArray("\x01\x02", 2));
    deliver(QByteArray("\x03\x06", 2));
    EXPECT_EQ(visible(queue()), "1,2,3<CR>");

    session().rawdatain.clear();
    deliver(QByteArray("\x01\x02\x03\x07", 4));
    EXPECT_EQ(queue(), "");
    EXPECT_EQ(logEntriesContaining("Checksum error--1,2,3,-- 7"), 1);
    EXPECT_TRUE(main().sbStatusBar->panelText(2).endsWith(" Checksum error--1,2,3,-- 7"))
        << main().sbStatusBar->panelText(2).toStdString();
    EXPECT_EQ(session().oldData, QByteArray("\x02\x03\x07", 3));

    session().oldData.clear();
    run("CSUM", " OFF");
    run("NUMB", " 2");
    deliver(QByteArray("\x01\x02\x00\xff\x05\x06\x07", 7));
    EXPECT_EQ(visible(queue()), "1,2<CR>0,255<CR>5,6<CR>");
    EXPECT_EQ(session().oldData, QByteArray("\x07", 1));
}

// The bytes of a frame cut short by a change of the frame format (binary
// data off and on again, another frame size) are dropped with a note; kept,
// they would shift every frame after them.
TEST_F(SerialLinkTest, PartialFrameGoesWhenTheFrameFormatChanges) {
    struct Change {
        const char* name;
        std::function<void()> change;
        const char* lines; // what "ABCD" gives after it
    };
    const Change changes[] = {
        {"binary data off and on", [this] { run("USEB", " OFF"); run("USEB", " ON"); }, "65,66<CR>67,68<CR>"},
        {"another frame size", [this] { run("NUMB", " 1"); }, "65<CR>66<CR>67<CR>68<CR>"},
    };
    run("USEB", " ON");
    run("CSUM", " OFF");
    connectToPty();
    for (const Change& c : changes) {
        run("NUMB", " 2");
        session().rawdatain.clear();
        session().oldData.clear();
        LogForm().lstLog->clear();
        deliver("!\"#");
        c.change();
        deliver("ABCD");
        EXPECT_EQ(visible(queue()), "33,34<CR>" + QString(c.lines)) << c.name;
        EXPECT_EQ(logEntriesContaining("Partial frame of 1 byte dropped"), 1) << c.name;
    }
}

// More bytes of a cut frame than whole frames of the new size would take:
// they go with their note, and the frames of the new size come through.
TEST_F(SerialLinkTest, LongPartialFrameNeverStopsTheFramesOfANewSize) {
    run("USEB", " ON");
    run("CSUM", " OFF");
    run("NUMB", " 1000");
    connectToPty();
    session().rawdatain.clear();
    deliver(QByteArray(999, '\x01'));
    ASSERT_EQ(session().oldData.size(), 999);
    run("NUMB", " 100");
    deliver(QByteArray(200, '\x02'));
    const QString line = QStringList(100, "2").join(',') + "<CR>";
    EXPECT_EQ(visible(queue()), line + line);
    EXPECT_EQ(logEntriesContaining("Partial frame of 999 bytes dropped when the frame size changed"), 1);
}

// A text line cut short by the switch to binary data goes with a note, in
// plain ASCII or waiting whole for its line end; kept, it would run into the
// first frame's line and make one line of both.
TEST_F(SerialLinkTest, TextLineCutByTheSwitchToBinaryGoes) {
    struct Case {
        const char* name;
        QByteArray text;
        const char* note;
    };
    const Case cases[] = {
        {"plain ASCII", "12,", "Partial line of 3 characters dropped when binary data was switched on"},
        {"UTF-8 waiting for its line end", "7,caf\xc3\xa9",
         "Partial line of 6 characters dropped when binary data was switched on"},
    };
    run("NUMB", " 3");
    run("CSUM", " OFF");
    connectToPty();
    for (const Case& c : cases) {
        run("USEB", " OFF");
        session().rawdatain.clear();
        LogForm().lstLog->clear();
        deliver("1,1\r" + c.text);
        run("USEB", " ON");
        deliver(QByteArray("\x01\x02\x03", 3));
        EXPECT_EQ(visible(queue()).toStdString(), "1,1<CR>1,2,3<CR>") << c.name;
        EXPECT_EQ(logEntriesContaining(c.note), 1) << c.name;
    }
}

TEST_F(SerialLinkTest, ClosingKeepsWholeLinesAndDropsTheCutOne) {
    connectToPty();
    session().rawdatain.clear();
    deliver("1,2\r3,");
    // Bytes still waiting at the port when the link goes carry on the line.
    ASSERT_TRUE(pty->send("4\r5"));
    ASSERT_TRUE(waitFor([&] { return port().InBufferCount() >= 3; }));
    main().mnuConnect_Click();
    EXPECT_EQ(queueLines(), QStringList({"!O objComm=0", "!O chkConn=0", "1,2", "3,"}));
    EXPECT_EQ(session().linkBacklog, "4\r");
    EXPECT_EQ(logEntriesContaining("Partial line of 1 character dropped when the link closed"), 1);

    run("USEB", " ON");
    run("NUMB", " 3");
    connectToPty();
    deliver(QByteArray("\x01\x02", 2));
    main().mnuConnect_Click();
    EXPECT_TRUE(session().oldData.isEmpty());
    EXPECT_EQ(logEntriesContaining("Partial frame of 2 bytes dropped when the link closed"), 1);
}

// Opening the port empties the queue of the old link's text; what that link
// left behind the queue for want of room goes with it, rather than running
// after the connect as if the new link had brought it.
TEST_F(SerialLinkTest, OpeningThePortDropsWhatTheClosedLinkLeftBehindTheQueue) {
    connectToPty();
    session().rawdatain.clear();
    deliver("1,2\r");
    ASSERT_TRUE(pty->send("3,4\r"));
    ASSERT_TRUE(waitFor([&] { return port().InBufferCount() >= 4; }));
    main().mnuConnect_Click();
    ASSERT_EQ(session().linkBacklog, "3,4\r");
    connectToPty();
    pullFromLinks(); // as the pump does after each run
    EXPECT_EQ(queueLines().join('|').toStdString(), "!O objComm=1|!O chkConn=1");
    EXPECT_TRUE(session().linkBacklog.isEmpty());
    EXPECT_EQ(logEntriesContaining("Opening the serial port: 4 characters the closed link left discarded"), 1);
}

// Text of more than 3000 characters without a line end is no line, however
// the port hands it over: in one read with its line end, or in pieces of any
// size. It goes with "No ASCII 13 found in string", its rest up to the line end
// with a count; the lines around it stay, and 3000 characters are still a line.
TEST_F(SerialLinkTest, OverlongTextGoesHoweverItIsReadAndShortEnoughStays) {
    struct Case {
        const char* name;
        int length;          // characters before the line end
        QList<int> pieces;   // sizes of the deliveries before the last one
        bool dropped;
        const char* character = "7";
    };
    const Case cases[] = {
        {"in one read", 3500, {}, true},
        {"start of the line first", 3500, {1000}, true},
        {"cut right at the limit", 3500, {4 + 3000}, true},
        {"cut right past the limit", 3500, {4 + 3001}, true},
        {"many small pieces", 3500, {4 + 700, 700, 700, 700, 700}, true},
        {"one character too many, in one read", 3001, {}, true},
        {"the longest line, in one read", 3000, {}, false},
        {"the longest line, in pieces", 3000, {4 + 2000, 999}, false},
        // Characters count, not the bytes that carry them.
        {"the longest line in two-byte characters", 3000, {4 + 3001}, false, "\xc3\xa9"},
        {"one two-byte character too many", 3001, {4 + 3001}, true, "\xc3\xa9"},
        {"a long rest in two-byte characters, in one read", 3500, {}, true, "\xc3\xa9"},
        {"a long rest in two-byte characters, in pieces", 3500, {4 + 3001, 2001}, true, "\xc3\xa9"},
    };
    run("QSIZ", " 100000"); // room for every piece as it comes
    connectToPty();
    for (const Case& c : cases) {
        session().rawdatain.clear();
        LogForm().lstLog->clear();
        const QByteArray line = QByteArray(c.character).repeated(c.length);
        const QByteArray all = "1,1\r" + line + "\r2,2\r";
        qsizetype at = 0;
        for (const int n : c.pieces) {
            deliver(all.mid(at, n));
            at += n;
        }
        deliver(all.mid(at));
        const QStringList expected =
            c.dropped ? QStringList({"1,1", "2,2"}) : QStringList({"1,1", QString::fromUtf8(line), "2,2"});
        EXPECT_EQ(queueLines(), expected) << c.name;
        EXPECT_EQ(logEntriesContaining("No ASCII 13 found in string"), c.dropped ? 1 : 0) << c.name;
        if (c.dropped) {
            EXPECT_TRUE(main().sbStatusBar->panelText(2).endsWith("No ASCII 13 found in string")) << c.name;
            const int rest = c.length - 3001;
            EXPECT_EQ(logEntriesContaining(QString("Rest of a line without ASCII 13 dropped, %1 characters").arg(rest)),
                      rest > 0 ? 1 : 0)
                << c.name;
        }
    }
}

TEST_F(SerialLinkTest, Utf8SplitAcrossDeliveriesAndLatin1BothArrive) {
    connectToPty();
    session().rawdatain.clear();
    deliver("caf\xc3");
    EXPECT_EQ(queue(), "caf");
    deliver("\xa9\rcaf\xe9\r");
    EXPECT_EQ(queue(), QString::fromUtf8("café\rcafé\r"));
}

TEST_F(SerialLinkTest, RtsDropsAtLineEndsUnderHardwareHandshaking) {
    struct Case {
        const char* name;
        bool handshaking;
        int rtsAlwaysOn; // 2: greyed
        QByteArray data;
        bool rtsAfter;
    };
    const Case cases[] = {
        {"line end drops RTS", true, 0, "4\r", false},
        {"half a line keeps it", true, 0, "4", true},
        {"RTS always on keeps it", true, 1, "4\r", true},
        {"greyed RTS always on is not checked", true, 2, "4\r", false},
        {"no handshaking: RTS never raised", false, 0, "4\r", false},
    };
    for (const Case& c : cases) {
        options().chkRts->setChecked(c.handshaking);
        settings().chkRTS_ON.set(c.rtsAlwaysOn);
        connectToPty();
        EXPECT_EQ(port().RTSEnable(), c.handshaking) << c.name;
        session().rawdatain.clear();
        deliver(c.data);
        EXPECT_EQ(queue(), QString::fromLatin1(c.data)) << c.name;
        EXPECT_EQ(port().RTSEnable(), c.rtsAfter) << c.name;
        main().mnuConnect_Click();
    }
}

// A controller held back by RTS may stop in the middle of a line; once the
// complete lines are worked off, only the start of that line waits in the
// queue, and RTS must come up again so that its end can arrive.
TEST_F(SerialLinkTest, RtsComesBackWhileOnlyTheStartOfALineWaits) {
    options().chkRts->setChecked(true);
    settings().chkRTS_ON.set(0);
    connectToPty();
    session().rawdatain.clear();
    deliver("1,2\r");
    ASSERT_FALSE(port().RTSEnable());
    ASSERT_TRUE(pty->send("3,"));
    ASSERT_TRUE(waitFor([&] { return port().InBufferCount() >= 2; }));
    for (int tick = 0; tick < 3; ++tick) main().Timer3_Timer();
    holdPump();
    EXPECT_EQ(queue(), "3,");
    EXPECT_TRUE(port().RTSEnable());
    deliver("4\r");
    EXPECT_EQ(visible(queue()), "3,4<CR>");
    EXPECT_FALSE(port().RTSEnable());
}

// "!PORT" may grey the three boxes: a greyed DTR box counts as on, while
// RTS/CTS handshaking and "RTS Always on" need a box that is checked.
TEST_F(SerialLinkTest, GreyedBoxesAtConnect) {
    Settings& s = settings();
    s.chkDTR.set(2);
    s.chkRts.set(2);
    s.chkRTS_ON.set(2);
    EXPECT_EQ(options().chkRts->checkState(), Qt::PartiallyChecked);
    connectToPty();
    EXPECT_TRUE(port().DTREnable());
    EXPECT_EQ(port().Handshaking(), 0);
    EXPECT_FALSE(port().RTSEnable());
}

TEST_F(SerialLinkTest, LostFarEndClosesTheLinkAndReportsOnce) {
    connectToPty();
    const QString lost = "Serial port " + pty->endA() + " lost: ";
    pump().Timer3.start(); // the pump watches the link
    pty.reset();           // the controller's end goes away
    ASSERT_TRUE(waitFor([&] { return !main().mnuConnect->isChecked(); }));
    // The pump goes on watching: its next ticks report nothing more.
    pump().Timer3.start();
    int ticks = 0;
    QObject counter;
    QObject::connect(&pump().Timer3, &QTimer::timeout, &counter, [&ticks] { ++ticks; });
    ASSERT_TRUE(waitFor([&] { return ticks >= 3; }));
    holdPump();
    // The report names the port that went, then the system's reason.
    EXPECT_EQ(logEntriesContaining(lost), 1);
    const QString panel = main().sbStatusBar->panelText(2);
    EXPECT_TRUE(panel.contains(lost)) << panel.toStdString();
    EXPECT_GT(panel.size(), panel.indexOf(lost) + lost.size()) << panel.toStdString();
    EXPECT_FALSE(port().PortOpen());
    EXPECT_EQ(lamp(main().lblconnected), QColor(Qt::red));
    EXPECT_TRUE(main().cboCom->isEnabled());
    EXPECT_FALSE(main().tbConnect->isChecked());
}

// Lines that had reached the port, unread while the interpreter worked, are
// still worked off when the far end goes away; only the cut line goes. The
// pump may notice the loss first, or the user may disconnect first.
TEST_F(SerialLinkTest, LinesThatArrivedBeforeTheFarEndWentStay) {
    const std::pair<const char*, std::function<void()>> takeDowns[] = {
        {"noticed by the pump", [] { checkSerialLink(); }},
        {"disconnected by the user", [this] { main().mnuConnect_Click(); }},
    };
    for (const auto& [name, takeDown] : takeDowns) {
        if (!pty) pty = std::make_unique<PtyPair>();
        ASSERT_TRUE(pty->ok());
        connectToPty();
        const QString lost = "Serial port " + pty->endA() + " lost: ";
        session().rawdatain.clear();
        LogForm().lstLog->clear();
        port().setRThreshold(0);
        ASSERT_TRUE(pty->send("1,2,3\r4,5"));
        ASSERT_TRUE(waitFor([&] { return port().InBufferCount() == 9; }));
        pty.reset();
        ASSERT_TRUE(waitFor([&] { return !port().PortOpen(); }));

        takeDown();
        pullFromLinks();
        EXPECT_FALSE(main().mnuConnect->isChecked()) << name;
        EXPECT_TRUE(main().cboCom->isEnabled()) << name;
        EXPECT_EQ(queueLines(), QStringList({"!O objComm=0", "!O chkConn=0", "1,2,3"}))
            << name << ": " << visible(queue()).toStdString();
        EXPECT_EQ(logEntriesContaining(lost), 1) << name;
        EXPECT_EQ(logEntriesContaining("Partial line of 3 characters dropped"), 1) << name;
    }
}

TEST_F(SerialLinkTest, PortListNeverTouchesTheOpenLink) {
    connectToPty();
    session().rawdatain.setText("waiting\r");
    port().setRThreshold(0);
    ASSERT_TRUE(pty->send("5\r"));
    ASSERT_TRUE(waitFor([&] { return port().InBufferCount() == 2; }));

    const QString list = GetPortsList();
    QString expected;
    for (qsizetype n = 1; n <= qMin<qsizetype>(SerialControl::listPorts().size(), 99); ++n)
        expected += ' ' + QString::number(n) + ',';
    EXPECT_EQ(list, expected);
    EXPECT_TRUE(port().PortOpen());
    EXPECT_TRUE(main().mnuConnect->isChecked());
    EXPECT_EQ(port().InBufferCount(), 2);
    EXPECT_EQ(queue(), "waiting\r");

    // The "?" button disconnects first, then lists the ports in both boxes
    // by the names the system gives them, the first one chosen.
    cmdCommLoad_Click();
    EXPECT_FALSE(main().mnuConnect->isChecked());
    EXPECT_FALSE(port().PortOpen());
    const QStringList devices = SerialControl::listPorts().mid(0, 99);
    for (QComboBox* box : {main().cboCom, options().cboCom}) {
        QStringList shown;
        for (int i = 0; i < box->count(); ++i) {
            shown << box->itemText(i);
            EXPECT_EQ(box->itemData(i, Qt::ToolTipRole).toString(), devices.value(i));
        }
        QStringList names;
        for (const QString& device : devices) names << portEntry(device);
        EXPECT_EQ(shown, names);
        if (!names.isEmpty()) {
            EXPECT_EQ(box->currentText(), names.first());
        }
    }

    // The pseudo-terminal, which the system does not list, goes by its path;
    // the port box that shows it opens it again.
    options().cboCom->setEditText(pty->endA());
    main().mnuConnect_Click();
    EXPECT_TRUE(port().PortOpen()) << lastMessage().toStdString();
    EXPECT_EQ(main().cboCom->currentText(), pty->endA());
}

// A timed "!CONN ON" while the port is gone shows its box from inside the
// interpreter, a real modal box with its own event loop. The port comes back
// while nobody has answered; once someone does, the lines run on, the next
// timed connect opens the port again and everything the controller then
// sends is logged.
TEST_F(SerialLinkTest, LinesRunOnOnceTheBoxIsAnsweredAndThePortThatCameBackOpens) {
    DialogPrompts dialogs;
    setPrompts(&dialogs);
    struct Scripted {
        ScriptedPrompts& back;
        ~Scripted() { setPrompts(&back); }
    } restore{prompts_};
    bool cameBack = false;
    int answered = 0;
    // The person answers once the object timer has asked to connect a few
    // times more while the box was up.
    int ticksShown = 0;
    QObject ticksCounter;
    QObject::connect(&PTimer(0), &QTimer::timeout, &ticksCounter, [&] { ticksShown += cameBack ? 1 : 0; });
    QTimer person;
    QObject::connect(&person, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        if (!cameBack) {
            cameBack = pty->comeBack();
        } else if (ticksShown >= 3) {
            EXPECT_EQ(box->text(), kNotAvailable);
            ++answered;
            box->button(QMessageBox::Ok)->click();
        }
    });
    person.start(50);
    run("NAMD", " comeback.txt");
    main().mnuPlotData->setChecked(true);
    main().mnuSavDat->setChecked(true);
    main().tbTimeStamp->setChecked(false);
    options().cboCom->setEditText(pty->endA());
    session().rawdatain.setText("!POBJ OCHECK.chkConn=1,1\r!POBJ oTimer0.C=!IFTH (chkConn),=,0,!CONN ON\r"
                             "!POBJ oTimer0=0.5\r!CONN ON\r");
    pump().Timer3.start();
    pump().Timer4.start();
    ASSERT_TRUE(waitFor([&] { return main().mnuConnect->isChecked(); }));

    pty->vanish();
    ASSERT_TRUE(waitFor([&] { return answered > 0 && main().mnuConnect->isChecked(); }))
        << answered << ' ' << LogForm().entries().join('|').toStdString();
    QByteArray lines;
    for (int i = 0; i < 200; ++i) lines += QByteArray::number(i) + ",7\r";
    ASSERT_TRUE(pty->send(lines));
    const auto logged = [] {
        QFile f(dataLogPath());
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    };
    ASSERT_TRUE(waitFor([&] { return logged().count(",7\r") == 200; })) << logged().toStdString();
    const QStringList rows = logged().split("\r\n", Qt::SkipEmptyParts);
    for (int i = 0; i < 200; ++i) EXPECT_TRUE(rows.value(i).endsWith(QString(",%1,7").arg(i))) << rows.value(i).toStdString();
    EXPECT_TRUE(main().mnuConnect->isChecked());
}

// A box or question shown from within a line leaves the link read: what the
// controller sends while it is up waits in the queue, not run, and all of it
// runs in order once the box closes.
TEST_F(SerialLinkTest, LinesSentWhileABoxIsUpWaitInTheQueueAndRunInOrderAfter) {
    const std::pair<const char*, const char*> boxes[] = {{"a message", "!INFO Look\r"},
                                                         {"a question", "!MRYN Go on?,!BELL\r"}};
    connectToPty();
    run("NAMD", " boxes.txt");
    main().mnuPlotData->setChecked(true);
    main().mnuSavDat->setChecked(true);
    main().tbTimeStamp->setChecked(false);
    const auto logged = [] {
        QFile f(dataLogPath());
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    };
    int k = 0;
    for (const auto& [name, line] : boxes) {
        ++k;
        QByteArray lines;
        QStringList expected;
        for (int i = 0; i < 50; ++i) {
            lines += QByteArray::number(i) + ',' + QByteArray::number(k) + '\r';
            expected << QString("%1,%2").arg(i).arg(k);
        }
        const QString mark = QString(",%1\r").arg(k);
        bool held = false;
        prompts_.whileMessageBoxUp([&] {
            ASSERT_TRUE(pty->send(lines));
            held = waitFor([&] { return queue().count(mark) == 50; }) && !logged().contains(mark);
        });
        session().rawdatain.append(QString::fromLatin1(line));
        pump().Timer3.start();
        ASSERT_TRUE(waitFor([&] { return logged().count(mark + '\n') == 50; }, 10000)) << name;
        prompts_.whileMessageBoxUp(nullptr);
        EXPECT_TRUE(held) << name;
        QStringList rows;
        for (const QString& row : logged().split("\r\n", Qt::SkipEmptyParts))
            if (row.endsWith(mark.chopped(1))) rows << row.section(',', -2);
        EXPECT_EQ(rows, expected) << name;
    }
}

} // namespace
