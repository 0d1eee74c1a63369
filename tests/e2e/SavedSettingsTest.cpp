#include "RunningProgram.h"
#include "TestSupport.h"
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using e2e::dataLog;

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
    e2e::LinkedProgram program("!NAMD saved.txt\n");
    QTcpSocket* peer = program.accept();
    ASSERT_NE(peer, nullptr) << "the program did not connect";
    peer->write("!SREG Tank, 42\r!AMAX 250\r!SSET Run1\r!AMAX 10\r!GSET Run1\r");
    peer->flush();
    ASSERT_TRUE(testsupport::waitFor([] { return configFile("HalventoViviZaze.ini").contains("AMAX=250"); }));
    // "!GSET" queues the restoring lines behind what already waits, so the
    // controller asks until the restored limit shows; a busy machine may
    // take its time, but the answer must come.
    const bool restored = testsupport::waitFor([&] {
        peer->write("!LOGD (AMAX)\r");
        peer->flush();
        testsupport::waitFor([] { return false; }, 200);
        return lastLine(dataLog("saved.txt")).contains("250");
    });
    EXPECT_TRUE(restored) << dataLog("saved.txt").toStdString();
    const QString user = configFile("Halvento Vivi Zaze-92.ini");
    EXPECT_TRUE(user.contains("[User]")) << user.toStdString();
    EXPECT_TRUE(user.contains("Tank=\" 42\"") || user.contains("Tank= 42")) << user.toStdString();
}

} // namespace
