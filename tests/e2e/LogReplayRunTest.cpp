#include "RunningProgram.h"
#include "TestSupport.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using e2e::documentsPath;

// A stamped data log replayed by a macro on the command line fills the plot
// to its maximum, whose automatic save writes the logged values.
TEST(LogReplayRun, ReplayReachesTheMaximumAndTheSavedPlotHoldsTheValues) {
    QDir().mkpath(documentsPath("Data"));
    QString log;
    for (int i = 0; i < 30; ++i)
        log += QString("03/15/26 10:00:%1.00,%2.000, ,%3,%4\r\n").arg(i, 2, 10, QChar('0')).arg(i).arg(100 + i).arg(500 + i);
    {
        QFile f(documentsPath("Data/SDat.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(log.toUtf8());
    }
    QTemporaryDir dir;
    const QString macro = dir.path() + "/replay.zmc";
    e2e::writeMacro(macro, "!PNTS 20\n!AUTP\n!ASAV ON\n!APDT OFF\n!PLOG\nENDMAC\n");
    e2e::RunningProgram program({macro});
    ASSERT_TRUE(program.started());
    const QString saved = documentsPath("Plots/ASave.plt");
    ASSERT_TRUE(testsupport::waitFor([&] { return QFile::exists(saved); }, 20000)) << "no plot saved at the maximum";
    auto text = [&] {
        QFile f(saved);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    testsupport::waitFor([&] { return text().contains("STARTDATA:") && text().contains("510"); }, 5000);
    const QString plot = text();
    // The plot keeps its newest records at the maximum; the oldest are flushed.
    for (const char* value : {"105", "505", "510"}) EXPECT_TRUE(plot.contains(value)) << value << "\n" << plot.toStdString();
}

} // namespace
