// A meter made by the controller raises its alarm: the action text, run
// with the meter's name, writes to the data log.
#include "RunningProgram.h"

namespace {

TEST(MeterAlarmRun, ValuePastTheHighLimitRunsTheMetersAction) {
    e2e::LinkedProgram program("!NAMD meter.txt\n");
    QTcpSocket* peer = program.accept();
    ASSERT_NE(peer, nullptr) << "the program did not connect";
    peer->write("!POBJ OMETER.m1=10,90,,,0,100,20,80\r!POBJ m1.C=!LOGD alarm (ME)\r!POBJ m1=90\r");
    peer->flush();
    EXPECT_TRUE(testsupport::waitFor([] { return e2e::dataLog("meter.txt").contains("alarm m1"); }))
        << e2e::dataLog("meter.txt").toStdString();
}

} // namespace
