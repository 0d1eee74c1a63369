// A controller's automatic scaling over data whose maxima all lie below 0
// takes the largest of them, not 0.
#include "RunningProgram.h"
#include "TestSupport.h"
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

TEST(AutoScaleRun, NegativeMaximaScaleToTheLargestOfThem) {
    e2e::LinkedProgram program("!PLOT ON\n!SAVD ON\n!NAMD scale.txt\n");
    QTcpSocket* peer = program.accept();
    ASSERT_NE(peer, nullptr) << "the program did not connect";
    const QByteArray lines = "!TSMP OFF\r-5,-2\r-1,-3\r!ASCL ALL\r!LOGD (AMIN),(AMAX)\r!SEND done\r";
    EXPECT_EQ(e2e::sendAndReply(peer, lines).toStdString(), "done\r");
    const QStringList logged = e2e::dataLog("scale.txt").split("\r\n", Qt::SkipEmptyParts);
    ASSERT_FALSE(logged.isEmpty());
    EXPECT_EQ(logged.last().toStdString(), " -5,-1");
}

} // namespace
