// The objects that draw on their pages: meters and gauges with their alarms,
// small plots under the pointer, and scrolling banners. Records are made by
// hand on page controls, as their creation would leave them.
#include "ObjectsFixture.h"
#include "core/ErrorLog.h"
#include "core/PlotState.h"
#include "objects/BannerScroll.h"
#include "objects/MeterFaces.h"
#include "objects/PageControls.h"
#include "plot/Pages.h"
#include "plot/ReadOuts.h"
#include "plot/SmallPlotGrid.h"
#include "state/Session.h"
#include "windows/Forms.h"
#include "windows/frmValues.h"
#include <QLineEdit>
#include <cmath>
#include <functional>
#include <tuple>
#include <gtest/gtest.h>

namespace {

class PageObjectsTest : public ObjectsFixture {
protected:
    // A page control of the given pixel size entered as an object of type.
    int addPageObject(const QString& type, const QString& name, int w, int h) {
        Page* page = loadPageControl();
        page->resize(w, h);
        const int i = ++table().ObjCount;
        ObjRec& r = entry(i);
        r.Ctl = page;
        r.Name = name;
        r.OType = "POBJ:" + type;
        r.Width = 30;
        r.Height = 30;
        return i;
    }
    int addDial(const QString& type, float lim1, float lim2, float high, float low, const Value& v) {
        const int i = addPageObject(type, "m1", 200, 200);
        ObjRec& r = entry(i);
        r.Lim1 = lim1;
        r.Lim2 = lim2;
        r.Lim3 = high;
        r.Lim4 = low;
        r.Value = v;
        r.Code = KeptText{"!ALRM (ME)"};
        session().rawdatain.clear();
        return i;
    }
    Page& pageOf(int i) { return *qobject_cast<Page*>(entry(i).Ctl.data()); }
    int alarms() { return int(queue().count("!ALRM m1\r\n")); }
    // Whether the meter's needle covers the angle (degrees) 50 pixels out
    // from the pivot of a 200 x 200 face with round circles.
    bool needleAt(int i, double degrees) {
        const double a = degrees * M_PI / 180;
        const QImage& img = pageOf(i).Image();
        return img.pixel(int(std::lround(100 + 50 * std::cos(a))), int(std::lround(144 - 50 * std::sin(a)))) ==
               qRgb(0, 0, 0);
    }
    void SetUp() override {
        ObjectsFixture::SetUp();
        // Circles are round when the plot picture is 3 wide to 2 high.
        pages().PicData->resize(300, 200);
    }
};

struct AlarmCase {
    float high, low;
    double value;
    int alarms;
};

TEST_F(PageObjectsTest, MeterQueuesItsActionForEachAlarmThatTheValuePasses) {
    const AlarmCase cases[] = {{80, 20, 90, 1}, {80, 20, 80, 0}, {80, 20, 20, 0}, {80, 20, 10, 1},
                               {20, 80, 50, 2}, {100, 0, 150, 0}};
    for (const AlarmCase& c : cases) {
        const int i = addDial("OMETER", 0, 100, c.high, c.low, c.value);
        Meter_Update(i);
        EXPECT_EQ(alarms(), c.alarms) << c.high << " " << c.low << " " << c.value;
    }
}

TEST_F(PageObjectsTest, MeterNeedlePointsAtTheValue) {
    const int i = addDial("OMETER", 0, 100, 80, 20, 90);
    Meter_Update(i);
    EXPECT_TRUE(needleAt(i, 17));
    EXPECT_FALSE(needleAt(i, 25));
    entry(i).Value = 50.1;
    Meter_Update(i);
    EXPECT_TRUE(needleAt(i, 89));
    EXPECT_FALSE(needleAt(i, 93));
    EXPECT_FALSE(needleAt(i, 85));
    EXPECT_DOUBLE_EQ(meterAngle(50, 0, 100), 90);
    EXPECT_DOUBLE_EQ(meterAngle(-5, 0, 100), 180);
    EXPECT_EQ(scaleMiddleText(0, 1), "0.5");
    EXPECT_EQ(scaleMiddleText(0, 100), "50");
    // A scale as wide as single precision reaches still has a middle.
    EXPECT_EQ(scaleMiddleText(-3e38f, 3e38f), "0");
    EXPECT_EQ(scaleMiddleText(3e38f, -3e38f), "0");
}

TEST_F(PageObjectsTest, ZeroSpanOrTextValueStopsTheRedrawWithoutHarm) {
    // The face alone has no pure black in it: no label, no needle.
    auto blackPixels = [&](int i) {
        const QImage& img = pageOf(i).Image();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == qRgb(0, 0, 0);
        return n;
    };
    const int flat = addDial("OMETER", 50, 50, 80, 20, 60);
    EXPECT_NO_THROW(Meter_Update(flat));
    EXPECT_EQ(blackPixels(flat), 0);
    objectTable().ObjIndex = flat;
    EXPECT_THROW(Rem_Meter_update(), RuntimeError);

    const int text = addDial("OMETER", 0, 100, 80, 20, Value("95abc"));
    EXPECT_NO_THROW(Meter_Update(text));
    EXPECT_EQ(alarms(), 1); // the number the text begins with is past the high limit
    EXPECT_FALSE(needleAt(text, 4));

    const int gauge = addDial("OGAUGE", 50, 50, 80, 20, 60);
    EXPECT_NO_THROW(gauge_Update(gauge));
}

TEST_F(PageObjectsTest, GaugeCountsEitherLimitOnceEitherAlarmIsOn) {
    const int gauge = addDial("OGAUGE", 0, 100, 100, 20, 150);
    gauge_Update(gauge);
    EXPECT_EQ(alarms(), 1);
    session().rawdatain.clear();
    entry(gauge).Value = 50;
    gauge_Update(gauge);
    EXPECT_EQ(alarms(), 0);
    // The level line sits at the value: white across at y 50 of 100.
    EXPECT_EQ(pageOf(gauge).Image().pixel(140, 100), qRgb(255, 255, 255));
}

// The label size follows the recorded width: a width of nothing or far past
// the page still draws the labels, and the needle or level line after them.
TEST_F(PageObjectsTest, LabelsOfAnyWidthLeaveTheNeedleAndLevelDrawn) {
    for (const float width : {0.f, -5.f, 1e6f}) {
        const int meter = addDial("OMETER", 0, 100, 80, 20, 90);
        entry(meter).Width = width;
        objectTable().ObjIndex = meter;
        EXPECT_NO_THROW(Rem_Meter_update()) << width;
        EXPECT_TRUE(needleAt(meter, 17)) << width;
        const int gauge = addDial("OGAUGE", 0, 100, 100, 0, 50);
        entry(gauge).Width = width;
        objectTable().ObjIndex = gauge;
        EXPECT_NO_THROW(Rem_Gauge_update()) << width;
        EXPECT_EQ(pageOf(gauge).Image().pixel(140, 100), qRgb(255, 255, 255)) << width;
    }
}

TEST_F(PageObjectsTest, PlugInRedrawsRefuseWhatIsNoMeterOrGauge) {
    const int meter = addDial("OMETER", 0, 100, 80, 20, 90);
    objectTable().ObjIndex = meter;
    EXPECT_THROW(Rem_Gauge_update(), RuntimeError);
    EXPECT_EQ(queue(), "");
    objectTable().ObjIndex = 600;
    EXPECT_THROW(Rem_Meter_update(), RuntimeError);
    objectTable().ObjIndex = meter;
    Rem_Meter_update();
    EXPECT_EQ(alarms(), 1);
}

TEST_F(PageObjectsTest, LayoutRedrawsMetersWithTheirAlarms) {
    addDial("OMETER", 0, 100, 80, 20, 90);
    main().formResize();
    EXPECT_EQ(alarms(), 1);
}

// --- small plots

class SmallPlotTest : public PageObjectsTest {
protected:
    void SetUp() override {
        PageObjectsTest::SetUp();
        PlotState& p = Plot();
        p.TMin = 0;
        p.TMax = 100;
        p.AMin = 0;
        p.AMax = 100;
        plot_ = addPageObject("OPLOT", "p1", 200, 100);
        ObjRec& r = entry(plot_);
        r.Lim1 = r.Lim2 = r.Lim3 = r.Lim4 = -123456;
        r.Parm2 = 1;
        session().rawdatain.clear();
    }
    void drag(double x1, double y1, double x2, double y2) {
        emit pageOf(plot_).MouseDown(1, 1, x1, y1);
        emit pageOf(plot_).MouseMove(1, 1, x2, y2);
        emit pageOf(plot_).MouseUp(1, 1, x2, y2);
    }
    int plot_ = 0;
};

TEST_F(SmallPlotTest, ShiftDragZoomsEitherWayAndRedrawsTheGridAsItWas) {
    for (const auto& [x1, y1, x2, y2] : {std::array{10.0, 5.0, 30.0, 2.0}, std::array{30.0, 2.0, 10.0, 5.0}}) {
        ObjRec& r = entry(plot_);
        r.Lim1 = r.Lim2 = r.Lim3 = r.Lim4 = -123456;
        session().rawdatain.clear();
        drag(x1, y1, x2, y2);
        EXPECT_FLOAT_EQ(r.Lim1, 10);
        EXPECT_FLOAT_EQ(r.Lim3, 30);
        EXPECT_FLOAT_EQ(r.Lim2, 95);
        EXPECT_FLOAT_EQ(r.Lim4, 98);
        EXPECT_TRUE(queue().contains("!POBJ p1.GRID=1\r\n")) << queue().toStdString();
    }
    session().rawdatain.clear();
    drag(40, 5, 40, 20);
    EXPECT_FLOAT_EQ(entry(plot_).Lim1, 10);
    EXPECT_FALSE(queue().contains("GRID"));
}

// A zoom is the drag of one Shift+left press on this plot: a Shift+click
// later on takes no start left by an earlier gesture, here or on the plot page.
TEST_F(SmallPlotTest, AShiftClickTakesNoStartFromAnEarlierGesture) {
    const std::function<void()> earlier[] = {
        [&] {
            emit pageOf(plot_).MouseDown(1, 1, 10, 5);
            emit pageOf(plot_).MouseUp(1, 0, 30, 2); // Shift let go first
        },
        [] { PicData_MouseDown(1, 1, 10, 5); },
    };
    for (std::size_t k = 0; k < std::size(earlier); ++k) {
        ObjRec& r = entry(plot_);
        r.Lim1 = r.Lim2 = r.Lim3 = r.Lim4 = kMainPlotLimit;
        earlier[k]();
        session().rawdatain.clear();
        emit pageOf(plot_).MouseDown(4, 1, 30, 2);
        emit pageOf(plot_).MouseUp(4, 1, 30, 2);
        EXPECT_EQ(std::tuple(r.Lim1, r.Lim2, r.Lim3, r.Lim4),
                  std::tuple(kMainPlotLimit, kMainPlotLimit, kMainPlotLimit, kMainPlotLimit))
            << k;
        EXPECT_FALSE(queue().contains("GRID")) << k << queue().toStdString();
    }
}

TEST_F(SmallPlotTest, AZoomBeyondSinglePrecisionChangesNoLimit) {
    // A main plot whose span single precision cannot hold, on either axis.
    for (const auto& [aMax, x2] : {std::pair{1e39, 30.0}, std::pair{100.0, 1e39}}) {
        Plot().AMax = aMax;
        ObjRec& r = entry(plot_);
        session().rawdatain.clear();
        drag(10, 5, x2, 2);
        EXPECT_EQ(std::tuple(r.Lim1, r.Lim2, r.Lim3, r.Lim4),
                  std::tuple(kMainPlotLimit, kMainPlotLimit, kMainPlotLimit, kMainPlotLimit));
        EXPECT_FALSE(queue().contains("GRID")) << queue().toStdString();
        EXPECT_EQ(reports().last(), "Overflow");
    }
}

TEST_F(SmallPlotTest, PointerReadOutsUseTheSmallPlotsAxes) {
    PlotState& p = Plot();
    p.coorX1 = "0";
    p.coorY1 = "0";
    p.coorX2 = "20";
    p.coorY2 = "20";
    emit pageOf(plot_).MouseMove(0, 0, 25, 40);
    frmValues& v = ValuesForm();
    EXPECT_EQ(v.txtPlotVal->text(), "60.0");
    EXPECT_EQ(v.txtXA->text(), "25");
    EXPECT_EQ(v.txtYA->text(), "60");
    EXPECT_EQ(v.txtXP->text(), "125");
    EXPECT_EQ(v.txtYP->text(), "300");
    EXPECT_DOUBLE_EQ(session().markX, 255); // no button: nothing marked

    // Its own limits once zoomed: 10 to 30 across is 75 percent at 25.
    ObjRec& r = entry(plot_);
    r.Lim1 = 10;
    r.Lim3 = 30;
    emit pageOf(plot_).MouseMove(4, 0, 25, 40);
    EXPECT_EQ(v.txtXA->text(), "75");
    EXPECT_DOUBLE_EQ(session().markX, 255);
    emit pageOf(plot_).MouseDown(4, 0, 25, 40); // a middle press marks
    EXPECT_DOUBLE_EQ(session().markX, 25);
}

// An axis without a span leaves its own percent as it was; the other axis
// and both offsets still follow the pointer.
TEST_F(SmallPlotTest, AnAxisWithoutASpanLeavesTheOtherAxisReadOuts) {
    PlotState& p = Plot();
    p.coorX1 = "5";
    p.coorY1 = "5";
    struct Case {
        float lim1, lim3, lim2, lim4;
        const char *xa, *xo, *ya, *yo;
    };
    const float A = kMainPlotLimit;
    for (const Case& c : {Case{10, 10, A, A, "old", "-5", "60", "55"}, Case{A, A, 10, 10, "25", "20", "old", "-25"}}) {
        ObjRec& r = entry(plot_);
        std::tie(r.Lim1, r.Lim3, r.Lim2, r.Lim4) = std::tuple(c.lim1, c.lim3, c.lim2, c.lim4);
        frmValues& v = ValuesForm();
        for (QLineEdit* box : {v.txtXA, v.txtXO, v.txtYA, v.txtYO}) box->setText("old");
        emit pageOf(plot_).MouseMove(0, 0, 25, 40);
        const QStringList shown{v.txtXA->text(), v.txtXO->text(), v.txtYA->text(), v.txtYO->text()};
        EXPECT_EQ(shown.join(' ').toStdString(), QStringList({c.xa, c.xo, c.ya, c.yo}).join(' ').toStdString())
            << c.lim1 << " " << c.lim2;
    }
}

TEST_F(SmallPlotTest, LeftReleaseRunsTheActionAndRightPressDoesNothing) {
    entry(plot_).Code = KeptText{"!PLOT (me)"};
    emit pageOf(plot_).MouseDown(2, 0, 25, 40);
    emit pageOf(plot_).MouseUp(2, 0, 25, 40);
    EXPECT_DOUBLE_EQ(session().markX, 255);
    EXPECT_EQ(queue(), "");
    emit pageOf(plot_).MouseUp(1, 0, 25, 40);
    EXPECT_EQ(queue(), "!PLOT p1\r\n");
}

// A double click is one click and a double click: the plot's action runs once,
// as for a single click, and the release that ends it is no second click.
TEST_F(SmallPlotTest, ADoubleClickRunsTheActionOnce) {
    entry(plot_).Code = KeptText{"!PLOT (me)"};
    Page& page = pageOf(plot_);
    emit page.MouseDown(1, 0, 25, 40);
    emit page.MouseUp(1, 0, 25, 40);
    emit page.DblClick();
    emit page.MouseUp(1, 0, 25, 40);
    EXPECT_EQ(queue(), "!PLOT p1\r\n");
    // The next click is a click again.
    emit page.MouseDown(1, 0, 25, 40);
    emit page.MouseUp(1, 0, 25, 40);
    EXPECT_EQ(queue(), "!PLOT p1\r\n!PLOT p1\r\n");
}

// --- banners

TEST_F(PageObjectsTest, BannerMovesBySpeedAndWrapsAfterOneCopy) {
    const int b = addPageObject("OBANNER", "bn", 300, 30);
    ObjRec& r = entry(b);
    r.Value = "Hello";
    const double w = pageOf(b).TextWidth("  Hello");
    ASSERT_GT(w, 10);
    struct Case {
        double position;
        Value speed;
        double next;
    };
    const Case cases[] = {{0, 5, -5},    {-w, 5, 0},       {0, w + 10, 0},   {0, -5, 5},
                          {7, 0, 7},     {7, Value(""), 7}, {7, Value("abc"), 7}};
    for (const Case& c : cases) {
        r.Parm3 = c.position;
        r.Parm2 = c.speed;
        tmrBanner_Timer();
        EXPECT_DOUBLE_EQ(r.Parm3.toNumber(), c.next) << c.position << " " << c.speed.toText().toStdString();
    }
}

} // namespace
