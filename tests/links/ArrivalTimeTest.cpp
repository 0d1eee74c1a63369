// A plot file's question holds the interpreter while the controller streams
// lines 5 ms apart: once it is answered, the data log gives each line the
// time it arrived, not the moment of the answer.
#include "LinkFixture.h"
#include "PacedGateway.h"
#include "PtyPair.h"
#include "platform/SerialControl.h"
#include "documents/DataLog.h"
#include "interpreter/ProcessData.h"
#include "links/LinkIntake.h"
#include "links/Links.h"
#include "links/Pump.h"
#include "platform/Clock.h"
#include "state/WorkOrigin.h"
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTcpSocket>
#include <functional>
#include <memory>

using testsupport::waitFor;

namespace {

// Some 6,000 characters: more than the queue's default size takes.
constexpr int kLines = 1000;
constexpr int kSpacingMs = 5;
constexpr int kStreamMs = 60000;

QString dataLogText() {
    QFile f(dataLogPath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

using ArrivalTimeTest = LinkFixture;

TEST_F(ArrivalTimeTest, LinesSentWhileAPlotFilesQuestionIsUpKeepTheirTime) {
    // The lines are timed against the gateway's clock: the system's.
    setAppClock(nullptr);
    testsupport::PacedGateway gateway;
    run("NAMD", " arrival.txt");
    main().mnuPlotData->setChecked(true);
    main().tbTimeStamp->setChecked(false);
    main().mnuSavDat->setChecked(true);
    // The queue has the program's default size: what it has no room for
    // waits in the socket, and keeps the time it came there.
    options().txtBuffer->setText("4096");
    // The plot file's message text reaches outside: the controller's first
    // message sets off the question.
    const auto file = std::make_shared<WorkOrigin>("/plots/ask.plt");
    session().rawdatain.append(QStringLiteral("!POBJ oMessage.C=!SEND fired\r"), file);
    while (session().rawdatain.firstLineEnd() >= 0) ProcessData();
    holdPump();
    // The question stays up, as a person's does, until every line is sent.
    bool streamedWhileUp = false;
    prompts_.answerMsg(Prompts::No);
    prompts_.whileMessageBoxUp([&] {
        gateway.stream(kLines, kSpacingMs);
        streamedWhileUp = waitFor([&] { return gateway.streamed(); }, kStreamMs);
    });
    options().optTCP->setChecked(true);
    options().txtIP->setText("127.0.0.1");
    options().txtPort->setText(QString::number(gateway.port()));
    main().mnuConnect_Click();
    ASSERT_TRUE(waitFor([&] { return gateway.connected(); }));
    gateway.say("hello\r");
    pump().Timer3.start();
    pump().Timer4.start();
    const auto times = [] {
        flushLogs();
        return testsupport::streamedTimes(dataLogText());
    };
    ASSERT_TRUE(waitFor([&] { return times().size() >= kLines; }, kStreamMs)) << times().size();
    ASSERT_EQ(prompts_.asked().size(), 1);
    EXPECT_TRUE(prompts_.asked()[0].text.contains("/plots/ask.plt")) << prompts_.asked()[0].text.toStdString();
    EXPECT_TRUE(streamedWhileUp);
    const QString wrong = testsupport::arrivalMismatch(times(), gateway.sentAt(), 0.25, 50);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.toStdString();
}

// Lines the socket or the port held while the queue had no room for them
// are taken once room frees, and keep the time they reached the program.
void heldLinesKeepTheirTime(ScriptedClock& clock, ScriptedPrompts& prompts,
                            const std::function<void(const QByteArray&)>& send, const std::function<qint64()>& waiting) {
    const QDate day(2026, 1, 5);
    // A box holds the interpreter while the lines come.
    bool held = false;
    prompts.answerMsg(Prompts::No);
    prompts.whileMessageBoxUp([&] {
        clock.set(QDateTime(day, QTime(12, 0, 1)));
        send("1,7\r");
        if (!waitFor([] { return session().rawdatain.view() == u"1,7\r"; })) return;
        clock.set(QDateTime(day, QTime(12, 0, 2, 500)));
        send("2,7\r3,");
        if (!waitFor([&] { return waiting() == 6; })) return;
        clock.set(QDateTime(day, QTime(12, 0, 4)));
        send("7\r");
        held = waitFor([&] { return waiting() == 8; });
        // Room frees long after: the queue takes the held lines now.
        clock.set(QDateTime(day, QTime(12, 0, 9)));
    });
    session().rawdatain.append(QStringLiteral("!MRYN Go on?\r"));
    for (int i = 0; i < 6 && (!session().rawdatain.isEmpty() || waiting() > 0); ++i) {
        while (session().rawdatain.firstLineEnd() >= 0) ProcessData();
        pullFromLinks();
    }
    ASSERT_TRUE(held) << session().rawdatain.view().toString().toStdString();
    EXPECT_EQ(waiting(), 0);
    flushLogs();
    QList<double> apart;
    const QStringList rows = dataLogText().split("\r\n", Qt::SkipEmptyParts);
    for (const QString& row : rows) apart << row.section(',', 0, 0).toDouble() - rows[0].section(',', 0, 0).toDouble();
    EXPECT_EQ(apart, (QList<double>{0, 1.5, 3})) << rows.join(" | ").toStdString();
}

class HeldLinesTest : public LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        clock_.set(QDateTime(QDate(2026, 1, 5), QTime(12, 0, 0)));
        run("NAMD", " held.txt");
        main().mnuPlotData->setChecked(true);
        main().tbTimeStamp->setChecked(false);
        main().mnuSavDat->setChecked(true);
        options().txtBuffer->setText("4"); // one line's room
    }
};

TEST_F(HeldLinesTest, BytesTheSocketHeldKeepTheTimeTheyCame) {
    testsupport::PacedGateway gateway;
    options().optTCP->setChecked(true);
    options().txtIP->setText("127.0.0.1");
    options().txtPort->setText(QString::number(gateway.port()));
    main().mnuConnect_Click();
    ASSERT_TRUE(waitFor([&] { return gateway.connected(); }));
    QTcpSocket& socket = *links().sckclient;
    heldLinesKeepTheirTime(clock_, prompts_, [&](const QByteArray& b) { gateway.say(b); },
                           [&] { return socket.bytesAvailable(); });
}

TEST_F(HeldLinesTest, BytesThePortHeldKeepTheTimeTheyCame) {
    testsupport::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    options().cboCom->setEditText(pty.endA());
    main().mnuConnect_Click();
    holdPump();
    ASSERT_TRUE(main().mnuConnect->isChecked()) << lastMessage().toStdString();
    heldLinesKeepTheirTime(clock_, prompts_, [&](const QByteArray& b) { pty.send(b); },
                           [] { return qint64(links().SerialComm->InBufferCount()); });
}

} // namespace
