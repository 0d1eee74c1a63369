/*
 * Tests meter and gauge objects made from plot lines: their limits, first value, face picture and
 * place, the refusal of a limit that is no number, limit reading under another locale, and
 * redrawing on layout. SetUp installs two face-drawing callbacks that log each drawn entry index
 * into drawn_, the first as it is and the second negated, so a test can tell which callback drew
 * which entry. TearDown removes the callbacks before the fixture's own teardown, so they never
 * outlive drawn_.
 */
#include "ObjectsFixture.h"
#include "objects_runtime/ObjectControls.h"
#include "objects_runtime/ObjectFaces.h"
#include <QLabel>
#include <tuple>
#include <vector>

namespace {

class MeterObjectsTest : public ObjectsFixture {
protected:
    void SetUp() override {
        ObjectsFixture::SetUp();
        // The test below shows which callback is which: drawn_ ends as {1, 2, 3, -4}, where entry
        // 4 is the only OGAUGE, so meters go through the first callback and gauges through the
        // second.
        setFaceDrawing({[this](int i) { drawn_.push_back(i); }, [this](int i) { drawn_.push_back(-i); }});
    }
    void TearDown() override {
        setFaceDrawing({});
        ObjectsFixture::TearDown();
    }
    std::vector<int> drawn_;
};

TEST_F(MeterObjectsTest, LimitsDefaultsAndDrawing) {
    struct Case {
        const char* line;
        // The fields are in the order of the tuple compared below, not numeric order. For
        // "…,0,200,,150": Lim1 0 and Lim2 200 come from fields 5 and 6, Lim3 150 from field 8, and
        // the empty field 7 leaves Lim4 at Lim1, 0. With "-5,5" alone, Lim4 takes Lim1 (-5) and
        // Lim3 takes Lim2 (5).
        float lim1, lim2, lim4, lim3;
        const char* value;
    };
    const Case cases[] = {
        {"OMETER.m1=10,90", 0, 100, 0, 100, "0"},
        {"OMETER.m1=10,90,,,0,200,,150", 0, 200, 0, 150, "0"},
        {"OMETER.m1=10,90,,,-5,5", -5, 5, -5, 5, "-5"},
        {"OGAUGE.g1=10,90,,,1.5,2.5,1.75,2.25", 1.5, 2.5, 1.75, 2.25, "1.5"},
    };
    for (const Case& c : cases) {
        PlotObj(c.line);
        // No CLEAR runs between cases, so the object just made is always the last entry, at
        // ObjCount.
        const ObjRec& r = entry(table().ObjCount);
        EXPECT_EQ(std::tuple(r.Lim1, r.Lim2, r.Lim4, r.Lim3), std::tuple(c.lim1, c.lim2, c.lim4, c.lim3)) << c.line;
        EXPECT_EQ(r.Value.read().toText(), c.value) << c.line;
    }
    EXPECT_EQ(drawn_, std::vector<int>({1, 2, 3, -4}));
    const ObjRec& m = entry(1);
    EXPECT_EQ(m.OType, "POBJ:OMETER");
    EXPECT_EQ(std::tuple(m.Left, m.Top, m.Width, m.Height), std::tuple(10.f, 10.f, 20.f, 20.f));
    auto* page = qobject_cast<Page*>(m.Ctl.data());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Picture(), meterFace());
    EXPECT_TRUE(controlWidget(page)->isVisibleTo(main().PicBackView));
    EXPECT_EQ(qobject_cast<Page*>(entry(4).Ctl.data())->Picture(), gaugeFace());
}

TEST_F(MeterObjectsTest, GaugeRecordsWhereItsControlLies) {
    PlotObj("OGAUGE.g=33.3,66.7");
    const ObjRec& r = entry(1);
    QObject* ctl = r.Ctl;
    // Each field of the record is compared with the control's own geometry, so the record holds
    // where the control really lies rather than the 33.3 and 66.7 as written.
    EXPECT_EQ(std::tuple(r.Top, r.Left, r.Width, r.Height),
              std::tuple(float(controlTop(ctl)), float(controlLeft(ctl)), float(controlWidth(ctl)),
                         float(controlHeight(ctl))));
    EXPECT_NEAR(r.Height, 30, 1);
    EXPECT_NEAR(r.Width, 8, 1);
}

TEST_F(MeterObjectsTest, LimitThatIsNoNumberLeavesNothing) {
    // Covers text, a stray trailing space, and 1e39 and -4e38, which are beyond what a float
    // holds.
    for (const char* line : {"OMETER.m=1,1,,,0,high", "OGAUGE.g=1,1,,,x", "OMETER.m=1,1,,,0,100, ", "OMETER.m=1,1,,,0,1e39",
                             "OGAUGE.g=1,1,,,-4e38"}) {
        PlotObj(line);
        EXPECT_EQ(table().ObjCount, 0) << line;
        EXPECT_EQ(reports().last(), QString("Object Error: ") + line);
    }
    EXPECT_TRUE(drawn_.empty());
    EXPECT_EQ(controls<QWidget>(), QList<QWidget*>{static_cast<QWidget*>(main().PicImage)});
}

TEST_F(MeterObjectsTest, LimitsReadTheSameUnderAnyLocale) {
    // The locale is restored before any assertion, so a failing check cannot leave German decimal
    // commas in force for later tests.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    PlotObj("OMETER.m=1,1,,,0.5,1.5");
    QLocale::setDefault(before);
    ASSERT_EQ(table().ObjCount, 1);
    EXPECT_EQ(std::tuple(entry(1).Lim1, entry(1).Lim2), std::tuple(0.5f, 1.5f));
}

TEST_F(MeterObjectsTest, LayoutRedrawsMetersAndGaugesThroughTheSameEntry) {
    PlotObj("OMETER.m=1,90");
    PlotObj("OGAUGE.g=50,90");
    // Clearing drops the draws made at creation, so only the layout's redraws are counted.
    drawn_.clear();
    main().formResize();
    EXPECT_EQ(drawn_, std::vector<int>({1, -2}));
}

} // namespace
