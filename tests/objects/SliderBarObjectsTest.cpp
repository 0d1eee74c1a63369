/*
 * Checks slider and bar objects made by OVSLIDER, OHSLIDER, OHBAR and OVBAR lines. It covers the
 * range, tick and large step, the value each object takes, the default sizes, the lines that are
 * refused and the report given when the table is full. Each case runs one PlotObj line and reads
 * the newest entry back through the control helpers, so rows accumulate across cases.
 */
#include "ObjectsFixture.h"
#include "objects_runtime/ObjectControls.h"
#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <tuple>

namespace {

using SliderBarObjectsTest = ObjectsFixture;

TEST_F(SliderBarObjectsTest, SliderRangesTicksAndValues) {
    struct Case {
        const char* line;
        double min, max;
        int tick;
        const char* value;
    };
    // After the two empty sizes the fields are minimum, maximum and value; a missing maximum is
    // the minimum plus 100, and the tick is a tenth of the range cut down, so 25 gives 2 and 5
    // gives 0.
    const Case cases[] = {
        {"OVSLIDER.s=1,90", 0, 100, 10, "0"},
        {"OHSLIDER.s=1,90,,,150", 150, 250, 10, "150"},
        {"OHSLIDER.s=1,90,,,150,200", 150, 200, 5, "150"},
        {"OHSLIDER.s=1,90,,,50", 50, 100, 5, "50"},
        {"OHSLIDER.s=1,90,,,0,25", 0, 25, 2, "0"},
        {"OVSLIDER.s=1,90,,,0,5", 0, 5, 0, "0"},
        {"OVSLIDER.s=1,90,,,,,7.5", 0, 100, 10, "8"},
        {"OVSLIDER.s=1,90,,,,,6.5", 0, 100, 10, "6"},
        {"OVSLIDER.s=1,90,,,x,,y", 0, 100, 10, "0"},
    };
    for (const Case& c : cases) {
        PlotObj(c.line);
        const ObjRec& r = entry(table().ObjCount);
        auto* s = qobject_cast<QSlider*>(r.Ctl.data());
        ASSERT_NE(s, nullptr) << c.line;
        EXPECT_EQ(std::tuple(controlMinimum(s), controlMaximum(s)), std::tuple(c.min, c.max)) << c.line;
        EXPECT_EQ(controlTickFrequency(s), c.tick) << c.line;
        // The large step always equals the tick.
        EXPECT_EQ(controlLargeChange(s), c.tick) << c.line;
        // Values round to whole numbers with halves going to the even neighbour: 7.5 gives 8 and
        // 6.5 gives 6.
        EXPECT_EQ(r.Value.read().toText(), c.value) << c.line;
    }
    EXPECT_EQ(table().ObjCount, int(std::size(cases)));
    // Vertical sliders default to 3 by 15 and horizontal ones to 15 by 5.
    EXPECT_EQ(std::tuple(entry(1).Width, entry(1).Height), std::tuple(3.f, 15.f));
    EXPECT_EQ(std::tuple(entry(2).Width, entry(2).Height), std::tuple(15.f, 5.f));
    EXPECT_EQ(qobject_cast<QSlider*>(entry(1).Ctl.data())->orientation(), Qt::Vertical);
    EXPECT_EQ(entry(2).OType, "POBJ:OHSLIDER");
    EXPECT_TRUE(queue().isEmpty()); // creation runs no action
}

TEST_F(SliderBarObjectsTest, BarsHoldSinglePrecisionLevels) {
    struct Case {
        const char* line;
        float width, height, max;
        const char* value;
    };
    // For bars the fifth field is the maximum and the sixth the level; a level above the maximum,
    // such as 80 against 50, is cut to 50.
    const Case cases[] = {
        {"OHBAR.b1=10,20", 15, 3, 100, "0"},
        {"OVBAR.b1=10,20", 3, 15, 100, "0"},
        {"OHBAR.b1=10,20,,,50,80", 15, 3, 50, "50"},
        {"OHBAR.b1=10,20,,,,12.5", 15, 3, 100, "12.5"},
        {"OVBAR.b1=10,20,,,0.5,0.25", 3, 15, 0.5, "0.25"},
        // Read back as the bar holds it, not with the digits of a double.
        {"OHBAR.b1=10,20,,,,0.1", 15, 3, 100, "0.1"},
        {"OHBAR.b1=10,20,,,0.7,0.8", 15, 3, 0.7f, "0.7"},
    };
    for (const Case& c : cases) {
        PlotObj(c.line);
        const ObjRec& r = entry(table().ObjCount);
        // A second field of 20 is stored as a Top of 80; horizontal bars default to 15 by 3 and
        // vertical ones to 3 by 15.
        EXPECT_EQ(std::tuple(r.Left, r.Top, r.Width, r.Height), std::tuple(10.f, 80.f, c.width, c.height)) << c.line;
        EXPECT_EQ(controlMaximum(r.Ctl), c.max) << c.line;
        EXPECT_EQ(controlMinimum(r.Ctl), 0) << c.line;
        EXPECT_EQ(r.Value.read().toText(), c.value) << c.line;
        // The stored value and the bar's level agree at single precision.
        EXPECT_EQ(float(r.Value.read().toNumber()), float(controlLevel(r.Ctl))) << c.line;
    }
    auto* bar = qobject_cast<QProgressBar*>(entry(4).Ctl.data());
    ASSERT_NE(bar, nullptr);
    // Entry 4 holds a level of 12.5 out of 100, so whatever whole-number range the QProgressBar
    // uses, its fill is an eighth.
    EXPECT_NEAR(double(bar->value() - bar->minimum()) / (bar->maximum() - bar->minimum()), 0.125, 1e-3);
    EXPECT_EQ(qobject_cast<QProgressBar*>(entry(2).Ctl.data())->orientation(), Qt::Vertical);
    EXPECT_EQ(entry(2).OType, "POBJ:OVBAR");
}

// A maximum with more digits than the bar shows still takes a level above it.
TEST_F(SliderBarObjectsTest, ALevelCutToALongMaximumIsThatMaximum) {
    PlotObj("OHBAR.b1=10,20,,,12345678,20000000");
    ASSERT_EQ(table().ObjCount, 1);
    // A level of 20000000 is cut to the maximum of 12345678 exactly.
    EXPECT_EQ(controlLevel(entry(1).Ctl), 12345678);
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
}

TEST_F(SliderBarObjectsTest, RefusedRangesAndLevelsLeaveNothing) {
    // Refused in turn: a bar maximum that is zero, blank or negative, a negative level, a slider
    // value above its maximum, a negative slider value and a slider minimum of 1e12.
    for (const char* line : {"OHBAR.b3=10,20,,,0", "OHBAR.b3=10,20,,, ", "OVBAR.b3=10,20,,,-5", "OHBAR.b3=10,20,,,50,-1",
                             "OVSLIDER.s=1,1,,,0,10,11", "OHSLIDER.s=1,1,,,,,-1", "OVSLIDER.s=1,1,,,1e12"}) {
        PlotObj(line);
        EXPECT_EQ(table().ObjCount, 0) << line;
        EXPECT_EQ(reports().last(), QString("Object Error: ") + line);
    }
    // Only the main picture widget remains, so no refused line left a control behind.
    EXPECT_EQ(controls<QWidget>(), QList<QWidget*>{static_cast<QWidget*>(main().PicImage)});
}

TEST_F(SliderBarObjectsTest, FullTableReportsTheBarsOwnText) {
    table().ObjCount = kMaxObjects;
    PlotObj("OHBAR.b=10,20");
    PlotObj("OVBAR.b=10,20");
    PlotObj("OHSLIDER.s=10,20");
    // Only the horizontal bar's report starts with a space.
    EXPECT_EQ(reports(), QStringList({" Maximum number of objects defined-512", "Maximum number of objects defined-512",
                                      "Maximum number of objects defined-512"}));
    EXPECT_EQ(table().ObjCount, kMaxObjects);
    EXPECT_EQ(controls<QWidget>(), QList<QWidget*>{static_cast<QWidget*>(main().PicImage)});
    // ObjCount was forced up with no entries behind it, so it is set back before the fixture tears
    // down.
    table().ObjCount = 0;
}

} // namespace
