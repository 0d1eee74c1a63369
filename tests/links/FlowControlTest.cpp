// A controller that sends faster than the interpreter takes its lines is held
// back by the links, never cut off: with the default queue size everything
// it sends ends up in the data log, in order, and the link stays up.
#include "LinkFixture.h"
#include "PtyPair.h"
#include "ThreadedGateway.h"
#include "documents/DataLog.h"
#include "interpreter/ProcessData.h"
#include "platform/SerialControl.h"
#include "state/LineHold.h"
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>

using testsupport::PtyPair;
using testsupport::ThreadedGateway;
using testsupport::waitFor;

namespace {

constexpr int kBurstLines = 200000;
constexpr int kLongRunMs = 100000;

// "i,2i,3i" lines: each one's first value tells where it belongs.
QByteArray dataLines(int count) {
    QByteArray out;
    out.reserve(qsizetype(count) * 24);
    for (int i = 0; i < count; ++i)
        out += QByteArray::number(i) + ',' + QByteArray::number(2 * i) + ',' + QByteArray::number(3 * i) + '\r';
    return out;
}

class FlowControlTest : public LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        ASSERT_EQ(options().txtBuffer->text(), "3000"); // the default queue size
        run("NAMD", " flow.txt");
        main().mnuPlotData->setChecked(true);
        main().tbTimeStamp->setChecked(false);
        main().mnuSavDat->setChecked(true);
    }

    void useGateway(quint16 port) {
        options().optTCP->setChecked(true);
        options().txtIP->setText("127.0.0.1");
        options().txtPort->setText(QString::number(port));
        main().mnuConnect_Click();
        holdPump();
        ASSERT_TRUE(main().mnuConnect->isChecked()) << lastMessage().toStdString();
        session().rawdatain.clear();
        session().rawdatain.resetPeak();
    }

    void runPump() {
        pump().Timer3.start();
        pump().Timer4.start();
    }

    // The values of each logged line ("time, bits, v0, v1, ...").
    static QList<QList<double>> logged() {
        QFile f(dataLogPath());
        QList<QList<double>> rows;
        if (!f.open(QIODevice::ReadOnly)) return rows;
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QList<QByteArray> fields = line.trimmed().split(',');
            if (fields.size() < 3) continue;
            QList<double> values;
            for (qsizetype i = 2; i < fields.size(); ++i) values << fields[i].trimmed().toDouble();
            rows << values;
        }
        return rows;
    }

    static qsizetype loggedCount() {
        QFile f(dataLogPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll().count('\n') : 0;
    }

    // Each row holds the values the i-th line carried.
    static void expectRows(const QList<QList<double>>& rows, int count,
                           const std::function<QList<double>(int)>& expected) {
        ASSERT_EQ(rows.size(), count);
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(rows[i], expected(i)) << "line " << i;
    }

    void expectStillConnected() {
        EXPECT_TRUE(main().mnuConnect->isChecked());
        EXPECT_TRUE(prompts_.asked().isEmpty()) << lastMessage().toStdString();
        EXPECT_EQ(logEntriesContaining("discarded"), 0);
    }

    // Limit plus the longest line the stream holds.
    static constexpr qsizetype kMostQueued = 3000 + 24;
};

QList<double> tripled(int i) { return {double(i), 2.0 * i, 3.0 * i}; }

TEST_F(FlowControlTest, TcpBurstArrivesWholeAndInOrder) {
    ThreadedGateway gateway(dataLines(kBurstLines));
    useGateway(gateway.port());
    gateway.go();
    runPump();
    ASSERT_TRUE(waitFor([] { return loggedCount() >= kBurstLines; }, kLongRunMs)) << loggedCount();
    EXPECT_TRUE(gateway.finished());
    expectRows(logged(), kBurstLines, tripled);
    expectStillConnected();
    EXPECT_LE(session().rawdatain.peak(), kMostQueued);
}

// A burst far longer than one pass keeps the event loop turning while it is
// worked off: a timer that asks to run every millisecond finds the queue's
// front line again and again all through the burst, never only at its ends.
TEST_F(FlowControlTest, TcpBurstLetsTheEventLoopTurnAllThrough) {
    ThreadedGateway gateway(dataLines(kBurstLines));
    useGateway(gateway.port());
    QList<int> seen; // the first value of the line at the queue's front, each time the timer ran
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&seen, this] {
        const QStringView front = session().rawdatain.view();
        const qsizetype comma = front.indexOf(u',');
        bool ok = false;
        const int line = comma > 0 ? front.first(comma).toInt(&ok) : 0;
        if (ok) seen << line;
    });
    watch.start();
    gateway.go();
    runPump();
    ASSERT_TRUE(waitFor([] { return loggedCount() >= kBurstLines; }, kLongRunMs)) << loggedCount();
    watch.stop();
    expectRows(logged(), kBurstLines, tripled);
    std::sort(seen.begin(), seen.end());
    seen.prepend(0);
    seen << kBurstLines;
    int widest = 0;
    for (qsizetype i = 1; i < seen.size(); ++i) widest = std::max(widest, seen[i] - seen[i - 1]);
    EXPECT_LE(widest, kBurstLines / 8) << "lines worked off between two turns of the event loop";
}

