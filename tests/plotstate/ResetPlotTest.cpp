#include "PlotStateFixture.h"
#include "windows/frmValues.h"
#include <QProgressBar>

namespace {

class ResetPlotTest : public PlotStateFixture {
protected:
    void SetUp() override {
        PlotStateFixture::SetUp();
        run("!PLOT ON\n1,2\n3,4");
    }
};

TEST_F(ResetPlotTest, NothingHappensWhileAPlotFileIsRead) {
    session().plotReady = false;
    Plot().TMin = 30;
    ResetPlot();
    EXPECT_EQ(store().DatPointer, 4);
    EXPECT_EQ(Plot().TMin.toNumber(), 30);
}

TEST_F(ResetPlotTest, SizesTheStoreAndItsProgressBar) {
    const struct {
        int maxPoints;
        size_t entries;
        int barMaximum;
    } cases[] = {{0, 1, 5}, {1500, 1501, 1505}, {7, 8, 12}};
    for (const auto& c : cases) {
        Plot().MaxPoints = c.maxPoints;
        ResetPlot();
        EXPECT_EQ(store().size(), c.entries);
        EXPECT_EQ(store().DatPointer, 0);
        EXPECT_EQ(main().PbarPoints->maximum(), c.barMaximum);
    }
}

// A maximum the store cannot take leaves the plot usable as it was.
TEST_F(ResetPlotTest, AnImpossibleMaximumKeepsTheStore) {
    const size_t entries = store().size();
    ASSERT_GT(entries, 4u);
    for (int maxPoints : {-1, kMostPoints + 1}) {
        Plot().MaxPoints = maxPoints;
        ResetPlot();
        EXPECT_EQ(store().DatPointer, 4);
        EXPECT_EQ(store().size(), entries);
    }
}

TEST_F(ResetPlotTest, TheTimeAxisStartsAtZeroWithItsSpan) {
    for (Flag history : {kFalse, kTrue}) {
        session().historyMode = history;
        Plot().plotStartTimer = 12;
        Plot().TMin = 30;
        Plot().TMax = 150;
        ResetPlot();
        EXPECT_EQ(Plot().TMin.toNumber(), 0);
        EXPECT_EQ(Plot().TMax.toNumber(), 120);
        EXPECT_EQ(Plot().plotStartTimer, history ? 12 : 50529);
    }
}

TEST_F(ResetPlotTest, ClearsTheDigitalAndRangeState) {
    PlotState& p = Plot();
    p.digFirst = false;
    p.digPrevTime = 3;
    p.dataExtremes.add(9);
    p.dataExtremes.add(1);
    p.LastBits = "101";
    ResetPlot();
    EXPECT_TRUE(p.digFirst);
    EXPECT_TRUE(p.digPrevTime.isEmpty());
    EXPECT_TRUE(p.dataExtremes.isEmpty());
    EXPECT_TRUE(p.LastBits.isEmpty());
    EXPECT_EQ(session().lastDigital.read(), "0");
}

TEST_F(ResetPlotTest, ChannelStatisticsAreClearedOnlyWhenAsked) {
    ChannelTables& t = G().chan;
    t.AinVal[50] = 7;
    ResetPlot();
    EXPECT_EQ(t.AinVal[1].toNumber(), 4);
    EXPECT_EQ(t.AinVal[50].toNumber(), 7);

    ValuesForm().chkRstMMClear->setChecked(true);
    ResetPlot();
    for (size_t ch : {size_t(1), size_t(50), size_t(99)}) {
        EXPECT_EQ(t.AinVal[ch].toText(), "?");
        EXPECT_EQ(t.AinPTime[ch].toText(), "?");
        EXPECT_EQ(t.AinCount[ch].toNumber(), 0);
        EXPECT_EQ(t.AinAccum[ch].toNumber(), 0);
    }
}

TEST_F(ResetPlotTest, TheRightGapMarkFollowsTheGap) {
    for (double gap : {3.0, 1.0}) {
        session().rightGap = gap;
        ResetPlot();
        EXPECT_EQ(main().mnuRGAP->isChecked(), gap > 1);
    }
}

TEST_F(ResetPlotTest, QueuesTheActionTextThenTheResetRoutineBeforeWhatWaits) {
    session().rawdatain.setText("P\r");
    ResetPlot();
    EXPECT_EQ(queue(), "P\r");

    main().mnuMacReset->setChecked(true);
    G().oResetCode = KeptText{"A(ER)B"};
    ResetPlot();
    EXPECT_EQ(queue(), "A\rB\r\n!MACR .RESET\r\nP\r");
}

} // namespace
