#include "RunningProgram.h"
#include "TestSupport.h"
#include "platform/SettingsStore.h"
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace {

using e2e::documentsPath;

QString plotFile(const QString& name) {
    QFile f(documentsPath("Plots/" + name));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The count after "STARTDATA:" and the start; -1 without data.
int pointCount(const QString& file) {
    const QStringList lines = file.split("\r\n");
    const int marker = int(lines.indexOf("STARTDATA:"));
    return marker < 0 || marker + 2 >= lines.size() ? -1 : lines[marker + 2].toInt();
}

// A controller saves the plot by name, and the plot's maximum saves it
// automatically while plotting goes on.
TEST(PlotFileRun, ControllerSavesAndTheMaximumSavesAutomatically) {
    e2e::LinkedProgram program("!PLOT ON\n");
    QTcpSocket* peer = program.accept();
    ASSERT_NE(peer, nullptr) << "the program did not connect";
    auto send = [&](const QString& line) {
        peer->write((line + "\r").toLatin1());
        peer->flush();
        testsupport::waitFor([] { return false; }, 30);
    };

    send("!APDT OFF");
    for (int i = 0; i < 20; ++i) send(QString("%1,20,30").arg(i));
    send("!SAVP run1");
    ASSERT_TRUE(testsupport::waitFor([] { return pointCount(plotFile("run1.plt")) > 0; }));
    const QString run1 = plotFile("run1.plt");
    const int n = pointCount(run1);
    EXPECT_GE(n, 20);
    EXPECT_EQ(run1.mid(run1.indexOf("STARTDATA:")).count("\r\n"), 3 + n + 1);

    send("!FLSH OFF");
    send("!PNTS 5");
    send("!ASAV ON");
    for (int i = 0; i < 5; ++i) send("7");
    ASSERT_TRUE(testsupport::waitFor([] { return pointCount(plotFile("ASave.plt")) == 5; }))
        << plotFile("ASave.plt").toStdString();
    for (int i = 0; i < 3; ++i) send("8");
    send("!SAVP after");
    ASSERT_TRUE(testsupport::waitFor([] { return pointCount(plotFile("after.plt")) >= 0; }));
    EXPECT_EQ(pointCount(plotFile("after.plt")), 3);
}

QString fixture(const QString& name) {
    QFile f(QStringLiteral(VZ_SOURCE_DIR) + "/tests/fixtures/plotfiles/" + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString userSettings() {
    QFile f(settingsFilePath(appSettingsName()));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A plot whose name holds ".zmc", opened from the command line with a macro
// of that name and ".zmc" beside it: the plot opens (its timer, allowed,
// writes a setting) and the macro beside it never runs, neither linking,
// sending nor writing its setting.
TEST(PlotFileRun, APlotNamedOnTheCommandLineRunsNoMacroBesideIt) {
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    QTemporaryDir dir;
    const QString plot = dir.path() + "/report.zmc.plt";
    e2e::writeMacro(plot, fixture("report.zmc.plt"), false);
    e2e::writeMacro(plot + ".zmc",
                    fixture("report.zmc.plt.zmc").replace("@PORT@", QString::number(listener.serverPort())), false);
    e2e::RunningProgram running({plot}, {"VZ_SCRIPTED_ANSWERS=Yes"});
    ASSERT_TRUE(running.started());
    QProcess& program = running.process();
    ASSERT_TRUE(testsupport::waitFor([] { return userSettings().contains("shown=1"); }))
        << userSettings().toStdString() << program.readAllStandardError().toStdString();
    // What the macro would have run came before the plot's timer ticked.
    ::kill(pid_t(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(testsupport::kPatienceMs));
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_FALSE(listener.hasPendingConnections());
    EXPECT_FALSE(userSettings().contains("companion")) << userSettings().toStdString();
}

} // namespace
