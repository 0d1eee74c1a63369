#include "LinkFixture.h"
#include "PtyPair.h"
#include "links/SerialReceive.h"
#include "platform/SerialControl.h"
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <cmath>

using testsupport::PtyPair;

namespace {

constexpr int kLines = 200000;
constexpr int kRunLimitMs = 60000;

// The controller streams data lines as fast as the line takes them; the
// program's receiver must put every one into the queue, whole and in order.
TEST_F(LinkFixture, StreamOfDataLinesArrivesWholeAndInOrder) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    QByteArray stream;
    stream.reserve(kLines * 32);
    for (int i = 0; i < kLines; ++i) {
        stream += QByteArray::number(i) + ',' + QByteArray::number(std::sin(i / 100.0), 'f', 6) + ',' +
                  QByteArray::number(std::cos(i / 100.0), 'f', 6) + '\r';
    }

    options().cboCom->setEditText(pty.endA());
    // The fastest rate the pseudo-terminal takes.
    for (const char* baud : {"4000000", "921600", "115200"}) {
        options().cboBaud->setEditText(baud);
        prompts_.clearAsked();
        main().mnuConnect_Click();
        if (main().mnuConnect->isChecked()) break;
    }
    holdPump();
    ASSERT_TRUE(main().mnuConnect->isChecked()) << lastMessage().toStdString();
    session().rawdatain.clear();

    SerialControl& port = *links().SerialComm;
    ASSERT_EQ(pty.peer().write(stream), stream.size());

    // Play the pump without the interpreter: re-arm reception, collect what
    // waits, and take the queue's text as the interpreter would.
    QByteArray arrived;
    arrived.reserve(stream.size());
    QDeadlineTimer deadline(kRunLimitMs);
    while (arrived.size() < stream.size() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        port.setRThreshold(1);
        if (port.InBufferCount() > 0) SerialComm_OnComm();
        const qsizetype n = session().rawdatain.size();
        if (n > 0) arrived += session().rawdatain.takeFront(n).toLatin1();
    }
    ASSERT_EQ(arrived.size(), stream.size()) << "not all data arrived within the time limit";
    EXPECT_TRUE(arrived == stream) << "lines lost, reordered or split";
    EXPECT_EQ(arrived.count('\r'), kLines);
}

} // namespace
