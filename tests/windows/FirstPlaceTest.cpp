// A window that has no place of its own yet opens beside the main window,
// leaving the plot in sight; one with a stored place goes there.
#include "ProgramFixture.h"
#include "platform/SettingsStore.h"
#include "plot/Page.h"
#include "plot/PageView.h"
#include "shared/Units.h"
#include "windows/Placement.h"
#include "windows/frmMsgs.h"
#include "windows/frmPlayer.h"
#include "windows/frmValues.h"
#include <QScreen>

namespace {

struct BesideCase {
    const char* name;
    QRect screen, mainFrame, plot;
    QPoint expected;
    QRect bars = {}; // the main window's title, menu and tool bars
};

class PlaceBeside : public ::testing::TestWithParam<BesideCase> {};

const QSize kWindow(540, 150);

TEST_P(PlaceBeside, TakesTheFirstSideWithRoom) {
    const BesideCase& c = GetParam();
    EXPECT_EQ(placeBeside(c.screen, c.mainFrame, c.bars, c.plot, kWindow), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, PlaceBeside,
    ::testing::Values(
        BesideCase{"Right", {0, 0, 1920, 1080}, {66, 66, 815, 680}, {100, 110, 770, 620}, {889, 66}},
        // Near the screen's foot the window slides up along the main window's edge.
        BesideCase{"RightSlidUp", {0, 0, 1920, 1080}, {66, 960, 815, 100}, {100, 990, 770, 60}, {889, 930}},
        BesideCase{"Below", {0, 0, 1280, 1024}, {400, 20, 815, 680}, {430, 60, 770, 620}, {400, 708}},
        // At the screen's right edge the window slides left along the foot.
        BesideCase{"BelowSlidLeft", {0, 0, 1000, 1024}, {600, 20, 400, 680}, {610, 60, 380, 620}, {460, 708}},
        BesideCase{"Left", {0, 0, 1920, 800}, {1000, 20, 815, 760}, {1030, 60, 770, 700}, {452, 20}},
        BesideCase{"Above", {0, 0, 1024, 1024}, {100, 300, 815, 700}, {130, 340, 770, 640}, {100, 142}},
        // No side has room: the corner that hides none of the plot.
        BesideCase{"CornerOffThePlot", {0, 0, 800, 600}, {0, 0, 800, 600}, {0, 0, 800, 300}, {260, 450}},
        // The corner that hides least of the plot would hide the menus and
        // tool bars above it: the one that leaves them in sight.
        BesideCase{"CornerOffTheBars", {0, 0, 800, 600}, {0, 0, 800, 600}, {0, 110, 800, 490}, {260, 450},
                   {0, 0, 800, 110}}),
    [](const ::testing::TestParamInfo<BesideCase>& info) { return std::string(info.param.name); });

class FirstPlaceTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        start();
        holdTimers();
    }
    QRect plotOnScreen() {
        QWidget* plot = main().PicDataView;
        return QRect(plot->mapToGlobal(QPoint(0, 0)), plot->size());
    }
    void expectPlotInSight(QWidget& w) {
        SCOPED_TRACE(w.objectName().toStdString());
        w.show();
        ASSERT_TRUE(main().isVisible());
        EXPECT_FALSE(w.frameGeometry().intersects(plotOnScreen())) << w.x() << "," << w.y();
        EXPECT_TRUE(main().screen()->availableGeometry().contains(w.frameGeometry()));
    }
};

TEST_F(FirstPlaceTest, WindowsOpenBesideThePlot) {
    expectPlotInSight(MsgsForm());
    expectPlotInSight(ValuesForm());
    showDataPlayer();
    ASSERT_NE(dataPlayer(), nullptr);
    expectPlotInSight(*dataPlayer());
}

TEST_F(FirstPlaceTest, AStoredPlaceIsKept) {
    saveSetting(appSettingsName(), "Messages", "optionsLeft", "1500");
    saveSetting(appSettingsName(), "Messages", "optionsTop", "2400");
    frmMsgs& w = MsgsForm();
    EXPECT_EQ(w.pos(), QPoint(twipsToPixels(1500), twipsToPixels(2400)));
}

} // namespace
