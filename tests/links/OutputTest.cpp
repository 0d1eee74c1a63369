#include "core/ErrorLog.h"
#include "Gateway.h"
#include "LinkFixture.h"
#include "PtyPair.h"
#include "links/TcpLink.h"
#include "windows/frmLog.h"
#include "platform/SerialControl.h"
#include "windows/frmLog.h"
#include <functional>
#include <QAction>
#include <QComboBox>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <utility>

using testsupport::PtyPair;
using testsupport::visible;
using testsupport::waitFor;

namespace {

class SerialOutputTest : public LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        ASSERT_TRUE(pty.ok());
        options().cboCom->setEditText(pty.endA());
    }
    PtyPair pty;
};

TEST_F(SerialOutputTest, ReplyLinesOnTheWire) {
    struct Case {
        const char* name;
        bool binary;
        bool echo;
        bool raw; // sendataR
        const char* text;
        QByteArray wire;
    };
    const Case cases[] = {
        {"text line", false, false, false, "12", "12\r"},
        {"echoing controller", false, true, false, "12", "12|Q|\r"},
        {"binary number is one byte", true, false, false, "65", "A"},
        {"binary halves go to the even byte (up)", true, false, false, "65.5", "B"},
        {"binary halves go to the even byte (down)", true, false, false, "64.5", "@"},
        {"binary zero byte", true, false, false, "0", QByteArray(1, '\0')},
        {"binary text gives its first character's code", true, false, false, "A", "65"},
        {"binary with echo", true, true, false, "66", "B|Q|"},
        {"unchanged text", false, false, true, "x,y", "x,y"},
        {"unchanged text with echo", true, true, true, "12", "12|Q|"},
        {"text within Latin-1 goes byte for byte", false, false, false, "5\u00b0C", "5\xb0" "C\r"},
        {"text beyond Latin-1 goes as UTF-8", false, false, false, "5\u00b0C \u20ac", "5\xc2\xb0" "C \xe2\x82\xac\r"},
    };
    main().mnuConnect_Click();
    holdPump();
    ASSERT_TRUE(main().mnuConnect->isChecked()) << lastMessage().toStdString();
    for (const Case& c : cases) {
        main().mnuUseBinary->setChecked(c.binary);
        options().chkMicroEcho->setChecked(c.echo);
        if (c.raw) main().sendataR(c.text);
        else main().sendata(c.text);
        // Read before waiting for the wire: the lamp turns green again 200 ms
        // on, which a loaded machine can reach while the bytes travel.
        EXPECT_EQ(lamp(main().lblTX), QColor(Qt::red)) << c.name;
        EXPECT_EQ(pty.receive(c.wire.size()), c.wire) << c.name;
    }
    EXPECT_TRUE(waitFor([&] { return lamp(main().lblTX) == QColor(Qt::green); }));
}

TEST_F(SerialOutputTest, BinaryTextThatIsNoByteFailsAndSendsNothing) {
    main().mnuConnect_Click();
    holdPump();
    main().mnuUseBinary->setChecked(true);
    for (const char* text : {"256", "-1", ""}) {
        EXPECT_THROW(main().sendata(text), RuntimeError) << text;
    }
    main().sendata("7");
    EXPECT_EQ(pty.receive(1), QByteArray("\x07")); // only the good one went out
}

TEST_F(SerialOutputTest, NothingGoesOutWhileNotConnected) {
    main().mnuConnect_Click();
    main().mnuConnect_Click();
    ASSERT_FALSE(main().mnuConnect->isChecked());
    main().sendata("12");
    main().sendataR("34");
    EXPECT_EQ(lamp(main().lblTX), QColor(Qt::green));
    // Connected again, the first thing the controller gets is the reply sent then.
    main().mnuConnect_Click();
    holdPump();
    ASSERT_TRUE(main().mnuConnect->isChecked());
    main().sendata("56");
    EXPECT_EQ(pty.receive(3), QByteArray("56\r"));
}

// The controller's end goes away and the next reply cannot be written: the
// person is told that it was not sent, as for a send over TCP that fails, and
// the link is taken down, whether the port still looked open when the reply
// was written or had already closed before the pump noticed.
TEST_F(SerialOutputTest, ReplyThePortDoesNotTakeIsReportedAndTheLinkGoesDown) {
    struct Case {
        const char* name;
        bool portClosedFirst;
        std::function<void()> send;
    };
    const Case cases[] = {
        {"reply on a port that still looks open", false, [this] { main().sendata("12"); }},
        {"unchanged text on a port that still looks open", false, [this] { main().sendataR("x,y"); }},
        {"reply on a port that closed before the pump noticed", true, [this] { main().sendata("12"); }},
    };
    for (const Case& c : cases) {
        testsupport::PtyPair far;
        ASSERT_TRUE(far.ok());
        options().cboCom->setEditText(far.endA());
        prompts_.clearAsked();
        LogForm().lstLog->clear();
        main().mnuConnect_Click();
        holdPump();
        ASSERT_TRUE(main().mnuConnect->isChecked()) << c.name;
        ASSERT_TRUE(waitFor([&] { return lamp(main().lblTX) == QColor(Qt::green); }));
        far.vanish();
        if (c.portClosedFirst) {
            ASSERT_TRUE(waitFor([&] { return !links().SerialComm->PortOpen(); })) << c.name;
        }
        c.send();
        EXPECT_EQ(lastMessage().section('\n', 0, 0), "The serial port did not take the text sent.") << c.name;
        EXPECT_EQ(logEntriesContaining("Serial port " + far.endA() + " write failed: "), 1) << c.name;
        EXPECT_FALSE(main().mnuConnect->isChecked()) << c.name;
        EXPECT_FALSE(links().SerialComm->PortOpen()) << c.name;
        EXPECT_EQ(lamp(main().lblconnected), QColor(Qt::red)) << c.name;
        EXPECT_EQ(lamp(main().lblTX), QColor(Qt::green)) << c.name;
        // Once down, further replies are not sent, as with no link.
        main().sendata("13");
        EXPECT_EQ(prompts_.asked().size(), 1) << c.name;
    }
}

