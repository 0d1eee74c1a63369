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
    ASSERT_TRUE(testsupport::waitFor([&] { return QFile::exists(saved); })) << "no plot saved at the maximum";
    auto text = [&] {
        QFile f(saved);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    // Every maximum reached during the replay saves again, so only the save
    // holding the last logged value is the replay's final one.
    auto holds = [&](const QString& plot, int value) {
        return plot.contains(QRegularExpression(QString("[, ]%1[, ]").arg(value)));
    };
    ASSERT_TRUE(testsupport::waitFor([&] { return text().contains("STARTDATA:") && holds(text(), 529); }))
        << text().toStdString();
    const QString plot = text();
    // The plot keeps its newest records at the maximum; the oldest are flushed.
    for (int value : {129, 529}) EXPECT_TRUE(holds(plot, value)) << value << "\n" << plot.toStdString();
    for (int value : {100, 500}) EXPECT_FALSE(holds(plot, value)) << value << "\n" << plot.toStdString();
}

// The program started on a data log whose last line a kill or a power loss
// cut short: the start ends the cut line with its mark before the macro on
// the command line runs, every earlier byte as it was; a line that lacks only
// its line feed gets it; a whole or empty log is left as it is. The replay
// then plots the whole lines and never the cut one.
TEST(LogReplayRun, StartMarksACutLastLineAndTheReplayLeavesItOut) {
    QDir().mkpath(documentsPath("Data"));
    QByteArray whole;
    for (int i = 0; i < 30; ++i)
        whole += QString("03/15/26 10:00:%1.00,%2.000, ,%3,%4\r\n").arg(i, 2, 10, QChar('0')).arg(i).arg(100 + i).arg(500 + i).toUtf8();
    const QByteArray mark = " ~line cut short~\r\n";
    const struct {
        QByteArray found;
        QByteArray after; // the file once the program has started
    } cases[] = {
        {whole + "03/15/26 10:00:30.00,30.000, ,-1089", whole + "03/15/26 10:00:30.00,30.000, ,-1089" + mark}, // mid-number
        {whole + "03/15/26 10:00:30.00,30.000, ,777,", whole + "03/15/26 10:00:30.00,30.000, ,777," + mark},   // after a comma
        {whole + "03/15/26 10:0", whole + "03/15/26 10:0" + mark},                                              // mid-stamp
        {whole + "!SAVD O", whole + "!SAVD O" + mark},                                                          // a logged instruction
        {whole + "03/15/26 10:00:30.00,30.000, ,130,530\r", whole + "03/15/26 10:00:30.00,30.000, ,130,530\r\n"}, // at the CR
        {whole, whole},
        {"", ""},
    };
    for (const auto& c : cases) {
        const QString log = documentsPath("Data/SDat.txt");
        const QString saved = documentsPath("Plots/ASave.plt");
        QFile::remove(saved);
        {
            QFile f(log);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.found);
        }
        QTemporaryDir dir;
        const QString macro = dir.path() + "/replay.zmc";
        // With nothing to replay, the macro's timer tells when the start and
        // the replay are done: the replay drops the lines queued behind it,
        // so the first tick whose line runs comes after it.
        const bool empty = c.found.isEmpty();
        e2e::writeMacro(macro, (empty ? "!DEFS " + dir.path() + "/replay\n!USET ON\n!INTT 0.2\n" : QString()) +
                                   "!PNTS 20\n!AUTP\n!ASAV ON\n!APDT OFF\n!PLOG\nENDMAC\n" +
                                   (empty ? "Timer:\n!USET OFF\n!NAMD done.txt\n!LOGD done\nENDMAC\n" : ""));
        e2e::RunningProgram program({macro});
        ASSERT_TRUE(program.started());
        auto bytes = [&] {
            QFile f(log);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
        };
        if (c.found.isEmpty()) {
            // Nothing to plot: the replay only empties the plot.
            ASSERT_TRUE(testsupport::waitFor([] { return e2e::dataLog("done.txt").contains("done"); }));
            EXPECT_EQ(bytes(), c.after);
            continue;
        }
        ASSERT_TRUE(testsupport::waitFor([&] { return QFile::exists(saved); })) << c.found.right(20).constData();
        auto text = [&] {
            QFile f(saved);
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        };
        auto holds = [&](const QString& plot, int value) {
            return plot.contains(QRegularExpression(QString("[, ]%1[, ]").arg(value)));
        };
        EXPECT_EQ(testsupport::visible(QString::fromUtf8(bytes())), testsupport::visible(QString::fromUtf8(c.after)))
            << c.found.right(20).constData();
        // A save at every maximum: the one holding the last whole line's value is the final one.
        if (c.found.endsWith('\r')) continue;
        ASSERT_TRUE(testsupport::waitFor([&] { return text().contains("STARTDATA:") && holds(text(), 529); }))
            << c.found.right(20).constData();
        const QString plot = text();
        EXPECT_TRUE(holds(plot, 529)) << c.found.right(20).constData();
        for (int value : {-1089, 777}) EXPECT_FALSE(holds(plot, value)) << value;
    }
}

} // namespace
