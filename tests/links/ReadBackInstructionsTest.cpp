#include "LinkFixture.h"
#include "PtyPair.h"
#include "core/Globals.h"
#include "platform/SerialControl.h"
#include "core/PlotState.h"
#include "windows/PromptWindows.h"
#include <QLineEdit>
#include <QPushButton>
#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTest>
#include <QPlainTextEdit>
#include <QTimer>
#include <atomic>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

using testsupport::PtyPair;
using testsupport::visible;
using testsupport::waitFor;

namespace {

// The program talks to a controller over a pseudo-terminal pair; what the
// controller's end receives is read back.
class ReadBackTest : public LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        ASSERT_TRUE(pty.ok());
        options().cboCom->setEditText(pty.endA());
        main().mnuConnect_Click();
        holdPump();
        ASSERT_TRUE(main().mnuConnect->isChecked()) << lastMessage().toStdString();
    }
    // Runs an instruction line, then a marker, and returns what arrived
    // before the marker: what the instruction sent, or nothing.
    QString answer(const QString& line) {
        ProgramFixture::run(line); // a failure is reported, as the interpreter reports it
        run("SRAW", " |");
        QByteArray got;
        waitFor([&] {
            got += pty.receive(1, 0);
            return got.endsWith('|');
        });
        got.chop(1);
        return QString::fromLatin1(got);
    }
    // The controller's reply waits at the program's port before a grab asks
    // for it, the port's receive event held meanwhile, so that however late
    // the pseudo-terminals pass it on, the grab finds it there.
    void replyWaits(const QByteArray& reply) {
        links().SerialComm->setRThreshold(0);
        ASSERT_TRUE(pty.send(reply));
        ASSERT_TRUE(waitFor([&] { return links().SerialComm->InBufferCount() == reply.size(); }));
    }
    // A fresh point as the user marks it on the plot.
    void mark(double x, double y) {
        session().markX = x;
        session().markY = y;
        session().markPanelX = "X";
        session().markPanelY = "Y";
    }
    PtyPair pty;
};

TEST_F(ReadBackTest, MarkedPointAnswers) {
    struct Case {
        const char* name;
        bool marked;
        double tDiv;
        const char* line;
        const char* sent;
    };
    const Case cases[] = {
        {"no point, position", false, 1, "!GETX", "255\r"},
        {"no point, time", false, 1, "!GETX R", "0\r"},
        {"no point, value", false, 1, "!GETY r", "0\r"},
        {"percent of the time axis", true, 1, "!GETX", "025\r"},
        {"time in minutes", true, 60, "!GETX R", "0.5\r"},
        {"percent of the analog axis", true, 1, "!GETY", "050\r"},
        {"analog value with its mask", true, 1, "!GETY R", "125.0\r"},
    };
    for (const Case& c : cases) {
        session().markPanelX.clear();
        session().markPanelY.clear();
        if (c.marked) mark(30, 125);
        Plot().TDiv = c.tDiv;
        EXPECT_EQ(visible(answer(c.line)), visible(c.sent)) << c.name;
    }
}

TEST_F(ReadBackTest, APointIsReadOnce) {
    mark(30, 125);
    EXPECT_EQ(answer("!GETX"), "025\r");
    EXPECT_EQ(session().markPanelX, "R");
    EXPECT_EQ(session().markPanelY, "Y");
    EXPECT_EQ(answer("!GETX"), "255\r");
    EXPECT_EQ(answer("!GETY"), "050\r");
    EXPECT_EQ(answer("!GETY"), "255\r");
    mark(30, 125);
    run("CLXY", "");
    EXPECT_EQ(session().markX, 255);
    EXPECT_EQ(session().markPanelX, "");
    EXPECT_EQ(answer("!GETX R"), "0\r");
}

TEST_F(ReadBackTest, AnAxisWithoutSpanIsReportedAndAnswersNothing) {
    Plot().TMin = 10;
    Plot().TMax = 10;
    mark(10, 125);
    const int before = logEntriesContaining("Division by zero");
    EXPECT_EQ(answer("!GETX"), "");
    EXPECT_EQ(logEntriesContaining("Division by zero"), before + 1);
    // Nor has a time unit of nothing a marked time to answer with.
    Plot().TDiv = 0;
    mark(10, 125);
    EXPECT_EQ(answer("!GETX R"), "");
    EXPECT_EQ(logEntriesContaining("Division by zero"), before + 2);
}

