// A controller's digital bits reach the data log whole, also when the plot
// is redrawn between the bit line and the next data line.
#include "RunningProgram.h"
#include "TestSupport.h"
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

TEST(DigitalLogRun, BitsSurviveARedrawIntoTheDataLog) {
    e2e::LinkedProgram program("!PLOT ON\n!SAVD ON\n!TSMP OFF\n!NAMD bits.txt\n");
    QTcpSocket* peer = program.accept();
    ASSERT_NE(peer, nullptr) << "the program did not connect";
    EXPECT_EQ(e2e::sendAndReply(peer, "%11001101\r!AMAX 90\r5,5,5\r!LOGD done\r!SEND (DIN)\r").toStdString(), "11001101\r");
    // "!LOGD" reopens the log, so the data line before it is on disk.
    const QString log = e2e::dataLog("bits.txt");
    const QStringList lines = log.split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << log.toStdString();
    EXPECT_EQ(lines[0].section(',', 1).toStdString(), "11001101,5,5,5");
    EXPECT_EQ(lines[1].toStdString(), " done");
}

} // namespace
