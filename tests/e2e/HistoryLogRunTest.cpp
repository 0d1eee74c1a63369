// A controller's stream in history mode, where every line brings its own
// time: fields of every awkward shape, channel multipliers and offsets and
// the stamp switch changed between lines. The data log's bytes are pinned
// whole, so that any change in how the real program reads, scales or writes
// a line shows here.
#include "RunningProgram.h"
#include "TestSupport.h"
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

using e2e::dataLog;

TEST(HistoryLogRun, TheDataLogHoldsTheseBytes) {
    e2e::LinkedProgram program("!NAMD history.txt\n!SAVD ON\n!PLOT ON\n");
    QTcpSocket* peer = program.accept();
    ASSERT_NE(peer, nullptr) << "the program did not connect";
    const char* const lines[] = {
        "!TSMP OFF",
        "!HISS 01/02/26 10:00:00",
        "!HISD 01/02/26 10:00:01,0,-0,007,.5,0.50,5.,1e3,+3,  ,x",
        "!HISD 0.25,0.0001,0.00001,-0.5,123456789012345,1234567890123456,12345678.9012345,-.,1.5E-7,1d3",
        "!HISD 0.25,1,2,3,4,5,6,7,8,9,10,11,12",
        "!AMTH 1,2,0.5",
        "!AMTH 11,10,0",
        "!HISD 0.5,1.5,1.5,1.5,,,,,,,,,1.5",
        "!HISD 0.5,%1010",
        "!HISD 0.5,1e400,5,-1e400",
        "msg between",
        "!LOGD mark",
        "!AMUL 0.5",
        "!TSMP ON",
        "!HISD 0.01,4,4,4,4",
        "!HISD 0.01, 5 ,x5,5x,0.10",
        "!AMTH 0,1,0",
        "!AMTH 1,1,0",
        "!AMTH 11,1,0",
        "!HISD 1,0,0.1,0.01,-0.001,100000000000000,99999999999999.9,1e-5,00,-00.5",
        "!HISD 1,%x1 0",
        "!TSMP OFF",
        // Outside its own time, a line in history mode is drawn, not logged.
        "7,7,7",
        "!LOGD end",
    };
    QByteArray stream;
    for (const char* line : lines) stream += QByteArray(line) + '\r';
    peer->write(stream);
    peer->flush();
    ASSERT_TRUE(testsupport::waitFor([] { return dataLog("history.txt").endsWith(" end\r\n"); }))
        << dataLog("history.txt").toStdString();
    const QString expected = "1.000, ,0,0,7,.5,.5,5,1000,3,,0\r\n"
                             "1.250, ,.0001,1E-05,-.5,123456789012345,1.23456789012346E+15,12345678.9012345,0,1.5E-07,1000\r\n"
                             "1.500, ,1,2,3,4,5,6,7,8,9,10,11,12\r\n"
                             "2.000, ,1.5,3.5,1.5,,,,,,,,,15\r\n"
                             "3.000,1010,,10.5,\r\n"
                             " mark\r\n"
                             "01/02/26 10:00:03.01,3.010,1010,2,8.5,4,4\r\n"
                             "01/02/26 10:00:03.02,3.020,1010,2.5,.5,5,.1\r\n"
                             "01/02/26 10:00:04.02,4.020,1010,0,.1,.01,-.001,100000000000000,99999999999999.9,1E-05,0,-.5\r\n"
                             " end\r\n";
    EXPECT_EQ(dataLog("history.txt").toStdString(), expected.toStdString());
}

} // namespace
