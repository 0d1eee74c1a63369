/*
 * A TCP peer linked to the real program sends lines one at a time, checks the data log and the
 * images written under the documents folder. The named snapshot is checked by its name, read back
 * as the log's last line, and by the image's size. The automatic one is checked only by its file
 * becoming readable.
 */
#include "RunningProgram.h"
#include "TestSupport.h"
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using e2e::dataLog;
using e2e::documentsPath;

// A controller over TCP takes a named snapshot, reads its name back into the
// data log, then lets the plot's maximum take the automatic one.
TEST(SnapshotRun, ControllerSnapshotsByNameAndAtTheMaximum) {
    e2e::LinkedProgram program("!NAMD snaps.txt\n"
                               "!PLOT ON\n");
    QTcpSocket* peer = program.accept();
    ASSERT_NE(peer, nullptr) << "the program did not connect";
    // Each line ends in a carriage return and is followed by a wait whose condition never holds,
    // so it spaces each line from the next.
    auto send = [&](const QString& line) {
        peer->write((line + "\r").toLatin1());
        peer->flush();
        testsupport::waitFor([] { return false; }, 30);
    };

    send("!APDT OFF");
    send("!JPGQ 50");
    for (int i = 0; i < 3; ++i) send(QString("%1,20,30").arg(i * 10));
    send("!SNAP s1");
    send("!LOGD (SNAPNAME)");
    ASSERT_TRUE(testsupport::waitFor([] { return dataLog("snaps.txt").contains("s1.jpg"); }))
        << dataLog("snaps.txt").toStdString();
    EXPECT_TRUE(dataLog("snaps.txt").trimmed().endsWith("s1.jpg")) << dataLog("snaps.txt").toStdString();
    const QImage shot(documentsPath("Snapshots/s1.jpg"));
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(shot.width(), 100);
    EXPECT_GT(shot.height(), 50);

    send("!FLSH OFF");
    send("!PNTS 5");
    send("!ASNP ON");
    for (int i = 0; i < 5; ++i) send(QString("%1,40,50").arg(i));
    EXPECT_TRUE(testsupport::waitFor([] { return !QImage(documentsPath("Snapshots/ASave.jpg")).isNull(); }));
}

} // namespace