TEST_F(FlowControlTest, SerialBurstArrivesWholeAndInOrder) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    options().cboCom->setEditText(pty.endA());
    main().mnuConnect_Click();
    holdPump();
    ASSERT_TRUE(main().mnuConnect->isChecked()) << lastMessage().toStdString();
    session().rawdatain.clear();
    session().rawdatain.resetPeak();

    const QByteArray stream = dataLines(kBurstLines);
    ASSERT_EQ(pty.peer().write(stream), stream.size());
    runPump();
    ASSERT_TRUE(waitFor([] { return loggedCount() >= kBurstLines; }, kLongRunMs)) << loggedCount();
    expectRows(logged(), kBurstLines, tripled);
    expectStillConnected();
    EXPECT_LE(session().rawdatain.peak(), kMostQueued);
}

// While the interpreter is held the program takes nothing, so the sender's
// writes block once the system's buffers are full; afterwards all arrives.
// The wait holds on the scripted clock until the sender has been blocked,
// however long a busy machine takes to get it there.
TEST_F(FlowControlTest, HeldInterpreterSlowsTheSender) {
    constexpr int kLines = 50000; // about 1 MB, far more than the buffers on the way hold
    ThreadedGateway gateway(dataLines(kLines), 4096, 16 * 1024);
    useGateway(gateway.port());
    std::int64_t writtenWhileHeld = -1;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (linesHeld() == 0 || writtenWhileHeld >= 0) return;
        if (gateway.blocks() > 0) {
            writtenWhileHeld = gateway.written();
            clock_.advance(3); // the wait's seconds are over
        }
    });
    // Past the test's patience the wait is let go all the same, and the test fails.
    QTimer patience;
    patience.setSingleShot(true);
    QObject::connect(&patience, &QTimer::timeout, [this] { clock_.advance(3); });
    session().rawdatain.setText("!WAIT 2\r!WAIT 0\r"); // seconds
    gateway.go();
    watch.start(0);
    patience.start(testsupport::kPatienceMs);
    ProcessData();
    watch.stop();
    EXPECT_TRUE(patience.isActive()) << "the sender was never blocked while the lines were held";
    patience.stop();
    runPump();
    ASSERT_TRUE(waitFor([] { return loggedCount() >= kLines; }, kLongRunMs)) << loggedCount();
    EXPECT_GT(gateway.blocks(), 0);
    EXPECT_GE(writtenWhileHeld, 0);
    EXPECT_LT(writtenWhileHeld, dataLines(kLines).size() / 2) << "the sender was not held back";
    expectRows(logged(), kLines, tripled);
    expectStillConnected();
}

// On the gateway every frame carries its checksum byte. The pieces the
// gateway writes end in the middle of frames, and the queue's limit falls
// anywhere in a frame's text; every frame still becomes its line.
TEST_F(FlowControlTest, BinaryFramesWithChecksumSplitAnywhereAllArrive) {
    constexpr int kFrames = 50000;
    QByteArray frames;
    const auto values = [](int i) { return QList<int>{i % 256, (7 * i) % 256, (13 * i + 5) % 256}; };
    for (int i = 0; i < kFrames; ++i) {
        int sum = 0;
        for (int v : values(i)) {
            frames += char(v);
            sum += v;
        }
        frames += char(sum % 256);
    }
    ThreadedGateway gateway(frames, 1001);
    useGateway(gateway.port()); // the greeting comes as text
    main().mnuUseBinary->setChecked(true);
    run("NUMB", " 3");
    gateway.go();
    runPump();
    ASSERT_TRUE(waitFor([] { return loggedCount() >= kFrames; }, kLongRunMs)) << loggedCount();
    expectRows(logged(), kFrames, [&](int i) {
        QList<double> row;
        for (int v : values(i)) row << v;
        return row;
    });
    expectStillConnected();
    EXPECT_EQ(logEntriesContaining("Checksum error"), 0);
}

// What the gateway sent before it hung up is still worked off.
TEST_F(FlowControlTest, LinesSentBeforeAHangUpAllArrive) {
    constexpr int kLines = 20000;
    ThreadedGateway gateway(dataLines(kLines));
    gateway.hangUpWhenDone();
    useGateway(gateway.port());
    gateway.go();
    runPump();
    ASSERT_TRUE(waitFor([] { return loggedCount() >= kLines; }, kLongRunMs)) << loggedCount();
    expectRows(logged(), kLines, tripled);
    EXPECT_FALSE(main().mnuConnect->isChecked());
}

} // namespace
