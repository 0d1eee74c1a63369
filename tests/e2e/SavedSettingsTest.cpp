#include "RunningProgram.h"
#include "TestSupport.h"
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using e2e::RunningProgram;
using e2e::dataLog;
using e2e::writeMacro;

QString configFile(const QString& name) {
    QFile f(testsupport::configDir() + "/" + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString lastLine(const QString& text) {
    QStringList lines = text.split("\r\n", Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.last();
}

// A controller keeps a user value and the plot's set-up in the settings
// store and brings the set-up back after changing it.
TEST(SavedSettings, ControllerSavesAndRestoresOverTcp) {
    QTcpServer gateway;
    ASSERT_TRUE(gateway.listen(QHostAddress::LocalHost));
    QTemporaryDir dir;
    const QString macro = dir.path() + "/link.zmc";
    writeMacro(macro, QString("!NAMD saved.txt\n"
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
    peer->write("!SREG Tank, 42\r!AMAX 250\r!SSET Run1\r!AMAX 10\r!GSET Run1\r");
    peer->flush();
    ASSERT_TRUE(testsupport::waitFor([] { return configFile("HalventoViviZaze.ini").contains("AMAX=250"); }, 10000));
    testsupport::waitFor([] { return false; }, 300);
    peer->write("!LOGD (AMAX)\r");
    peer->flush();

    EXPECT_TRUE(testsupport::waitFor([] { return !dataLog("saved.txt").isEmpty(); }, 10000));
    EXPECT_TRUE(lastLine(dataLog("saved.txt")).contains("250")) << dataLog("saved.txt").toStdString();
    const QString user = configFile("Halvento Vivi Zaze-92.ini");
    EXPECT_TRUE(user.contains("[User]")) << user.toStdString();
    EXPECT_TRUE(user.contains("Tank=\" 42\"") || user.contains("Tank= 42")) << user.toStdString();
}

} // namespace
