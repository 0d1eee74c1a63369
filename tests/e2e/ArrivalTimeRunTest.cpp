// A controller streams lines 5 ms apart while a box holds the interpreter:
// once the box is answered, the data log gives each line the time it
// arrived, not the moment of the answer.
#include "PacedGateway.h"
#include "RunningProgram.h"
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using testsupport::waitFor;

// Some 6,000 characters: more than the queue's default size takes.
constexpr int kLines = 1000;
constexpr int kSpacingMs = 5;
constexpr int kStreamMs = 60000;

TEST(ArrivalTimeRun, LinesSentWhileTheControllersBoxIsUpKeepTheirTime) {
    testsupport::PacedGateway gateway;
    QTemporaryDir dir;
    const QString macro = dir.path() + "/arrival.zmc";
    // The queue keeps its default size: what it has no room for waits in the
    // socket, and keeps the time it came there.
    e2e::writeMacro(macro, QString("!NAMD arrival.txt\n!SAVD ON\n!PLOT ON\n"
                                   "!PORT TCP,127.0.0.1,%1\n!CONN ON\nENDMAC\n")
                               .arg(gateway.port()));
    const QString box = dir.path() + "/box-up";
    e2e::RunningProgram program({macro}, {"VZ_SCRIPTED_ANSWERS=No", "VZ_SCRIPTED_BOX_FILE=" + box});
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(waitFor([&] { return gateway.connected(); }));
    gateway.say("!MRYN Go on?,!LOGD on\r");
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(box); }));
    gateway.stream(kLines, kSpacingMs);
    ASSERT_TRUE(waitFor([&] { return gateway.streamed(); }, kStreamMs));
    EXPECT_TRUE(QFileInfo::exists(box)) << "the box was answered before the lines were all sent";
    QFile::remove(box);
    const auto times = [] { return testsupport::streamedTimes(e2e::dataLog("arrival.txt")); };
    ASSERT_TRUE(waitFor([&] { return times().size() >= kLines; })) << times().size();
    const QString wrong = testsupport::arrivalMismatch(times(), gateway.sentAt(), 0.25, 50);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.toStdString();
    EXPECT_EQ(program.process().state(), QProcess::Running);
}

} // namespace
