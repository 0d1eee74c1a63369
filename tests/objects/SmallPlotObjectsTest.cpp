/*
 * Checks small plot objects made by OPLOT lines. It covers creation defaults and fields, which
 * members store values and which refresh the plot, saving and reopening, and the scale members of
 * banners, sliders and bars. A refresh is observed by painting a colour over the picture with mark
 * and testing one pixel with marked; a cleared pixel means the plot was redrawn from scratch.
 */
#include "ObjectsFixture.h"
#include "objects_runtime/ObjectControls.h"
#include "documents/ObjectBlock.h"
#include "documents/PlotFileGather.h"
#include "plot/SmallPlotGrid.h"
#include "state/Settings.h"
#include <QSlider>

namespace {

class SmallPlotObjectsTest : public ObjectsFixture {
protected:
    // Null when the entry's control is no Page.
    Page* page(int i) { return qobject_cast<Page*>(entry(i).Ctl.data()); }
    // A mark over the whole picture, which only a refresh that clears the plot removes.
    void mark(int i) { page(i)->FilledBox(page(i)->ScaleLeft(), page(i)->ScaleTop(), 1e9, 1e9, kMark); }
    // Pixel 2,2 lies under the mark, so it keeps kMark until a clearing refresh.
    bool marked(int i) { return page(i)->Image().pixelColor(2, 2) == kMark; }
    const QColor kMark{1, 2, 3};
};

TEST_F(SmallPlotObjectsTest, CreationWithItsDefaults) {
    settings().txtXlabel.set("Hours");
    settings().txtYLabel.set("Volts");
    // With no extra fields the plot is 40 by 30, every limit is kMainPlotLimit, and the axis
    // labels copy the current settings.
    PlotObj("OPLOT.p1=50,50");
    ASSERT_EQ(table().ObjCount, 1);
    const ObjRec& r = entry(1);
    EXPECT_EQ(r.OType, "POBJ:OPLOT");
    EXPECT_EQ(std::tuple(r.Left, r.Top, r.Width, r.Height), std::tuple(50.f, 50.f, 40.f, 30.f));
    for (float lim : {r.Lim1, r.Lim2, r.Lim3, r.Lim4}) EXPECT_EQ(lim, kMainPlotLimit);
    EXPECT_EQ(r.Extra, "0");
    EXPECT_EQ(r.Parm2.toText(), "1");
    EXPECT_EQ(r.Parm3.toText(), "1");
    EXPECT_EQ(r.Parm5.toText(), "Hours");
    EXPECT_EQ(r.Parm6.toText(), "Volts");
    ASSERT_NE(page(1), nullptr);
    EXPECT_EQ(controlWidget(page(1))->parentWidget(), main().PicBackView);
    EXPECT_TRUE(controlWidget(page(1))->isVisibleTo(main().PicBackView));
    EXPECT_EQ(page(1)->FillStyle(), 0);
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();

    // A capital A and an empty field are automatic; a small a is no number and leaves the limit unset.
    PlotObj("OPLOT.p2=1,1,,,A,a,,7,3,0,0,,Amps");
    // A limit too large for the record is no number either.
    PlotObj("OPLOT.p3=1,1,,,A,-1e39");
    // -1e39 is beyond single precision, so Lim4 stays 0, just as it does for the lower-case a.
    EXPECT_EQ(entry(3).Lim4, 0.f);
    const ObjRec& q = entry(2);
    // Fields five to eight fill Lim2, Lim4, Lim1 and Lim3, the ninth fills Extra, the tenth Parm2
    // and the thirteenth Parm6, while the empty twelfth leaves Parm5 at the setting.
    EXPECT_EQ(std::tuple(q.Lim2, q.Lim4, q.Lim1, q.Lim3), std::tuple(kMainPlotLimit, 0.f, kMainPlotLimit, 7.f));
    EXPECT_EQ(q.Extra, "3");
    EXPECT_EQ(q.Parm2.toText(), "0");
    EXPECT_EQ(q.Parm5.toText(), "Hours");
    EXPECT_EQ(q.Parm6.toText(), "Amps");
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
}

TEST_F(SmallPlotObjectsTest, CreationClearsEveryPlot) {
    // The eleventh field, 0, turns off this plot's automatic refresh, yet creating another plot
    // still clears it.
    PlotObj("OPLOT.p1=10,90,,,,,,,,,0");
    mark(1);
    PlotObj("OPLOT.p2=50,50");
    EXPECT_FALSE(marked(1));
}

TEST_F(SmallPlotObjectsTest, MembersStoreRefreshAndReport) {
    PlotObj("OPLOT.p1=10,90");
    PlotObj("OBUTTON.b1=50,90");
    // REDRAW 0 keeps the plot out of automatic refreshes: only a full one clears it.
    PlotObj("p1.REDRAW=0");
    // REDRAW writes the same Parm3 that the eleventh creation field sets.
    EXPECT_EQ(entry(1).Parm3.toNumber(), 0);
    struct Case {
        const char* line;
        bool cleared;
        const char* report;
    };
    // Scale and label members clear the plot despite REDRAW 0, as do REFRESH, even on an unknown
    // name, and GRID; CHANNEL only stores, and a refused XMAX neither stores nor clears.
    for (const Case& c : {Case{"p1.YMIN=A", true, nullptr}, Case{"p1.YMIN=a", true, nullptr},
                          Case{"p1.XMAX=12.5", true, nullptr}, Case{"p1.XMAX=1e39", false, "Object Error: p1.XMAX=1e39"},
                          Case{"p1.CHANNEL= 3", false, nullptr},
                          Case{"p1.YLABEL=Volts", true, nullptr}, Case{"b1.CHANNEL=3", false, nullptr},
                          Case{"b1.XLABEL=x", true, nullptr}, Case{"zzz.REFRESH", true, nullptr},
                          Case{"p1.GRID", true, nullptr},
                          Case{"b1.YMIN=3", false, " Plot Object type b1 or function YMIN not defined"},
                          Case{"b1.MAX=3", false, " Plot Object type b1 or function MAX not defined"}}) {
        mark(1);
        const int before = int(reports().size());
        PlotObj(c.line);
        EXPECT_EQ(!marked(1), c.cleared) << c.line;
        EXPECT_EQ(reports().mid(before), c.report ? QStringList{c.report} : QStringList{}) << c.line;
    }
    const ObjRec& r = entry(1);
    // The last YMIN was a lower-case a, which is no number and leaves 0.
    EXPECT_EQ(r.Lim2, 0.f);
    EXPECT_EQ(r.Lim3, 12.5f);
    // CHANNEL with a leading space still stored 3.
    EXPECT_EQ(r.Extra, "3");
    EXPECT_EQ(r.Parm6.toText(), "Volts");
    // GRID took Parm2 from its default of 1 to 0.
    EXPECT_EQ(r.Parm2.toNumber(), 0);
    // CHANNEL on the button stored nothing and reported nothing.
    EXPECT_TRUE(entry(2).Extra.isEmpty());
    PlotObj("p1.YMIN=A");
    // A capital A sets the limit back to automatic.
    EXPECT_EQ(entry(1).Lim2, kMainPlotLimit);
}

TEST_F(SmallPlotObjectsTest, SameNamedPlotsBothTakeAMember) {
    PlotObj("OPLOT.p=10,90");
    PlotObj("OPLOT.p=50,90");
    PlotObj("p.YMAX=5");
    // A member aimed at a name reaches every entry that bears it.
    EXPECT_EQ(std::pair(entry(1).Lim4, entry(2).Lim4), std::pair(5.f, 5.f));
}

// The scale members on the banner, slider and bar kinds as creation makes them.
TEST_F(SmallPlotObjectsTest, ScaleMembersOnBannersSlidersAndBars) {
    PlotObj("OBANNER.ban=10,90");
    PlotObj("OHSLIDER.s1=10,60");
    PlotObj("OVBAR.bar=60,60");
    struct Case {
        const char* line;
        int index;
        double (*read)(QObject*);
        double expected;
        const char* report;
    };
    // A slider minimum of 20.5 comes out as 20, while a bar maximum keeps 12.5; bars take no MIN,
    // and a maximum that is no number is refused, leaving 250.
    for (const Case& c : {Case{"s1.MAX=250", 2, controlMaximum, 250, nullptr},
                          Case{"s1.MIN=20.5", 2, controlMinimum, 20, nullptr},
                          Case{"bar.MAX=200", 3, controlMaximum, 200, nullptr},
                          Case{"bar.MAX=12.5", 3, controlMaximum, 12.5, nullptr},
                          Case{"bar.MIN=1", 3, controlMinimum, 0, " Plot Object type bar or function MIN not defined"},
                          Case{"s1.MAX=x", 2, controlMaximum, 250, "Object Error: s1.MAX=x"}}) {
        const int before = int(reports().size());
        PlotObj(c.line);
        EXPECT_EQ(c.read(entry(c.index).Ctl), c.expected) << c.line;
        EXPECT_EQ(reports().mid(before), c.report ? QStringList{c.report} : QStringList{}) << c.line;
    }
    PlotObj("ban.SPEED=-2");
    // On a banner, SPEED stores into Parm2, negative values included.
    EXPECT_EQ(entry(1).Parm2.toNumber(), -2);
}

// A maximum below the level takes the level down with it, and the object's
// value, as its name reads it and as a reopened plot has it, follows.
TEST_F(SmallPlotObjectsTest, AMaximumBelowTheLevelTakesTheValueDown) {
    // Each object has a maximum of 100; the levels are 80, 80 and 20.
    PlotObj("OHBAR.bar=10,60,,,100,80");
    PlotObj("OVSLIDER.s1=10,60,,,0,100,80");
    PlotObj("OVBAR.low=10,60,,,100,20");
    // Lowering each maximum to 50 cuts the two levels of 80 to 50 and leaves the level of 20
    // alone.
    for (const char* line : {"bar.MAX=50", "s1.MAX=50", "low.MAX=50"}) PlotObj(line);
    for (int i : {1, 2}) {
        EXPECT_EQ(controlLevel(entry(i).Ctl), 50) << i;
        EXPECT_EQ(entry(i).Value.read().toNumber(), 50) << i;
    }
    EXPECT_EQ(entry(3).Value.read().toText(), "20");
    PlotObj("bar.MAX=12.5");
    EXPECT_EQ(entry(1).Value.read().toNumber(), 12.5);
    PlotObj("bar.MAX=0.3");
    // The value reads back as 0.3, as the single-precision level shows it.
    EXPECT_EQ(entry(1).Value.read().toText(), "0.3");
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
}

// A small plot saved and reopened is the same plot, its empty labels included.
TEST_F(SmallPlotObjectsTest, EmptyLabelsStayEmptyOnceReopened) {
    settings().txtXlabel.set("Hours");
    settings().txtYLabel.set("Volts");
    // A label emptied after creation must stay empty once reopened, although an empty creation
    // field takes the setting.
    for (const char* line : {"OPLOT.p1=10,90", "p1.XLABEL=", "p1.YLABEL=", "OPLOT.p2=10,50,,,,,,,,,,Time", "p2.YLABEL="})
        PlotObj(line);
    feed(BuildObj(gatherObjectBlock(true), true).text);
    ASSERT_EQ(table().ObjCount, 2);
    EXPECT_EQ(std::tuple(entry(1).Parm5.toText(), entry(1).Parm6.toText()), std::tuple(QString(), QString()));
    EXPECT_EQ(std::tuple(entry(2).Parm5.toText(), entry(2).Parm6.toText()), std::tuple(QString("Time"), QString()));
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
}

// Labels holding commas, or brackets that running a line works out, come
// back as they were, however often the plot is reopened.
TEST_F(SmallPlotObjectsTest, LabelsWithCommasOrBracketsComeBackAsTheyWere) {
    PlotObj("OPLOT.p1=10,90");
    // Set on the record directly, so the labels never pass through a creation line before the
    // first save.
    entry(1).Parm5 = QString("Time, hours");
    entry(1).Parm6 = QString("Volt [V] (CR)");
    // The second round saves the text that the first reopening produced.
    for (int round = 0; round < 2; ++round) {
        feed(BuildObj(gatherObjectBlock(true), true).text);
        ASSERT_EQ(table().ObjCount, 1);
        EXPECT_EQ(entry(1).Parm5.toText().toStdString(), "Time, hours") << round;
        EXPECT_EQ(entry(1).Parm6.toText().toStdString(), "Volt [V] (CR)") << round;
    }
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
}

} // namespace
