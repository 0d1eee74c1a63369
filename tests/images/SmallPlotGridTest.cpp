/*
 * Checks how objGrid decides, for each plot object of type "POBJ:OPLOT", whether to clear its page
 * and draw a grid on it. The decision depends on the object's Parm2 and Parm3 flags, the session's
 * objGridAll switch and the flag passed to objGrid. Each test installs objects bound to the
 * fixture's own Page, marks that page with red, runs objGrid, redraw or Grid, and then reads the
 * page's pixels and scale. Further tests check that the main plot's state and draw target survive
 * a small-plot grid, that limits left to the main plot follow it, and that objects of other types
 * are never touched.
 */
#include "ImagesFixture.h"
#include "plot/Page.h"
#include <QAction>

namespace {

// Gives each test a white 100x80 Page for the small plots. Red drawn on it stays visible until
// something repaints it.
class SmallPlotGridTest : public ImagesFixture {
protected:
    void SetUp() override {
        ImagesFixture::SetUp();
        plainFace();
        small.resize(100, 80);
        small.setBackColor(kWhite);
    }
    // A small plot with its own spans 0..60 s and 0..30 and the flags given.
    PlotObjectView smallPlot(int gridFlag, int redrawFlag) {
        // The object is bound to the fixture's page. Its type is what marks it as a small plot:
        // with "POBJ:OMETER" instead, nothing is cleared, as the last-but-one test shows.
        PlotObjectView o = object("Small", "POBJ:OPLOT", &small);
        o.Lim1 = 0, o.Lim2 = 0, o.Lim3 = 60, o.Lim4 = 30;
        o.Parm2 = gridFlag, o.Parm3 = redrawFlag;
        o.Parm5 = "secs", o.Parm6 = "volts";
        return o;
    }
    // Paints the top-left corner red. cleared() samples pixel (2,2), which lies inside this box.
    void scribble() { small.FilledBox(0, 0, 10, 10, kRed); }
    bool cleared() { return small.Image().pixelColor(2, 2) != kRed; }
    // Its own grid scales the picture from -4 down, 38 high (the time scale
    // then follows page 0, as after every grid).
    bool gridded() { return small.ScaleTop() == -4 && small.ScaleHeight() == 38; }

    Page small;
};

// The first four fields are inputs: Parm2, Parm3, session().objGridAll and the argument to
// objGrid. The last two are the expected outcomes.
struct FlagCase {
    int gridFlag, redrawFlag;
    bool all, updated;
    bool cleared, gridded;
};

class Flags : public SmallPlotGridTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(Flags, DecideClearingAndGrid) {
    const FlagCase c = GetParam();
    installObjects({smallPlot(c.gridFlag, c.redrawFlag)});
    session().objGridAll = c.all;
    scribble();
    objGrid(c.updated);
    EXPECT_EQ(cleared(), c.cleared);
    EXPECT_EQ(gridded(), c.gridded);
}

// The six cases show the rule. A page is cleared when the redraw flag, objGridAll or the objGrid
// argument is set. It is then gridded only when the grid flag or the argument is set. The grid
// flag alone does nothing.
INSTANTIATE_TEST_SUITE_P(Cases, Flags,
                         ::testing::Values(FlagCase{0, 1, false, false, true, false},  // redraw flag alone: cleared only
                                           FlagCase{1, 0, false, false, false, false}, // grid flag alone: untouched
                                           FlagCase{1, 1, false, false, true, true},
                                           FlagCase{1, 0, true, false, true, true},    // at a reset
                                           FlagCase{0, 0, true, false, true, false},
                                           FlagCase{0, 0, false, true, true, true}));  // the object code asks

TEST_F(SmallPlotGridTest, MainPlotStateComesBackAfterTheSmallPlot) {
    installObjects({smallPlot(1, 1)});
    PlotState& p = Plot();
    p.TDiv = 60;
    p.Tunits = "Minutes";
    p.Aunits = "mm";
    p.logY = true;
    p.AMin = 1;
    p.AMax = 1000;
    p.ALines = 4; // the small plot's grid has 10 rows of its own
    draw("~DPG1");
    objGrid(false);
    // After draw("~DPG1") the draw target is PicData2, and objGrid must hand it back unchanged.
    EXPECT_EQ(pages().drawPage, pages().PicData2);
    EXPECT_EQ(p.TDiv, 60);
    EXPECT_EQ(p.Tunits.withOrigin().value, "Minutes");
    EXPECT_EQ(p.Aunits.withOrigin().value, "mm");
    EXPECT_TRUE(p.logY);
    EXPECT_EQ(p.AMin.toNumber(), 1);
    EXPECT_EQ(p.AMax.toNumber(), 1000);
    EXPECT_EQ(p.TMax.toNumber(), 120);
    EXPECT_EQ(p.ALines.toNumber(), 4);
    EXPECT_TRUE(gridded()) << "linear, on the small plot's own spans";
}

TEST_F(SmallPlotGridTest, LimitsLeftToTheMainPlotFollowIt) {
    PlotObjectView o = smallPlot(1, 1);
    // kMainPlotLimit in all four limits makes the small plot take the main plot's spans.
    o.Lim1 = o.Lim2 = o.Lim3 = o.Lim4 = kMainPlotLimit;
    installObjects({o});
    objGrid(false);
    // the main span 0..150
    EXPECT_EQ(small.ScaleTop(), -20);
    EXPECT_EQ(small.ScaleHeight(), 190);
}

// Two small plots share one redraw. Only the one with Parm3 set is cleared and gridded, and the
// draw target ends on PicData.
TEST_F(SmallPlotGridTest, RedrawRenewsTheSmallPlotsMarkedForIt) {
    PlotObjectView kept = smallPlot(1, 0);
    Page other;
    other.resize(100, 80);
    other.setBackColor(kWhite);
    kept.Ctl = &other;
    installObjects({smallPlot(1, 1), kept});
    scribble();
    other.FilledBox(0, 0, 10, 10, kRed);
    redraw();
    EXPECT_TRUE(cleared());
    EXPECT_TRUE(gridded());
    EXPECT_EQ(other.Image().pixelColor(2, 2), kRed) << "no redraw flag: left as it is";
    EXPECT_EQ(pages().drawPage, pages().PicData);
}

TEST_F(SmallPlotGridTest, OtherObjectsAndNoObjectsAreLeftAlone) {
    PlotObjectView o = smallPlot(1, 1);
    o.OType = "POBJ:OMETER";
    installObjects({o});
    scribble();
    Page* before = pages().drawPage;
    // The objGrid argument is true here, which clears every small plot in the flag cases. This
    // object is still skipped, and the draw target is not moved.
    objGrid(true);
    EXPECT_FALSE(cleared());
    EXPECT_EQ(pages().drawPage, before);
}

TEST_F(SmallPlotGridTest, EveryGridGivesSmallPlotsTheTimeScaleOfPageZero) {
    installObjects({smallPlot(0, 0)});
    // Both flags are 0, so nothing else happens to the page. Only the horizontal scale is copied
    // from PicData.
    Grid(0);
    EXPECT_EQ(small.ScaleLeft(), pages().PicData->ScaleLeft());
    EXPECT_EQ(small.ScaleWidth(), pages().PicData->ScaleWidth());
}

} // namespace
