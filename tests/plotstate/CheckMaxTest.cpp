#include "PlotStateFixture.h"
#include "TestSupport.h"
#include "documents/DataLog.h"
#include <QDir>
#include <QTemporaryDir>

namespace {

class CheckMaxTest : public PlotStateFixture {
protected:
    void SetUp() override {
        PlotStateFixture::SetUp();
        run("!PLOT ON\n!TMAX 10");
    }
    bool plotting() { return main().mnuPlotData->isChecked(); }
    double tMin() { return Plot().TMin.toNumber(); }
    double tMax() { return Plot().TMax.toNumber(); }
};

// ------------------------------------------------------------ the rules, one call at a time

struct Rule {
    const char* mode;
    QString setup;     // instruction lines
    bool connected;
    bool fullStore;    // else 3 of 10 records
    double t;
    bool plotting;     // afterwards
    int datPointer;
    double tMin;
};

TEST_F(CheckMaxTest, DecisionAtTheMaximum) {
    const Rule rules[] = {
        {"none, time", "!FLSH OFF", false, false, 10, true, 0, 0},
        {"none, points", "!FLSH OFF", false, true, 5, true, 0, 0},
        {"flushing, time", "!FLSH ON", false, false, 10, true, 0, 0},
        {"flushing, points", "!FLSH ON", false, true, 5, true, 8, 0},
        {"stop, time", "!MAXS", false, false, 10, false, 3, 0},
        {"stop, points, not flushing", "!MAXS\n!FLSH OFF", false, true, 5, false, 10, 0},
        {"stop, points, flushing", "!MAXS\n!FLSH ON", false, true, 5, true, 8, 0},
        {"shift past the end", "!SHFT ON", true, false, 11, true, 3, 6},
        {"shift at the end", "!SHFT ON", true, false, 10, true, 3, 0},
        {"shift before the end", "!SHFT ON", true, false, 9.5, true, 3, 0},
        {"shift, points, not flushing", "!SHFT ON\n!FLSH OFF", true, true, 5, true, 0, 0},
        {"shift, not connected", "!SHFT ON", false, false, 11, true, 3, 0},
        {"points basis, time", "!MAXP", false, false, 10, true, 3, 0},
        {"plotting off", "!PLOT OFF\n!FLSH OFF", false, true, 10, false, 10, 0},
    };
    for (const Rule& r : rules) {
        ResetPlot();
        run("!PLOT ON\n!MAXR\n!MAXT\n!SHFT OFF\n!FAMT 25\n!TMAX 10\n" + r.setup);
        main().mnuConnect->setChecked(r.connected);
        Plot().MaxPoints = 10;
        ResetPlot();
        for (int i = 0; i < (r.fullStore ? 10 : 3); ++i) store().write({"A0", "", double(i), "x", 1});
        session().lineTime = r.t;
        CheckMax(r.t);
        EXPECT_EQ(plotting(), r.plotting) << r.mode;
        EXPECT_EQ(store().DatPointer, r.datPointer) << r.mode;
        EXPECT_EQ(tMin(), r.tMin) << r.mode;
        EXPECT_EQ(tMax() - tMin(), 10) << r.mode;
        const bool reset = r.datPointer == 0;
        EXPECT_EQ(session().lineTime, reset ? 0 : r.t) << r.mode;
    }
    main().mnuConnect->setChecked(false);
}

// ------------------------------------------------------------ a stream of lines past the maximum

TEST_F(CheckMaxTest, ShiftMovesTheTimeAxisAndKeepsThePoints) {
    const struct {
        const char* tmax;
        double last, tMin, tMax;
    } cases[] = {{"10", 10.5, 5.5, 15.5}, {"60", 61.3, 31, 91}};
    main().mnuConnect->setChecked(true);
    run("!SHFT ON");
    for (const auto& c : cases) {
        run(QString("!TMAX ") + c.tmax);
        restartClock();
        dataAt({1, 5, 9, c.last});
        EXPECT_EQ(tMin(), c.tMin);
        EXPECT_EQ(tMax(), c.tMax);
        EXPECT_EQ(store().DatPointer, 4);
        EXPECT_EQ(store().time(0), 1);
    }
    main().mnuConnect->setChecked(false);
}

// A burst of lines past the end of a short axis: each redraw of a shift
// costs time while lines wait, so the shifts of one burst are taken together
// once the window's events have run. Every line is kept and logged.
TEST_F(CheckMaxTest, ShiftAtTheMaximumKeepsUpWithABurst) {
    main().mnuConnect->setChecked(true);
    main().mnuSavDat->setChecked(true);
    run("!SHFT ON\n!TMAX 2\n!PNTS 5000");
    restartClock();
    countRedraws();
    QList<double> times;
    for (int i = 1; i <= 100; ++i) times << 0.2 * i;
    dataAt(times, "1,2,3");
    // The shifts held back come once the hold after the first has run out.
    EXPECT_TRUE(testsupport::waitFor([&] { return tMax() > 20; })) << tMax();
    EXPECT_EQ(store().DatPointer, 300);
    EXPECT_LE(tMin(), 20);
    EXPECT_LE(redraws(), 3);
    QFile log(dataLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll().count("\r\n"), 100);
    main().mnuSavDat->setChecked(false);
    main().mnuConnect->setChecked(false);
}

TEST_F(CheckMaxTest, FlushDropsTheOldestRecords) {
    run("!PNTS 20\n!FLSH ON\n!FAMT 25");
    QList<double> times;
    for (int i = 0; i < 20; ++i) times << 0.5 * i;
    dataAt(times);
    EXPECT_EQ(store().DatPointer, 16);
    EXPECT_EQ(store().time(0), 2.5);   // the sixth line's record
    EXPECT_EQ(store().time(14), 9.5);  // the newest
    EXPECT_TRUE(store().text(16).isEmpty());
    EXPECT_TRUE(plotting());
}

// An amount that comes to a record or less of a small store still makes
// room, by dropping the oldest record, instead of leaving the store full to
// be reset.
TEST_F(CheckMaxTest, AFlushOfAboutOneRecordDropsTheOldest) {
    const struct {
        int points;
        const char* pct;
    } cases[] = {{100, "1"}, {20, "1"}, {50, "2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.points) + " points, " + c.pct + "%");
        run(QString("!PNTS %1\n!FLSH ON\n!FAMT ").arg(c.points) + c.pct);
        restartClock();
        QList<double> times;
        for (int i = 0; i < c.points; ++i) times << 0.01 * (i + 1);
        dataAt(times);
        EXPECT_TRUE(plotting());
        ASSERT_EQ(store().DatPointer, c.points - 1);
        EXPECT_EQ(store().time(0), 0.02);
        EXPECT_EQ(store().time(c.points - 2), times.last());
    }
}

TEST_F(CheckMaxTest, ResetRestartsThePlotWithTheLineThatReachedTheMaximum) {
    dataAt({2, 10});
    EXPECT_EQ(store().DatPointer, 1);
    EXPECT_EQ(store().time(0), 0);
    EXPECT_EQ(Plot().plotStartTimer, 50539);
    EXPECT_EQ(tMax(), 10);
}

// History lines past the maximum start a new plot at the time of the line
// that reached it, as live lines do: lines that carry a time of day go on
// from there instead of each reaching the maximum again.
TEST_F(CheckMaxTest, HistoryPastTheMaximumGoesOnFromTheLineThatReachedIt) {
    run("!HISS 03/15/26 10:00:00\n!HISD 10:00:04,1\n!HISD 10:00:12,2\n!HISD 10:00:15,3\n!HISD 10:00:17,4");
    ASSERT_EQ(store().DatPointer, 3);
    EXPECT_EQ(store().time(1), 3);
    EXPECT_EQ(store().time(2), 5);
    const QDateTime newStart(QDate(2026, 3, 15), QTime(10, 0, 12));
    EXPECT_EQ(Plot().plotStartDate, newStart);
    EXPECT_EQ(Plot().fileStartDate, newStart);
    // Steps go on from the new start as well.
    run("!HISD 1,5");
    EXPECT_EQ(store().time(3), 6);
    // The stamp a logged history line gets.
    EXPECT_EQ(historyStamp(Plot().plotStartDate, session().lineTime), "03/15/26 10:00:18.00");
}

TEST_F(CheckMaxTest, StopAtMaxStopsPlotting) {
    run("!MAXS");
    dataAt({2, 10, 11});
    EXPECT_FALSE(plotting());
    EXPECT_FALSE(main().tbPlot->isChecked());
    EXPECT_EQ(store().DatPointer, 2);
}

// Stopped at a full store, the points stay to be looked at and saved.
TEST_F(CheckMaxTest, StopAtAFullStoreKeepsThePoints) {
    run("!MAXS\n!MAXP\n!FLSH OFF\n!PNTS 5");
    dataAt({1, 2, 3, 4, 5, 6});
    EXPECT_FALSE(plotting());
    EXPECT_EQ(store().DatPointer, 5);
    EXPECT_EQ(store().time(4), 5);
}

// Plotting switched on again over the full store starts a new plot, by
// instruction as by the "Plot" button, rather than stopping at once again.
TEST_F(CheckMaxTest, PlottingOnAgainAfterAStopAtAFullStoreStartsAfresh) {
    for (const bool byInstruction : {true, false}) {
        restartClock();
        run("!MAXS\n!MAXP\n!FLSH OFF\n!PNTS 5");
        dataAt({1, 2, 3, 4, 5, 6});
        ASSERT_FALSE(plotting());
        if (byInstruction) run("!PLOT ON");
        else main().tbPlot->trigger();
        dataAt({7, 8});
        EXPECT_TRUE(plotting()) << byInstruction;
        EXPECT_EQ(store().DatPointer, 2) << byInstruction;
        run("!PLOT ON"); // already on: the plot goes on
        EXPECT_EQ(store().DatPointer, 2) << byInstruction;
    }
}

// ------------------------------------------------------------ the automatic actions

// Snapshot, save and print run once for each maximum, not on every line
// while it holds.
TEST_F(CheckMaxTest, AutomaticActionsRunOncePerMaximum) {
    run("!ASAV ON\n!ASNP ON\n!APRN ON\n!AUTT\n!MAXP\n!FLSH ON");
    dataAt({9, 10, 11, 12});
    EXPECT_EQ(docs_.saved.size(), 1);
    EXPECT_EQ(docs_.snapshots, QStringList{"ASave"});
    EXPECT_EQ(docs_.prints, 1);
    EXPECT_EQ(docs_.saved.value(0), G().PlotPath + "ASave03-15_at_14-02-19.plt");
    EXPECT_TRUE(QDir(G().PlotPath).exists());

    run("!TMAX 20");
    dataAt({19, 20, 21});
    EXPECT_EQ(docs_.saved.size(), 2);
    EXPECT_EQ(docs_.prints, 2);
    EXPECT_TRUE(plotting());
}

TEST_F(CheckMaxTest, AutomaticSaveNames) {
    const struct {
        QString title;
        bool appendDate;
        QString file; // empty: refused
    } cases[] = {
        {"ASave", false, G().PlotPath + "ASave.plt"},
        {"run", true, G().PlotPath + "run03-15_at_14-02-10.plt"},
        {G().DocPath + "run", true, G().DocPath + "run03-15_at_14-02-10.plt"},
        {"/nonexistent-vz/run", true, ""}, // a full path only where lines may write
        {"../outside", false, ""},
    };
    run("!ASAV ON");
    for (const auto& c : cases) {
        docs_.saved.clear();
        options().txtAuotSaveTitle->setText(c.title);
        options().chkAppendDT->setChecked(c.appendDate);
        run("!PLOT ON");
        restartClock();
        dataAt({1});
        CheckMax(10);
        EXPECT_EQ(docs_.saved, c.file.isEmpty() ? QStringList() : QStringList{c.file}) << c.title.toStdString();
        EXPECT_EQ(plotting(), !c.file.isEmpty()) << c.title.toStdString();
    }
}

// Maxima a fast stream reaches within one second each keep their own file;
// without the date and time the one name is saved over, as asked.
TEST_F(CheckMaxTest, AutomaticSavesWithinOneSecondKeepEveryPlot) {
    run("!ASAV ON\n!MAXP\n!FLSH OFF\n!PNTS 5");
    const QString dated = G().PlotPath + "ASave03-15_at_14-02-10";
    dataAt({1.1, 1.2, 1.3, 1.4, 1.5, 1.6}, "1,2,3");
    EXPECT_EQ(docs_.saved, (QStringList{dated + ".plt", dated + "_2.plt", dated + "_3.plt"}));
    docs_.saved.clear();
    run("!APDT OFF");
    dataAt({1.7, 1.8, 1.9, 1.95}, "1,2,3");
    EXPECT_GE(docs_.saved.size(), 2);
    EXPECT_EQ(docs_.saved, QStringList(docs_.saved.size(), G().PlotPath + "ASave.plt"));
}

// A plot that could not be saved is not thrown away: plotting stops and the
// failure is reported.
TEST_F(CheckMaxTest, AFailedAutomaticSaveKeepsThePoints) {
    docs_.saveSucceeds = false;
    run("!ASAV ON");
    dataAt({2, 10, 11});
    EXPECT_FALSE(plotting());
    EXPECT_EQ(store().DatPointer, 2);
    EXPECT_TRUE(logged().join('\n').contains("Auto Save at Max failed")) << logged().join('\n').toStdString();
}

// While plotting waits for a failed save, every line that arrives still
// reaches the data log.
TEST_F(CheckMaxTest, TheDataLogKeepsEveryLineWhileAFailedSaveStopsThePlot) {
    docs_.saveSucceeds = false;
    main().mnuSavDat->setChecked(true);
    run("!ASAV ON\n!MAXP\n!FLSH OFF\n!PNTS 7");
    QString text;
    for (int i = 0; i < 50; ++i) text += QString("%1,%2,%3\r").arg(i).arg(i + 1).arg(i + 2);
    feed(text);
    ASSERT_FALSE(plotting());
    EXPECT_EQ(store().DatPointer, 7);
    QFile log(dataLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    ASSERT_EQ(lines.size(), 51);
    EXPECT_TRUE(lines[49].endsWith(",49,50,51\r")) << lines[49].toStdString();
    log.close();
    // A reset leaves nothing to keep: plotting switched off drops lines again.
    run("!RSET\n!PLOT OFF\n60,61,62");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll().count('\n'), 50);
    main().mnuSavDat->setChecked(false);
}

// Bits that come while a failed save holds the plot stopped are logged with
// the data lines after them, not the bits from before the stop; the full
// store stays as it was.
TEST_F(CheckMaxTest, TheDataLogTakesNewBitsWhileAFailedSaveStopsThePlot) {
    docs_.saveSucceeds = false;
    main().mnuSavDat->setChecked(true);
    run("!ASAV ON\n!MAXP\n!FLSH OFF\n!PNTS 7");
    feed("%01\r1,2,3\r2,3,4\r3,4,5\r");
    ASSERT_FALSE(plotting());
    const PointRecord kept = store().at(0);
    feed("%10\r4,5,6\r");
    EXPECT_EQ(store().DatPointer, 7);
    EXPECT_EQ(store().at(0).text, kept.text);
    QFile log(dataLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[2].endsWith(",01,3,4,5\r")) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].endsWith(",10,4,5,6\r")) << lines[3].toStdString();
    main().mnuSavDat->setChecked(false);
}

