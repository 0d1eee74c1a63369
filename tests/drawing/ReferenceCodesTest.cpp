#include "plot/PlotFixture.h"

namespace {

class ReferenceCodesTest : public PlotFixture {
protected:
    void SetUp() override {
        PlotFixture::SetUp();
        plainFace();
    }
    QString draw(const QString& line) { return DrawData(line.left(1), line + '\r', 0); }
    QStringList points() {
        const PlotState& p = Plot();
        QStringList texts;
        for (const Tagged<Value>* point : {&p.coorX1, &p.coorY1, &p.coorX2, &p.coorY2})
            texts << point->withOrigin().value.toText();
        return texts;
    }
    bool red(double t, double v) { return pixel(at(t, v).x(), at(t, v).y()) == kRed; }
};

struct CoorCase {
    const char* line;
    const char* returned;
    QStringList points; // x1, y1, x2, y2 as stored
};

class Coordinates : public ReferenceCodesTest, public ::testing::WithParamInterface<CoorCase> {};

TEST_P(Coordinates, StoreTheTextsAsWritten) {
    draw("~LINE 7,8,9,10,0"); // what an empty COOR field keeps
    const CoorCase c = GetParam();
    EXPECT_EQ(draw(c.line), c.returned);
    EXPECT_EQ(points(), c.points);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, Coordinates,
    ::testing::Values(CoorCase{"~SETX 10", "~SETX 10", {"10", "0", "20", "20"}},
                      CoorCase{"~SETY 50A", "~SETY 50A", {"0", "50A", "20", "20"}},
                      CoorCase{"~ENDX 30", "~ENDX 30", {"0", "0", "30", "20"}},
                      CoorCase{"~ENDY 40", "~ENDY 40", {"0", "0", "20", "40"}},
                      // a clock time becomes seconds since the plot's start, with its comma
                      CoorCase{"~SETX 10:01:00", "~SETX 60,", {"60,", "0", "20", "20"}},
                      CoorCase{"~COOR 0,0,100,50", "~COOR 0,0,100,50", {"0,", "0,", "100,", "50"}},
                      // an empty field keeps what the slot held: 7 from the line before
                      CoorCase{"~COOR ,5,100,50", "~COOR ,5,100,50", {"7", "5,", "100,", "50"}},
                      // one comma only: the third and fourth fields are empty texts
                      CoorCase{"~COOR 1,2", "~COOR 1,2", {"1,", "", "", "2"}}));

// Offsets ("F", in percent of the span) and shares ("P") of the way between
// the two points, set by lines drawn at them.
TEST_F(ReferenceCodesTest, OffsetsAndSharesMeasureFromTheReferencePoints) {
    draw("~COOR 20,30,60,110");
    EXPECT_EQ(draw("~LINE 0F,0F,10F,0F,12"), "~LINE 0F,0F,10F,0F,12");
    // from (20, 30) 10 % of the time span (12 s) to the right
    EXPECT_TRUE(red(20, 30));
    EXPECT_TRUE(red(32, 30));
    EXPECT_FALSE(red(33, 30));
    // the middle of the way and the far point
    EXPECT_EQ(draw("~LINE 50P,50P,100P,100P,12"), "~LINE 50P,50P,100P,100P,12");
    EXPECT_TRUE(red(40, 70));
    EXPECT_TRUE(red(60, 110));
}

TEST_F(ReferenceCodesTest, PointsTakeEffectAtTheNextDrawing) {
    draw("~SETX 100");
    draw("~SETY 20");
    draw("~DPNT 0F,0F,12");
    EXPECT_TRUE(red(100, 20));
}

TEST_F(ReferenceCodesTest, CoorFailureReportsItsMessage) {
    EXPECT_EQ(draw("~COOR 1,xx:yy,3,4"), QString());
    EXPECT_EQ(logEntries(), QStringList{"Error in Line instruction--1,xx:yy,3,4"});
}

TEST_F(ReferenceCodesTest, UnreadableTimeLeavesThePoint) {
    EXPECT_EQ(draw("~SETX xx:yy"), QString());
    EXPECT_EQ(logEntries(), QStringList{QString()}); // no error text of its own
    EXPECT_EQ(points(), (QStringList{"0", "0", "20", "20"}));
}

TEST_F(ReferenceCodesTest, PointThatIsNoNumberFailsTheDrawingThatUsesIt) {
    draw("~SETX abc");
    const QImage before = image();
    EXPECT_EQ(draw("~LINE 0F,10,20,30,12"), QString());
    EXPECT_EQ(logEntries(), QStringList{"Error in Line instruction--0F,10,20,30,12"});
    EXPECT_EQ(image(), before);
}

} // namespace
