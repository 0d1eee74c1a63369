#include "RunningProgram.h"
#include "TestSupport.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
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
    // Every maximum reached during the replay saves again, so only the save
    // holding the last logged value is the replay's final one.
    auto holds = [&](const QString& plot, int value) {
        return plot.contains(QRegularExpression(QString("[, ]%1[, ]").arg(value)));
    };
    testsupport::waitFor([&] { return text().contains("STARTDATA:") && holds(text(), 529); }, 5000);
    const QString plot = text();
    // The plot keeps its newest records at the maximum; the oldest are flushed.
    for (int value : {129, 529}) EXPECT_TRUE(holds(plot, value)) << value << "\n" << plot.toStdString();
    for (int value : {100, 500}) EXPECT_FALSE(holds(plot, value)) << value << "\n" << plot.toStdString();
}

} // namespace
