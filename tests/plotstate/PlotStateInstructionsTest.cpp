#include "PlotStateFixture.h"

namespace {

using PlotStateInstructionsTest = PlotStateFixture;

TEST_F(PlotStateInstructionsTest, PlotIsASwitch) {
    const struct {
        const char* line;
        bool on;
    } cases[] = {{"!PLOT NONE", true}, {"!PLOT 1", true}, {"!PLOT on", true}, {"!PLOT 0", false}, {"!PLOT", false}};
    for (const auto& c : cases) {
        run(c.line);
        EXPECT_EQ(main().mnuPlotData->isChecked(), c.on) << c.line;
        EXPECT_EQ(main().tbPlot->isChecked(), c.on) << c.line;
    }
}

// A fraction of a point goes to the nearest whole count, a half to the even one.
TEST_F(PlotStateInstructionsTest, PointsSizeAnEmptyStore) {
    const struct {
        const char* count;
        int maxPoints;
    } cases[] = {{"2000", 2000}, {"1500.5", 1500}, {"1501.5", 1502}};
    for (const auto& c : cases) {
        run(QString("!PLOT ON\n1,2,3\n!PNTS ") + c.count);
        EXPECT_EQ(Plot().MaxPoints, c.maxPoints) << c.count;
        EXPECT_EQ(store().size(), static_cast<size_t>(c.maxPoints) + 1) << c.count;
        EXPECT_EQ(store().DatPointer, 0) << c.count;
        EXPECT_TRUE(store().text(0).isEmpty()) << c.count;
        EXPECT_EQ(options().txtMaxDataPoints->text(), QString(" ") + c.count) << c.count;
    }
}

// A store size outside 1 to 10,000,000 is refused; the plot keeps its points.
TEST_F(PlotStateInstructionsTest, PointsOutOfRangeAreRefused) {
    run("!PLOT ON\n1,2,3");
    const int maxPoints = Plot().MaxPoints;
    for (const char* line : {"!PNTS 0", "!PNTS -5", "!PNTS x", "!PNTS 20000000"}) {
        const int before = static_cast<int>(logged().size());
        run(line);
        EXPECT_EQ(Plot().MaxPoints, maxPoints) << line;
        EXPECT_EQ(store().DatPointer, 3) << line;
        EXPECT_GT(logged().size(), before) << line;
    }
}

TEST_F(PlotStateInstructionsTest, FlushAmount) {
    const struct {
        const char* line;
        double pct;
        bool refused;
    } cases[] = {{"!FAMT -5", 50, false}, {"!FAMT 12.5", 12.5, false}, {"!FAMT", 50, false},
                 {"!FAMT 150", 50, true},  {"!FAMT 0.5", 50, true}};
    for (const auto& c : cases) {
        const int before = static_cast<int>(logged().size());
        run(c.line);
        EXPECT_EQ(session().flushPct, c.pct) << c.line;
        EXPECT_EQ(main().mnuFlushAmount->text(), "Flush Amount (" + numberText(c.pct) + "%)") << c.line;
        EXPECT_EQ(logged().size() > before, c.refused) << c.line << logged().join('|').toStdString();
    }
}

TEST_F(PlotStateInstructionsTest, MaximumRulesSetMenusButtonsAndPanels) {
    const struct {
        const char* line;
        QAction* frmMain::*item;
        bool on;
        const char* plotPanel;
        const char* loggingPanel;
    } cases[] = {
        {"!MAXP", &frmMain::mnuResetPntsMax, true, "P F 0", "-T"},
        {"!MAXT", &frmMain::mnuMaxTimeReset, true, "T F 0", "-T"},
        {"!FLSH OFF", &frmMain::mnuCircBuffer, false, "T 0", "-T"},
        {"!AUTP", &frmMain::mnuAutoPoints, true, "T 0", "-P"},
        {"!AUTT", &frmMain::mnuAutoTime, true, "T 0", "-T"},
        {"!ASAV ON", &frmMain::mnuAutoSave, true, "T 0", "F-T"},
        {"!ASNP 1", &frmMain::mnuAutoSnap, true, "T 0", "FS-T"},
        {"!APRN ON", &frmMain::mnuAutoPrint, true, "T 0", "FSP-T"},
        {"!ASAV OFF", &frmMain::mnuAutoSave, false, "T 0", "SP-T"},
        {"!MAXS", &frmMain::tbStop, true, "T 0", "SP-T"},
        {"!MAXR", &frmMain::mnuResetStop, false, "T 0", "SP-T"},
    };
    for (const auto& c : cases) {
        run(c.line);
        EXPECT_EQ((main().*c.item)->isChecked(), c.on) << c.line;
        EXPECT_EQ(panel("Plot"), c.plotPanel) << c.line;
        EXPECT_EQ(panel("logging"), c.loggingPanel) << c.line;
    }
    // The pairs keep exactly one item checked.
    EXPECT_FALSE(main().mnuResetPntsMax->isChecked());
    EXPECT_FALSE(main().mnuAutoPoints->isChecked());
    EXPECT_FALSE(main().tbStop->isChecked());
}

TEST_F(PlotStateInstructionsTest, KeptDrawingLines) {
    run("@LINE 0,0,1,1\n@LINE 0,0,2,2\n@LINE 0,0,3,3\n!DELL");
    EXPECT_EQ(G().drawings.DrawCount, 2);
    run("!CLRC\n!DELL\n@LINE 0,0,4,4");
    EXPECT_EQ(G().drawings.DrawCount, 1);
    EXPECT_TRUE(G().drawings.DrawList[0].contains("4"));
}

TEST_F(PlotStateInstructionsTest, ResetStartsTheLineTimeAtZero) {
    run("!PLOT ON\n1,2");
    clock_.set(start_.addSecs(5));
    run("3,4\n!RSET");
    EXPECT_EQ(session().lineTime, 0);
    EXPECT_EQ(store().DatPointer, 0);
}

TEST_F(PlotStateInstructionsTest, NewPlotAndRefresh) {
    countRedraws();
    run("!REFR");
    EXPECT_EQ(redraws(), 1);
    run("!AMAX 7\n!NEWP");
    EXPECT_EQ(Plot().AMax.toNumber(), 250);
}

} // namespace
