#include "ObjectsFixture.h"
#include "core/PlotState.h"
#include "drawing/DrawData.h"
#include "objects_runtime/ObjectControls.h"
#include "plot/Grid.h"
#include "plot/Pages.h"
#include "plot/PlotEngine.h"
#include "plot/SmallPlotGrid.h"
#include "state/Session.h"
#include <cmath>

namespace {

class DrawMoveMembersTest : public ObjectsFixture {
protected:
    Page* page(int i) { return qobject_cast<Page*>(entry(i).Ctl.data()); }
    // What a drawing on an object borrows, as it stands.
    auto borrowed() {
        const PlotState& p = Plot();
        return std::tuple(p.AMin.toNumber(), p.AMax.toNumber(), p.TMin.toNumber(), p.TMax.toNumber(), p.Tunits.withOrigin().value,
                          p.Aunits.withOrigin().value, p.logY, pages().drawPage, session().inObjGrid);
    }
};

TEST_F(DrawMoveMembersTest, DrawOnTheObjectArea) {
    Page* area = pages().PicBack;
    const auto before = borrowed();
    PlotObj("oBack.D=LINE 10,10,90,90,12");
    const QImage img = area->Image();
    const QColor back = img.pixelColor(img.width() / 2, img.height() / 4);
    EXPECT_NE(img.pixelColor(img.width() / 2, img.height() / 2), back);
    EXPECT_TRUE(session().objDrawText.startsWith("oBack.DRAW=LINE")) << session().objDrawText.toStdString();
    EXPECT_TRUE(session().objDrawText.endsWith(",12 ")) << session().objDrawText.toStdString();
    EXPECT_TRUE(session().backDrawn);
    EXPECT_EQ(borrowed(), before);
    // The next grid drawing clears the area (kept lines would draw it again).
    Grid(0);
    EXPECT_EQ(area->Image().pixelColor(img.width() / 2, img.height() / 2), back);
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
}

// A plot reset takes the old plot's drawings off the object area as well.
TEST_F(DrawMoveMembersTest, ResetClearsTheObjectArea) {
    Page* area = pages().PicBack;
    PlotObj("oBack.D=LINE 10,10,90,90,12");
    const QImage img = area->Image();
    const QColor back = img.pixelColor(img.width() / 2, img.height() / 4);
    ResetPlot();
    EXPECT_EQ(area->Image().pixelColor(img.width() / 2, img.height() / 2), back);
    EXPECT_FALSE(session().backDrawn);
}

TEST_F(DrawMoveMembersTest, DrawOnASmallPlotPutsThePlotStateBack) {
    Plot().logY = true;
    PlotObj("OPLOT.plot1=10,90,40,30,0,100");
    const auto before = borrowed();
    PlotObj("plot1.DRAW=ACHN 1,50,12");
    EXPECT_EQ(borrowed(), before);
    EXPECT_TRUE(session().objDrawText.startsWith("plot1.DRAW=LINE")) << session().objDrawText.toStdString();
    // A drawing that fails puts everything back as well.
    PlotObj("OBUTTON.btn=50,50");
    PlotObj("btn.D=LINE 1,1,2,2");
    EXPECT_EQ(borrowed(), before);
    EXPECT_EQ(reports(), QStringList({"Object Error: btn.D=LINE 1,1,2,2"}));
}

// A page code drawn through an object chooses the page that later drawings
// go to, the one "Draw Page 0" or "Draw Page 1" then shows as checked.
TEST_F(DrawMoveMembersTest, APageChosenInADrawingIsThePageDrawnOn) {
    PlotObj("OPLOT.plot1=10,90,40,30,0,100");
    for (const char* target : {"oBack", "plot1"}) {
        PlotObj(QString("%1.D=DPG1").arg(target));
        EXPECT_TRUE(main().mnuDraw1->isChecked()) << target;
        EXPECT_EQ(pages().drawPage, pages().PicData2) << target;
        EXPECT_EQ(pages().otherPage, pages().PicData) << target;
        PlotObj(QString("%1.D=DPG0").arg(target));
        EXPECT_TRUE(main().mnuDraw0->isChecked()) << target;
        EXPECT_EQ(pages().drawPage, pages().PicData) << target;
        EXPECT_EQ(pages().otherPage, pages().PicData2) << target;
    }
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
}

// A kept drawing that draws the grid of the object area or of a small plot
// afresh does not make that grid replay it again without end; the kept
// drawings after it are still drawn there.
TEST_F(DrawMoveMembersTest, AKeptFreshGridOnAnObjectDoesNotReplayItself) {
    PlotObj("OPLOT.plot1=10,90,40,30,0,100");
    for (const char* name : {"oBack", "plot1"}) {
        Page* pg = QString(name) == "oBack" ? pages().PicBack : page(1);
        for (const QString drawing : {"FGRD", "FREC -1000,-1000,1000,1000,12"})
            keepDrawLine(DrawData("@", QString("@POBJ %1.DRAW=%2\r").arg(name, drawing), 0));
        pg->Cls();
        const QColor back = pg->Image().pixelColor(pg->width() / 2, pg->height() / 2);
        Grid(0);
        objGrid(false);
        EXPECT_NE(pg->Image().pixelColor(pg->width() / 2, pg->height() / 2), back) << name;
        EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
        run("!CLRC");
    }
}

TEST_F(DrawMoveMembersTest, DrawingsMeetTheGridWithTheGapsOn) {
    PlotObj("OPLOT.p1=10,90,40,30,0,100,0,60");
    session().rightGap = 1;
    Plot().topGap = kTrue;
    Page* pg = page(1);
    PlotObj("p1.DRAW=LINE 0,0,60,100");
    // The grid's margins: 1.2 time units left and two right with the right
    // gap, 11 analog units above and three below with the top gap.
    const double u = 60.0 / 12, v = 100.0 / 15;
    EXPECT_DOUBLE_EQ(pg->ScaleLeft(), -1.2 * u);
    EXPECT_DOUBLE_EQ(pg->ScaleWidth(), 60 + 2 * u);
    EXPECT_DOUBLE_EQ(pg->ScaleTop(), -11 * v);
    EXPECT_DOUBLE_EQ(pg->ScaleHeight(), 100 + 14 * v);
}

// A drawing instruction may remove the very object it draws on: what is
// drawn next, the redraw after a CLEAR included, goes to the plot's page,
// and the drawing keeps the name of the object it was drawn on.
TEST_F(DrawMoveMembersTest, ADrawingThatRemovesItsOwnObject) {
    Page* const target = pages().drawPage;
    PlotObj("OPLOT.p=10,90,40,30,0,100");
    PlotObj("OPLOT.q=50,90,40,30,0,100");
    PlotObj("p.DRAW=POBJ p.DELETE");
    EXPECT_EQ(session().objDrawText, "p.DRAW=POBJ p.DELETE ");
    EXPECT_EQ(table().ObjCount, 1);
    for (const char* line : {"q.DRAW=POBJ CLEAR", "r.DRAW=POBJ r.DRAW=POBJ CLEAR"}) {
        PlotObj("OPLOT.r=10,90,40,30,0,100");
        PlotObj(line);
        EXPECT_EQ(table().ObjCount, 0) << line;
        EXPECT_EQ(pages().drawPage, target) << line;
    }
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
}

// Objects of one name are drawn on as the table stands when each is reached:
// a drawing that removes objects moves the rest up, and those gone are not
// looked for.
TEST_F(DrawMoveMembersTest, ADrawingThatRemovesObjectsDrawsOnThoseLeft) {
    struct Case { const char* between; const char* line; int left; QStringList reported; };
    const Case cases[] = {
        // The second drawing finds x gone already, as any later line would.
        {"OBUTTON.x=50,50", "s.D=POBJ x.DEL", 2, {" Plot Object type x or function DELETE not defined"}},
        {"OPLOT.s=50,50,10,10", "s.D=POBJ s.DEL", 0, {}}};
    for (const Case& c : cases) {
        PlotObj("CLEAR");
        PlotObj("OPLOT.s=10,90,40,30,0,100");
        PlotObj(c.between);
        PlotObj("OPLOT.s=50,90,40,30,0,100");
        const qsizetype before = reports().size();
        PlotObj(c.line);
        EXPECT_EQ(table().ObjCount, c.left) << c.line;
        EXPECT_EQ(session().objDrawText, QString(c.line).replace(".D=", ".DRAW=") + ' ') << c.line;
        EXPECT_EQ(reports().mid(before), c.reported) << c.line;
    }
}

TEST_F(DrawMoveMembersTest, MoveSetsOnlyTheFieldsGiven) {
    PlotObj("OBUTTON.btn1=50,50");
    PlotObj("OLIST.btn2=60,40,20,30");
    PlotObj("OPLOT.obj=1,70");
    PlotObj("btn*.M=10,90");
    for (int i : {1, 2}) EXPECT_EQ(std::pair(entry(i).Left, entry(i).Top), std::pair(10.f, 10.f));
    EXPECT_EQ(std::pair(entry(1).Width, entry(2).Height), std::pair(10.f, 31.f));
    EXPECT_EQ(controlWidget(entry(1).Ctl)->y(), main().PicBackView->height() / 10);
    PlotObj("obj.M=,30");
    EXPECT_EQ(std::tuple(entry(3).Left, entry(3).Top, entry(3).Width), std::tuple(1.f, 70.f, 40.f));
    PlotObj("obj.M=,,20");
    EXPECT_EQ(std::tuple(entry(3).Left, entry(3).Top, entry(3).Width, entry(3).Height),
              std::tuple(1.f, 70.f, 20.f, 30.f));
    EXPECT_EQ(page(3)->width(), std::lround(main().PicBackView->width() * 0.2));
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
    PlotObj("obj.M=5, ");
    EXPECT_EQ(entry(3).Left, 5.f);
    PlotObj("x.M=1,1");
    EXPECT_EQ(reports(), QStringList({"Object Error: obj.M=5, ", " Plot Object x not defined",
                                      " Plot Object type x or function MOVE not defined"}));
}

TEST_F(DrawMoveMembersTest, MoveTakesAGaugeWithItsFace) {
    PlotObj("OGAUGE.g1=50,50");
    PlotObj("g1.M=5,50,20,30");
    const ObjRec& r = entry(1);
    EXPECT_EQ(std::tuple(r.Left, r.Top, r.Width, r.Height), std::tuple(5.f, 50.f, 20.f, 30.f));
    const QWidget* shown = controlWidget(r.Ctl);
    const QSize area = main().PicBackView->size();
    EXPECT_EQ(shown->geometry(), QRect(std::lround(area.width() * 0.05), std::lround(area.height() * 0.5),
                                       std::lround(area.width() * 0.2), std::lround(area.height() * 0.3)));
    EXPECT_EQ(page(1)->size(), shown->size());
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
}

} // namespace
