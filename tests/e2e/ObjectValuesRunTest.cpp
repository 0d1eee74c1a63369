#include "RunningProgram.h"
#include "TestSupport.h"
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

using e2e::dataLog;

// A controller sets objects' values over TCP and reads them back through
// named values in a logged line.
void setAndReadBack(const char* lines) {
    e2e::LinkedProgram program("!NAMD objects.txt\n");
    QTcpSocket* peer = program.accept();
    ASSERT_NE(peer, nullptr) << "the program did not connect";
    peer->write(lines);
    peer->flush();
    EXPECT_TRUE(testsupport::waitFor([] { return dataLog("objects.txt").contains("m=42 c=3"); }))
        << dataLog("objects.txt").toStdString();
}

TEST(ObjectValuesRun, ControllerSetsAndReadsObjects) {
    setAndReadBack("!POBJ OBUTTON.b1=10,90\r!POBJ b1=42\r!POBJ OLIST.L1=50,80,,,,a,b,c\r!LOGD m=(b1) c=(L1.C)\r");
}

TEST(ObjectValuesRun, ControllerSetsAndReadsAMeter) {
    setAndReadBack("!POBJ OMETER.m1=10,90\r!POBJ m1=42\r!POBJ OLIST.L1=50,80,,,,a,b,c\r!LOGD m=(m1) c=(L1.C)\r");
}

} // namespace