TEST_F(ReadBackTest, TextsAndCharacters) {
    struct Case { const char* line; const char* sent; };
    const Case cases[] = {
        {"!SEND  word", "word\r"},   {"!SEND  ", "\r"},          {"!READ  word ", "word\r"},
        {"!READ  ", ""},             {"!SRAW  word", " word"},  {"!BSND 65", "A\r"},
        {"!BSND 65.9", "A\r"},       {"!BSND  A", "A\r"},       {"!BSND 0", ""},
        {"!BSND 256", ""},           {"!GETD 3", "7\r"},         {"!GETD 2.5", "x\r"},
    };
    G().DataVal[3] = 7;
    G().DataVal[2] = "x";
    for (const Case& c : cases) EXPECT_EQ(visible(answer(c.line)), visible(c.sent)) << c.line;
    const int before = logEntriesContaining("Subscript out of range");
    EXPECT_EQ(answer("!GETD 100"), "");
    EXPECT_EQ(logEntriesContaining("Subscript out of range"), before + 1);
}

TEST_F(ReadBackTest, PlotTimeToHundredths) {
    session().lineTime = 12.3456;
    EXPECT_EQ(answer("!GETT"), "12.35\r");
    session().lineTime = 3;
    EXPECT_EQ(answer("!GETT"), "3.00\r");
}

TEST_F(ReadBackTest, GrabTakesTheReplyFromThePort) {
    // With no reply the grab waits its second, then gives up.
    QElapsedTimer took;
    took.start();
    run("GRAB", "");
    EXPECT_GE(took.elapsed(), 900);
    EXPECT_EQ(session().grabText.read(), "?");
    EXPECT_EQ(links().SerialComm->RThreshold(), 1);

    replyWaits("12,34\r");
    run("GRAB", "");
    EXPECT_EQ(session().grabText.read(), "12 34 ");
    EXPECT_EQ(links().SerialComm->RThreshold(), 1);
    EXPECT_FALSE(queue().contains("12")); // the reply was the grab's, not the queue's
}

// A grab within a run, while the pump ticks and pulls what waits in the
// links: the reply is still the grab's.
TEST_F(ReadBackTest, GrabWithinARunKeepsTheReplyFromThePump) {
    QTimer reply;
    reply.setSingleShot(true);
    QObject::connect(&reply, &QTimer::timeout, [&] { pty.send("12,34\r"); });
    session().grabText = "?";
    session().rawdatain.append(QString("!GRAB 2\r"));
    pump().Timer3.start();
    reply.start(300);
    ASSERT_TRUE(testsupport::waitFor([&] { return session().grabText.read() != "?" && queue().isEmpty(); }, 10000));
    EXPECT_EQ(session().grabText.read(), "12 34 ");
    EXPECT_EQ(links().SerialComm->RThreshold(), 1);
}

// Each line of a reply is read as the link reads lines: UTF-8 where it is
// UTF-8, byte for byte where it is not.
TEST_F(ReadBackTest, GrabReadsTheReplyAsTheLinkReadsLines) {
    replyWaits("25\xc2\xb0" "C\r22\xb0" "C\r");
    run("GRAB", "");
    EXPECT_EQ(session().grabText.read(), QString::fromUtf8("25\xc2\xb0" "C 22\xc2\xb0" "C "));
}

// A reply ended by CR LF, or by line feeds alone, ends its lines as the
// link's lines end: no line feed is left to break the line it is put into.
TEST_F(ReadBackTest, GrabTakesLineFeedsAsLineEnds) {
    const std::pair<const char*, const char*> cases[] = {{"12,34\r\n", "12 34 "}, {"1\n2\n", "1 2 "}};
    for (const auto& [reply, grabbed] : cases) {
        replyWaits(reply);
        run("GRAB", "");
        EXPECT_EQ(visible(session().grabText.read()), visible(grabbed)) << visible(reply).toStdString();
    }
}

// A controller that never pauses cannot hold the grab: it ends, at ten times
// its time-out at the latest, while the stream still comes.
TEST_F(ReadBackTest, GrabEndsWhileTheControllerStreams) {
    // The controller streams from a thread of its own, so that it goes on
    // while the program's thread is busy; it stops when the test is done
    // with it or past the test's patience.
    std::atomic<bool> streaming{true};
    bool stoppedByTheTest = false;
    const int controller = ::open(pty.endB().toLocal8Bit().constData(), O_WRONLY | O_NOCTTY);
    ASSERT_GE(controller, 0);
    replyWaits("0,");
    std::thread stream([&] {
        QElapsedTimer since;
        since.start();
        while (streaming && since.elapsed() < testsupport::kPatienceMs) {
            if (::write(controller, "1,", 2) != 2) break;
            ::usleep(2000);
        }
        stoppedByTheTest = !streaming;
    });
    ASSERT_TRUE(waitFor([this] { return links().SerialComm->InBufferCount() >= 6; }));
    run("GRAB", " 0.3");
    streaming = false;
    stream.join();
    ::close(controller);
    EXPECT_TRUE(stoppedByTheTest) << "the grab ended only once the stream had";
    EXPECT_TRUE(session().grabText.read().startsWith("0 1 1 ")) << session().grabText.read().toStdString();
}

