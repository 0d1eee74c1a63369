// A plot file's question holds the interpreter while the controller streams
// lines 5 ms apart: once it is answered, the data log gives each line the
// time it arrived, not the moment of the answer.
#include "LinkFixture.h"
#include "PacedGateway.h"
#include "documents/DataLog.h"
#include "interpreter/ProcessData.h"
#include "links/Pump.h"
#include "platform/Clock.h"
#include "state/WorkOrigin.h"
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <memory>

using testsupport::waitFor;

namespace {

constexpr int kLines = 600;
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
    // The queue holds all the lines, as a queue big enough for what waits does.
    options().txtBuffer->setText("100000");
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

} // namespace
