#include "plot/PlotFixture.h"

// Shapes round the point t 50, value 75: its pixel is (124, 95), so the
// centre lies at (124.5, 95.5). A radius of 10 time units is 20 pixels. The
// page is 280 x 190, so the aspect is 1.6 * 190 / 280 = 1.0857: the radius
// is the vertical half-axis (20 pixels) and the horizontal one is
// 20 / 1.0857 = 18.42 pixels. The pen is 2 pixels wide.
namespace {

const QColor kBlue(0, 0, 255);

class CircleCodesTest : public PlotFixture {
protected:
    void SetUp() override {
        PlotFixture::SetUp();
        plainFace();
    }
    QString draw(const QString& line, int datp = 0) { return DrawData(line.left(1), line + '\r', datp); }
    void kind(int i, const QString& k) { session().points.setKind(i, k); }
    bool red(int x, int y) { return pixel(x, y) == kRed; }
    bool white(int x, int y) { return pixel(x, y) == kWhite; }
};

TEST_F(CircleCodesTest, CircleIsAnOutlineShapedByThePage) {
    EXPECT_EQ(draw("~CIRC 50,75,10,12"), "~CIRC 50,75,10,12");
    EXPECT_TRUE(red(124, 75));   // top: 20 pixels up
    EXPECT_TRUE(red(124, 115));  // bottom
    EXPECT_TRUE(red(106, 95));   // left: 18.42 pixels
    EXPECT_TRUE(red(142, 95));   // right
    EXPECT_TRUE(white(124, 95)); // inside stays as it was
    EXPECT_TRUE(white(124, 80));
    EXPECT_TRUE(white(124, 72)); // beyond the pen
    EXPECT_TRUE(white(103, 95)); // as far out sideways as the top is up: outside
}

TEST_F(CircleCodesTest, FilledCircleIsSolidInItsColour) {
    EXPECT_EQ(draw("~FCIR 50,75,10,&HFF0000"), "~FCIR 50,75,10,FF0000");
    for (const QPoint p : {QPoint(124, 95), QPoint(124, 77), QPoint(110, 95), QPoint(136, 106)})
        EXPECT_EQ(pixel(p.x(), p.y()), kBlue) << p.x() << "," << p.y();
    EXPECT_TRUE(white(124, 72));
    EXPECT_TRUE(white(102, 95));
    EXPECT_EQ(page().FillStyle(), 0);
}

TEST_F(CircleCodesTest, CircleKeepsAHexadecimalColourAsWritten) {
    EXPECT_EQ(draw("~CIRC 50,75,10,&HFF0000"), "~CIRC 50,75,10,&HFF0000");
    EXPECT_EQ(pixel(124, 75), kBlue);
}

TEST_F(CircleCodesTest, CircleFollowsTheFillStyle) {
    draw("~DSTL 0");
    draw("~CIRC 50,75,10,12");
    EXPECT_TRUE(red(124, 95)); // solid, in the circle's own colour
    draw("~DSTL 1");
    draw("~CIRC 50,20,10,9");
    EXPECT_TRUE(white(124, 150));
}

// Which quarter of the disc a filled pie covers: the quarter centres lie
// 10 pixels across and 10 up or down from the centre.
struct PieCase {
    const char* line;
    const char* returned;
    bool upperRight, upperLeft, lowerLeft, lowerRight;
};

class FilledPie : public CircleCodesTest, public ::testing::WithParamInterface<PieCase> {};

TEST_P(FilledPie, CoversItsAngles) {
    const PieCase c = GetParam();
    EXPECT_EQ(draw(c.line), c.returned);
    EXPECT_EQ(red(134, 85), c.upperRight) << c.line;
    EXPECT_EQ(red(114, 85), c.upperLeft) << c.line;
    EXPECT_EQ(red(114, 105), c.lowerLeft) << c.line;
    EXPECT_EQ(red(134, 105), c.lowerRight) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Angles, FilledPie,
    ::testing::Values(PieCase{"~FPIE 50,75,10,0,90,12", "~FPIE 50,75,10,0,90, 12", true, false, false, false},
                      PieCase{"~FPIE 50,75,10,90,180,12", "~FPIE 50,75,10,90,180, 12", false, true, false, false},
                      // from 270 (-90) round to 0
                      PieCase{"~FPIE 50,75,10,-90,0,12", "~FPIE 50,75,10,-90,0, 12", false, false, false, true},
                      // the start after the end: the pie runs on through 0
                      PieCase{"~FPIE 50,75,10,270,180,12", "~FPIE 50,75,10,270,180, 12", true, true, false, true},
                      PieCase{"~FPIE 50,75,10,0,90,&H0000FF", "~FPIE 50,75,10,0,90,0000FF", //
                              true, false, false, false}));

TEST_F(CircleCodesTest, PieDrawsItsRadiiAndLeavesTheInside) {
    EXPECT_EQ(draw("~DPIE 50,75,10,0,90,12"), "~DPIE 50,75,10,0,90,12");
    EXPECT_TRUE(red(124, 85));  // the radius up to 90 degrees
    EXPECT_TRUE(red(134, 95));  // the radius to 1 degree (a start of 0 counts as 1)
    EXPECT_TRUE(white(131, 88)); // inside
    EXPECT_TRUE(red(137, 81));  // the outline at 45 degrees: (124.5 + 13.03, 95.5 - 14.14)
    EXPECT_TRUE(white(111, 109)); // no outline at 225 degrees
}

TEST_F(CircleCodesTest, PieAnglesKeepTheAdjustedValuesForAnEmptyField) {
    draw("~DPIE 50,75,10,90,90,12");
    // equal angles: the end becomes 91.5; both are kept for a later empty field
    EXPECT_EQ(Plot().cvtArgs[4].toNumber(), 90);
    EXPECT_EQ(Plot().cvtArgs[5].toNumber(), 91.5);
    draw("~DPIE 50,75,10,-30,-60,12");
    EXPECT_EQ(Plot().cvtArgs[4].toNumber(), 330);
    EXPECT_EQ(Plot().cvtArgs[5].toNumber(), 300);
    EXPECT_EQ(draw("~DPIE 50,75,10,,,12"), "~DPIE 50,75,10,,,12");
}

// Degrees become radians by pi / 180. A half-disc centred far to the right
// reaches the page near 180 degrees, where its straight edge must be level
// with the centre. Centre (2224.5, 95.5); at pixel column 140 the edge lies
// 2084 pixels away, where an angle a quarter of a degree off would put it
// 9 pixels higher or lower.
TEST_F(CircleCodesTest, AnglesAreExactDegrees) {
    draw("~FPIE 1100,75,1200,180,360,12"); // lower half: starts at 180
    EXPECT_TRUE(red(140, 98));              // 2.5 pixels below the centre line
    EXPECT_TRUE(white(140, 92));            // 3.5 above it
    draw("~FCIR 1100,75,1200,15");
    draw("~FPIE 1100,75,1200,0,180,12");    // upper half: ends at 180
    EXPECT_TRUE(red(140, 92));
    EXPECT_TRUE(white(140, 98));
}

TEST_F(CircleCodesTest, ArcHasNoRadii) {
    EXPECT_EQ(draw("~DARC 50,75,10,0,90,12"), "~DARC 50,75,10,0,90,12");
    EXPECT_TRUE(red(137, 81));    // 45 degrees
    EXPECT_TRUE(white(124, 85));  // no radius to 90 degrees
    EXPECT_TRUE(white(131, 95));  // nor to the start
    EXPECT_TRUE(white(111, 81));  // 135 degrees: not on the arc
}

TEST_F(CircleCodesTest, ArcDropsTheSignOfANegativeAngle) {
    // -90 is read as 90: the arc runs from 90 to 180 degrees
    EXPECT_EQ(draw("~DARC 50,75,10,-90,180,12"), "~DARC 50,75,10,-90,180,12");
    EXPECT_TRUE(red(111, 81));
    EXPECT_TRUE(white(137, 81));
    EXPECT_EQ(Plot().cvtArgs[4].toNumber(), 450);
}

TEST_F(CircleCodesTest, PointIsAsWideAsThePen) {
    EXPECT_EQ(draw("~DPNT 50,75,12"), "~DPNT 50,75,12");
    // width 2: the four pixels round the corner (124, 95)
    for (const QPoint p : {QPoint(123, 94), QPoint(124, 94), QPoint(123, 95), QPoint(124, 95)})
        EXPECT_TRUE(red(p.x(), p.y()));
    for (const QPoint p : {QPoint(122, 95), QPoint(125, 95), QPoint(124, 93), QPoint(124, 96)})
        EXPECT_TRUE(white(p.x(), p.y()));
}

TEST_F(CircleCodesTest, DrawingWidthSetsTheNextPoint) {
    draw("~DWTH 5");
    draw("~DPNT 50,75,12");
    // width 5: the pixels whose centres lie within 2.5 of (124.5, 95.5)
    EXPECT_TRUE(red(122, 95));
    EXPECT_TRUE(red(126, 95));
    EXPECT_TRUE(red(124, 93));
    EXPECT_TRUE(red(124, 97));
    EXPECT_TRUE(white(121, 95));
    EXPECT_TRUE(white(124, 92));
    EXPECT_TRUE(white(122, 93)); // a corner: 2.83 away
}

TEST_F(CircleCodesTest, WithoutDrawingsDisplayedNothingIsDrawnButTheFillChanges) {
    Plot().displayDrawing = false;
    const QImage before = image();
    EXPECT_EQ(draw("~FPIE 50,75,10,0,90,12"), "~FPIE 50,75,10,0,90,12"); // no blank: not drawn
    EXPECT_EQ(draw("~FCIR 50,75,10,4"), "~FCIR 50,75,10,4");
    EXPECT_EQ(image(), before);
    EXPECT_EQ(page().FillStyle(), 0);
    EXPECT_EQ(page().FillColor(), QColor(128, 0, 0));
}

// A shape stored with the plotted data is drawn only inside the spans; the
// same shape as a kept line, or sent as a "^" line (kind "R"), always is.
struct SpanCase {
    const char* prefix;
    const char* kind;
    const char* where; // centre
    bool drawn;
};

class ShapeSpans : public CircleCodesTest, public ::testing::WithParamInterface<SpanCase> {};

TEST_P(ShapeSpans, StoredDataShapesStayInsideTheSpans) {
    const SpanCase c = GetParam();
    kind(3, c.kind);
    const QImage before = image();
    draw(QString("%1FCIR %2,2,12").arg(c.prefix, c.where), 3);
    EXPECT_EQ(image() != before, c.drawn) << c.prefix << c.kind << " " << c.where;
}

INSTANTIATE_TEST_SUITE_P(Records, ShapeSpans,
                         ::testing::Values(SpanCase{"^", "AL", "50,75", true},
                                           SpanCase{"^", "AL", "125,75", false},  // after TMax
                                           SpanCase{"^", "AL", "-1,75", false},   // before TMin
                                           SpanCase{"^", "AL", "50,151", false},  // above AMax
                                           SpanCase{"^", "AL", "50,-1", false},   // below AMin
                                           SpanCase{"^", "A3", "125,75", false},
                                           SpanCase{"^", "R", "125,75", true},
                                           SpanCase{"@", "AL", "125,75", true}));

// Each code's failure: its own message with the arguments, nothing drawn,
// nothing returned.
struct FailCase {
    const char* line;
    const char* logged;
};

class ShapeFailure : public CircleCodesTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(ShapeFailure, ReportsAndDrawsNothing) {
    const FailCase c = GetParam();
    const QImage before = image();
    EXPECT_EQ(draw(c.line), QString());
    EXPECT_EQ(logEntries(), QStringList{c.logged});
    EXPECT_EQ(image(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ShapeFailure,
    ::testing::Values(FailCase{"~CIRC 50,75,10,16", "Error in circle instruction--50,75,10,16"},
                      FailCase{"~FCIR 50,75,10,99", "Error in filled circle instruction--50,75,10,99"},
                      FailCase{"~FPIE 50,75,10,0,90,&HFF", "Error in filled pie instruction--50,75,10,0,90,&HFF"},
                      FailCase{"~DPIE 50,75,10,0,9e99,12", "Error in pie instruction--50,75,10,0,9e99,12"},
                      FailCase{"~DARC 50,75,10,0,90,xyz12", "Error in arc instruction--50,75,10,0,90,xyz12"},
                      FailCase{"~DPNT 50,75,20", "Error in point instruction--50,75,20"},
                      FailCase{"~CIRC 50,75,xx:yy,12", "Error in circle instruction--50,75,xx:yy,12"}));

TEST_F(CircleCodesTest, PointIndexOutsideTheStoreFails) {
    EXPECT_EQ(draw("^CIRC 50,75,10,12", 5000), QString());
    EXPECT_EQ(logEntries(), QStringList{"Error in circle instruction--50,75,10,12"});
}

} // namespace