// A time-out too long to count in milliseconds is still a wait: the reply
// that comes once the grab waits is taken (the port closing ends the
// collection here, once the reply is in it).
TEST_F(ReadBackTest, GrabWithAnEndlessTimeOutWaitsForTheReply) {
    SerialControl& port = *links().SerialComm;
    bool replied = false, arrived = false;
    QTimer controller;
    QObject::connect(&controller, &QTimer::timeout, [&] {
        if (!replied && port.RThreshold() == 0) { // the grab has begun to wait
            replied = true;
            pty.send("12,34\r");
        } else if (replied && port.InBufferCount() > 0) {
            arrived = true;
        } else if (arrived && port.InBufferCount() == 0) { // the grab has taken it
            port.setPortOpen(false);
        }
    });
    // Past the test's patience the port closes all the same, and the test fails.
    QTimer patience;
    patience.setSingleShot(true);
    QObject::connect(&patience, &QTimer::timeout, [&port] { port.setPortOpen(false); });
    controller.start(0);
    patience.start(testsupport::kPatienceMs);
    run("GRAB", " 1e300");
    controller.stop();
    EXPECT_TRUE(patience.isActive()) << "the grab did not end when the port closed";
    EXPECT_EQ(session().grabText.read(), "12 34 ");
    EXPECT_EQ(links().SerialComm->RThreshold(), 1);
}

TEST_F(ReadBackTest, ValueRequestSendsItsAnswerOnlyWhenAnswered) {
    EXPECT_EQ(answer("!REQD 5,10,Enter a value, please"), "");
    ASSERT_NE(valueRequestWindow(), nullptr);
    valueRequestWindow()->tmrReq_Timer(); // timed out
    EXPECT_EQ(answer("!REQD 5,10,Again"), "");
    ASSERT_NE(valueRequestWindow(), nullptr);
    valueRequestWindow()->txtReqVal->setText("42");
    valueRequestWindow()->cmdSend->click();
    EXPECT_EQ(pty.receive(3), "42\r");
    EXPECT_EQ(valueRequestWindow(), nullptr);
}

// A second press of Enter that comes while the answer is being sent sends
// nothing more.
TEST_F(ReadBackTest, ValueRequestAnswerGoesOutOnceForTwoPresses) {
    EXPECT_EQ(answer("!REQD 5,10,Enter a value"), "");
    frmGetVal* form = valueRequestWindow();
    ASSERT_NE(form, nullptr);
    form->txtReqVal->setText("42");
    QTimer::singleShot(0, form->txtReqVal, [form] { QTest::keyClick(form->txtReqVal, Qt::Key_Return); });
    QTest::keyClick(form->txtReqVal, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(valueRequestWindow(), nullptr);
    EXPECT_EQ(answer("!BELL"), "42\r");
}

// A request that the interpreter meets while the answer to the last one goes
// out gets a window of its own.
TEST_F(ReadBackTest, RequestMetWhileAnAnswerGoesOutIsShown) {
    EXPECT_EQ(answer("!REQD 5,10,First"), "");
    ASSERT_NE(valueRequestWindow(), nullptr);
    session().rawdatain.append(QStringLiteral("!REQD 7,20,Second\r!BELL\r"));
    pump().Timer3.start(); // the pump runs among the window events
    QTest::qSleep(20);
    valueRequestWindow()->cmdSend->click();
    holdPump();
    EXPECT_EQ(pty.receive(3), " 5\r");
    frmGetVal* form = valueRequestWindow();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->textBox->toPlainText(), "Second");
    EXPECT_EQ(form->txtReqVal->text(), " 7");
}

// A long answer goes out whole.
TEST_F(ReadBackTest, LongValueRequestAnswerIsNotCut) {
    EXPECT_EQ(answer("!REQD 5,10,Paste"), "");
    ASSERT_NE(valueRequestWindow(), nullptr);
    const QByteArray text(40000, 'x');
    valueRequestWindow()->txtReqVal->setText(QString::fromLatin1(text));
    valueRequestWindow()->cmdSend->click();
    const QByteArray sent = pty.receive(text.size() + 1);
    EXPECT_EQ(sent.size(), text.size() + 1);
    EXPECT_TRUE(sent == text + "\r");
}

} // namespace
