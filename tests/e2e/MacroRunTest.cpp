#include "RunningProgram.h"
#include "TestSupport.h"
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using e2e::RunningProgram;
using e2e::dataLog;
using e2e::writeMacro;

// A macro named on the command line runs from wherever it lies, and its
// routines run with their arguments.
TEST(MacroRun, CommandLineMacroRuns) {
    QTemporaryDir dir;
    const QString macro = dir.path() + "/run.zmc";
    writeMacro(macro, "' started from the command line\n"
                      "!DEFS " + dir.path() + "/run\n"
                      "!NAMD cmdline.txt\n"
                      "!MACR .Note,7\n"
                      "ENDMAC\n"
                      "Note:\n"
                      "!MATH %m1 = %m0, +, 1\n"
                      "!LOGD note %m1\n"
                      "ENDMAC\n");
    RunningProgram program({macro});
    ASSERT_TRUE(program.started());
    EXPECT_TRUE(testsupport::waitFor([] { return dataLog("cmdline.txt").contains("note 8"); }, 15000))
        << dataLog("cmdline.txt").toStdString();
}

// A macro sets up the TCP link; the gateway's data lines are plotted and
// written to the data log.
TEST(MacroRun, MacroConnectsToTheGatewayAndDataIsLogged) {
    QTcpServer gateway;
    ASSERT_TRUE(gateway.listen(QHostAddress::LocalHost));
    QTemporaryDir dir;
    const QString macro = dir.path() + "/tcp.zmc";
    writeMacro(macro, QString("!NAMD tcpdata.txt\n"
                              "!SAVD ON\n"
                              "!PLOT ON\n"
                              "!PORT TCP,127.0.0.1,%1\n"
                              "!CONN ON\n"
                              "ENDMAC\n")
                          .arg(gateway.serverPort()));
    RunningProgram program({macro});
    ASSERT_TRUE(program.started());

    ASSERT_TRUE(testsupport::waitFor([&] { return gateway.hasPendingConnections(); }, 15000));
    QTcpSocket* peer = gateway.nextPendingConnection();
    ASSERT_TRUE(testsupport::waitFor([&] { return peer->bytesAvailable() > 0; }, 5000)) << "no password sent";
    peer->readAll();
    peer->write("OK\r");

    for (int i = 0; i < 20; ++i) {
        peer->write(QString("%1,2,3\r").arg(i).toLatin1());
        peer->flush();
        testsupport::waitFor([] { return false; }, 50);
    }
    EXPECT_TRUE(testsupport::waitFor([] { return dataLog("tcpdata.txt").count(",2,3") >= 10; }, 10000))
        << dataLog("tcpdata.txt").toStdString();
}

} // namespace
