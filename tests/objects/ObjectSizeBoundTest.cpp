// No object line makes a control or a drawing page larger than a screen can
// show: creation and MOVE refuse such a size and make or change nothing, and
// a layout that scales the objects up keeps every one within the bound.
#include "ObjectsFixture.h"
#include "objects_runtime/ObjectControls.h"
#include "shared/Units.h"
#include "state/Session.h"
#include <cmath>

namespace {

class ObjectSizeBoundTest : public ObjectsFixture {
protected:
    QSize area() { return main().PicBackView->size(); }
    int shownControls() { return int(main().PicBackView->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size()); }
    // Every drawing page of the object area, the area's own included.
    QSize largestPage() {
        QSize most;
        for (const Page* p : main().findChildren<Page*>()) most = most.expandedTo(p->size());
        return most;
    }
    // The widest width, in percent, a control may have at the area's size now.
    double widestWidth() { return std::floor(kMaxSidePixels * 100.0 / area().width()); }
};

TEST_F(ObjectSizeBoundTest, CreationBeyondTheBoundMakesNothing) {
    const char* const lines[] = {
        "OPLOT.p=60,30,30,2000000", "OPLOT.p=60,30,2000000",     "OBUTTON.b=1,90,2000000,5",
        "OCHECK.c=1,90,10,2000000", "OLIST.l=1,90,10,2000000",   "ODROP.d=1,90,2000000",
        "OTEXT.t=1,90,2000000",     "OSTEXT.s=1,90,10,2000000",  "OLABEL.l=1,90,2000000",
        "OBANNER.b=1,90,10,2000000", "OVSLIDER.v=1,90,10,2000000", "OHSLIDER.h=1,90,2000000",
        "OMETER.m=1,90,2000000",    "OGAUGE.g=1,90,10,2000000",  "OHBAR.h=1,90,2000000",
        "OVBAR.v=1,90,10,2000000",  "OIMAGE.i=1,90,2000000",     "OIMGBUT.i=1,90,10,2000000",
        "OPLOT.p=1,90,1e300",
    };
    const int controls = shownControls();
    const QSize pages = largestPage();
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        const int before = int(reports().size());
        PlotObj(line);
        EXPECT_EQ(table().ObjCount, 0);
        EXPECT_EQ(shownControls(), controls);
        EXPECT_EQ(largestPage(), pages);
        EXPECT_EQ(reports().mid(before), QStringList({QString("Object Error: ") + line}));
    }
}

TEST_F(ObjectSizeBoundTest, TheBoundIsTheLastPixelASideMayHave) {
    const QString widest = QString::number(widestWidth());
    PlotObj("OPLOT.p=0,100," + widest + ",10");
    ASSERT_EQ(table().ObjCount, 1);
    EXPECT_LE(controlWidget(entry(1).Ctl)->width(), kMaxSidePixels);
    PlotObj("OPLOT.q=0,100," + QString::number(widestWidth() + 1) + ",10");
    EXPECT_EQ(table().ObjCount, 1);
    EXPECT_TRUE(reports().last().startsWith("Object Error: OPLOT.q=")) << reports().join('|').toStdString();
}

// MOVE applies the fields before the one refused and leaves the rest.
TEST_F(ObjectSizeBoundTest, MoveBeyondTheBoundChangesNothingMore) {
    struct Case {
        const char* move;
        float left, top, width, height;
    };
    const Case cases[] = {
        {"p.M=,,2000000", 10, 10, 20, 10},
        {"p.M=5,,,2000000", 5, 10, 20, 10},
        {"p.M=,,30,1e300", 10, 10, 30, 10},
        {"p*.M=,,-1e300", 10, 10, 20, 10},
        // A place beyond what the record holds would be saved as no place at all.
        {"p.M=1e39,90", 10, 10, 20, 10},
        {"p.M=5,-1e39", 5, 10, 20, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        PlotObj("CLEAR");
        PlotObj("OMETER.p=10,90,20,10");
        const QSize shown = controlWidget(entry(1).Ctl)->size();
        PlotObj(c.move);
        const ObjRec& r = entry(1);
        EXPECT_EQ(std::tuple(r.Left, r.Top, r.Width, r.Height), std::tuple(c.left, c.top, c.width, c.height));
        EXPECT_EQ(controlWidget(r.Ctl)->height(), shown.height());
        EXPECT_LE(largestPage().width(), kMaxSidePixels);
        EXPECT_EQ(reports().last(), QString("Object Error: ") + c.move);
    }
}

// An object that fits the area as it is may not fit a wider window, a taller
// plot area or a record written elsewhere: every layout keeps it within the bound.
TEST_F(ObjectSizeBoundTest, LayoutsThatScaleObjectsUpStopAtTheBound) {
    PlotObj("OPLOT.p=0,100," + QString::number(widestWidth()) + ",10");
    PlotObj("OMETER.m=0,50,10,10");
    PlotObj("OBUTTON.b=0,20,10,5");
    ASSERT_EQ(table().ObjCount, 3);
    entry(2).Height = 1e30f; // as a plot file or the editor might leave it
    entry(3).Width = std::numeric_limits<float>::infinity();
    const QStringList rescales = {"!ASPC 4\r", "!PPER 50,50\r", "!PPER 100,100\r", "!ASPC 0\r"};
    for (const QString& rescale : rescales) {
        SCOPED_TRACE(rescale.toStdString());
        feed(rescale);
        main().formResize();
        for (int i = 1; i <= 3; ++i) {
            const QSize s = controlWidget(entry(i).Ctl)->size();
            EXPECT_LE(std::max(s.width(), s.height()), kMaxSidePixels) << i;
        }
        EXPECT_LE(std::max(largestPage().width(), largestPage().height()), kMaxSidePixels);
    }
    EXPECT_EQ(controlWidget(entry(2).Ctl)->height(), kMaxSidePixels);
}

} // namespace