// A controller that does not read for a while fills the port's output: the
// replies wait for it, the link stays up and nothing is reported; once it
// reads, every reply arrives whole and in order.
TEST_F(SerialOutputTest, RepliesWaitForAControllerThatReadsLate) {
    main().mnuConnect_Click();
    holdPump();
    ASSERT_TRUE(main().mnuConnect->isChecked());
    QByteArray wire;
    for (int i = 0; i < 300; ++i) {
        const QString reply = QString::number(i).rightJustified(999, '.');
        main().sendata(reply);
        wire += reply.toLatin1() + '\r';
    }
    EXPECT_TRUE(main().mnuConnect->isChecked());
    EXPECT_TRUE(links().SerialComm->PortOpen());
    EXPECT_EQ(lastMessage(), "");
    EXPECT_EQ(LogForm().entries().join('|'), "");
    const QByteArray received = pty.receive(wire.size());
    EXPECT_EQ(received.size(), wire.size());
    EXPECT_TRUE(received == wire);
    EXPECT_TRUE(main().mnuConnect->isChecked());
}

// Disconnecting while replies still wait for a controller that does not
// read: what it never took is noted in the log window with its count.
TEST_F(SerialOutputTest, RepliesNeverTakenAreNotedWhenThePortCloses) {
    main().mnuConnect_Click();
    holdPump();
    QByteArray wire;
    for (int i = 0; i < 100; ++i) {
        const QString reply = QString::number(i).rightJustified(999, '.');
        main().sendata(reply);
        wire += reply.toLatin1() + '\r';
    }
    main().mnuConnect_Click();
    ASSERT_FALSE(links().SerialComm->PortOpen());
    const QStringList notes = LogForm().entries().filter("Closing the serial port: ");
    ASSERT_EQ(notes.size(), 1) << LogForm().entries().join('|').toStdString();
    const QRegularExpressionMatch note =
        QRegularExpression("Closing the serial port: (\\d+) bytes not taken by the controller discarded").match(notes[0]);
    ASSERT_TRUE(note.hasMatch()) << notes[0].toStdString();
    const qsizetype discarded = note.captured(1).toLongLong();
    ASSERT_GT(discarded, 0);
    // What the port took before it closed reaches the controller whole,
    // however long the pseudo-terminals take to pass it on.
    const QByteArray received = pty.receive(int(wire.size() - discarded));
    EXPECT_EQ(received.size(), wire.size() - discarded);
    EXPECT_TRUE(wire.startsWith(received));
}

// A reply sent while the port's open fails, from a timer that runs while the
// failure's message is on the screen, is the toggle's business: one message,
// and the link ends down without a second attempt to open it.
TEST_F(SerialOutputTest, ReplyWhileThePortFailsToOpenLeavesTheToggleAlone) {
    struct SendingPrompts : ScriptedPrompts {
        std::function<void()> whileOpen;
        int msgBox(const QString& text, int buttons, const QString& title) override {
            if (whileOpen) std::exchange(whileOpen, nullptr)();
            return ScriptedPrompts::msgBox(text, buttons, title);
        }
    } sending;
    setPrompts(&sending);
    struct Restore {
        ScriptedPrompts& back;
        ~Restore() { setPrompts(&back); }
    } restore{prompts_};
    sending.whileOpen = [this] { main().sendata("12"); };
    options().cboCom->setEditText("/nonexistent/ttyZ9");
    main().mnuConnect_Click();
    EXPECT_EQ(sending.asked().size(), 1);
    EXPECT_FALSE(main().mnuConnect->isChecked());
    EXPECT_FALSE(links().SerialComm->PortOpen());
}

TEST_F(LinkFixture, BinaryReplyOverTheGatewayEndsWithCarriageReturn) {
    Gateway gateway;
    options().optTCP->setChecked(true);
    options().txtIP->setText("127.0.0.1");
    options().txtPort->setText(QString::number(gateway.port()));
    options().txtPassword->setText("pw");
    main().mnuConnect_Click();
    holdPump();
    ASSERT_TRUE(main().mnuConnect->isChecked()) << lastMessage().toStdString();
    main().mnuUseBinary->setChecked(true);
    main().sendata("65");
    ASSERT_TRUE(waitFor([&] { return gateway.received().size() >= 4; }));
    EXPECT_EQ(gateway.received(), QByteArray("pwA\r"));
}

} // namespace
