#include "RunningProgram.h"
#include "TestSupport.h"
#include "platform/SettingsStore.h"
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTcpSocket>
#include <QRegularExpression>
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
    EXPECT_TRUE(testsupport::waitFor([] { return dataLog("cmdline.txt").contains("note 8"); }))
        << dataLog("cmdline.txt").toStdString();
}

// A macro file saved by an editor of this system ends its lines with line
// feeds alone; every line of it runs.
TEST(MacroRun, MacroWithLineFeedsAloneRunsEveryLine) {
    QTemporaryDir dir;
    const QString macro = dir.path() + "/lf.zmc";
    writeMacro(macro, "!NAMD lf.txt\n!LOGD one\n!LOGD two\nENDMAC\n", false);
    RunningProgram program({macro});
    ASSERT_TRUE(program.started());
    EXPECT_TRUE(testsupport::waitFor([] { return dataLog("lf.txt").contains("two"); }))
        << dataLog("lf.txt").toStdString();
    EXPECT_TRUE(dataLog("lf.txt").contains(", one\r\n"));
}

// A macro sets up the TCP link; the gateway's data lines are plotted and
// written to the data log.
TEST(MacroRun, MacroConnectsToTheGatewayAndDataIsLogged) {
    e2e::LinkedProgram program("!NAMD tcpdata.txt\n"
                               "!SAVD ON\n"
                               "!PLOT ON\n");
    QTcpSocket* peer = program.accept();
    ASSERT_NE(peer, nullptr) << "the program did not connect";

    for (int i = 0; i < 20; ++i) {
        peer->write(QString("%1,2,3\r").arg(i).toLatin1());
        peer->flush();
        testsupport::waitFor([] { return false; }, 50);
    }
    EXPECT_TRUE(testsupport::waitFor([] { return dataLog("tcpdata.txt").count(",2,3") >= 10; }))
        << dataLog("tcpdata.txt").toStdString();
}

// A loop whose copies are far longer than the queue size runs whole: its
// own lines are no controller outrunning the queue, so the link stays up
// and the controller's next line runs after them.
TEST(MacroRun, LongLoopFromTheControllerRunsWholeAndKeepsTheLink) {
    e2e::LinkedProgram program("!NAMD loop.txt\n");
    QTcpSocket* peer = program.accept();
    ASSERT_NE(peer, nullptr) << "the program did not connect";
    peer->write("!FORP 1,600,!LOGD row &\r!LOGD after\r");
    peer->flush();
    EXPECT_TRUE(testsupport::waitFor([] { return dataLog("loop.txt").contains("after"); }))
        << dataLog("loop.txt").right(200).toStdString();
    const QString log = dataLog("loop.txt");
    EXPECT_TRUE(log.contains(", row 600\r\n"));
    EXPECT_LT(log.indexOf(", row 600\r\n"), log.indexOf(", after"));
    EXPECT_EQ(peer->state(), QAbstractSocket::ConnectedState);
}


// A routine's line that "(CR)" splits, with a stored value ending in "(;)"
// put in at its end, while the controller's next line waits behind it: the
// routine's last piece ends with the line, and the controller's line runs as
// it was sent.
TEST(MacroRun, ValueEndingInACarryOnAfterCrLeavesTheControllersLineAlone) {
    saveSetting(appSettingsName(), "User", "ending", "4(;)");
    QTcpServer gateway;
    ASSERT_TRUE(gateway.listen(QHostAddress::LocalHost));
    QTemporaryDir dir;
    const QString macro = dir.path() + "/split.zmc";
    writeMacro(macro, QString("!NAMD split.txt\n"
                              "!MVAR qqv=GREG;ending;0\n"
                              "!PORT TCP,127.0.0.1,%1\n"
                              "!CONN ON\n"
                              "ENDMAC\n"
                              "go:\n"
                              "!LOGD a(CR)!LOGD qqv\n"
                              "ENDMAC\n").arg(gateway.serverPort()));
    RunningProgram program({macro});
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(testsupport::waitFor([&] { return gateway.hasPendingConnections(); }));
    QTcpSocket* peer = gateway.nextPendingConnection();
    ASSERT_TRUE(testsupport::waitFor([&] { return peer->bytesAvailable() > 0; }));
    peer->readAll();
    peer->write("OK\r");
    peer->write(("!MACR " + macro.chopped(4) + ".go\r!LOGD ctl\r").toUtf8());
    peer->flush();
    ASSERT_TRUE(testsupport::waitFor([] { return dataLog("split.txt").contains("ctl"); }))
        << dataLog("split.txt").toStdString();
    // Each logged line after its time stamp.
    QStringList logged;
    for (const QString& line : dataLog("split.txt").split(QRegularExpression("[\r\n]+"), Qt::SkipEmptyParts))
        logged << line.section(", ", 1);
    EXPECT_EQ(logged.join(u'|').toStdString(), "a|4|ctl");
}
} // namespace