// Turning plotting on again after a failed save retries the save before the
// full store may be reset.
TEST_F(CheckMaxTest, PlottingOnAgainRetriesAFailedSave) {
    docs_.saveSucceeds = false;
    run("!ASAV ON");
    dataAt({2, 10, 11});
    ASSERT_FALSE(plotting());
    run("!PLOT ON");
    dataAt({12});
    EXPECT_FALSE(plotting());
    EXPECT_EQ(docs_.saved.size(), 2);
    EXPECT_GE(store().DatPointer, 2);
    docs_.saveSucceeds = true;
    run("!PLOT ON");
    dataAt({13});
    EXPECT_EQ(docs_.saved.size(), 3);
    EXPECT_TRUE(plotting());
}

// Pressing "Plot" again over a full store whose save failed keeps the
// points: the next line tries the save first.
TEST_F(CheckMaxTest, PlotButtonAfterAFailedSaveKeepsTheFullStore) {
    docs_.saveSucceeds = false;
    run("!ASAV ON\n!MAXP\n!FLSH OFF\n!PNTS 5");
    dataAt({1, 2, 3, 4, 5, 6});
    ASSERT_FALSE(plotting());
    ASSERT_EQ(store().DatPointer, 5);
    main().tbPlot->trigger();
    EXPECT_TRUE(plotting());
    EXPECT_EQ(store().DatPointer, 5);
    EXPECT_EQ(store().time(0), 1);
    docs_.saveSucceeds = true;
    dataAt({7});
    EXPECT_EQ(docs_.saved.size(), 2);
    EXPECT_EQ(store().DatPointer, 1);
    EXPECT_TRUE(plotting());
}

} // namespace
