#include "plot/PlotFixture.h"

namespace {

const QColor kBlack(0, 0, 0), kMaroon(128, 0, 0);

class LineCodesTest : public PlotFixture {
protected:
    void SetUp() override {
        PlotFixture::SetUp();
        plainFace();
    }
    QString draw(const QString& line, int datp = 0) { return DrawData(line.left(1), line + '\r', datp); }
    // Gives point record i a kind, as the interpreter does before it draws a "^" line.
    void kind(int i, const QString& k) { session().points.setKind(i, k); }
    QColor px(double t, double v) { return pixel(at(t, v).x(), at(t, v).y()); }
};

TEST_F(LineCodesTest, LineLandsWhereTheScalePutsIt) {
    EXPECT_EQ(draw("~LINE 10,20,30,40,12"), "~LINE 10,20,30,40,12");
    EXPECT_EQ(px(10, 20), kRed);
    EXPECT_EQ(px(20, 30), kRed);
    EXPECT_EQ(px(30, 40), kRed);
    EXPECT_EQ(px(20, 40), kWhite);
}

TEST_F(LineCodesTest, LineWithoutColourFieldFailsAndDrawsNothing) {
    const QImage before = image();
    EXPECT_EQ(draw("~LINE 10,20,30,40"), QString());
    EXPECT_EQ(logEntries(), QStringList{"Error in Line instruction--10,20,30,40"});
    EXPECT_EQ(image(), before);
}

TEST_F(LineCodesTest, EmptyColourIsBlack) {
    EXPECT_EQ(draw("~LINE 10,20,30,40,"), "~LINE 10,20,30,40,0");
    EXPECT_EQ(px(20, 30), kBlack);
}

TEST_F(LineCodesTest, ExclusiveOrPenTwiceLeavesThePageUnchanged) {
    draw("~LINE 0,75,120,75,9");
    const QImage before = image();
    EXPECT_EQ(draw("~DMOD 7"), "~DMOD 7");
    draw("~LINE 10,20,30,140,12");
    EXPECT_NE(image(), before);
    draw("~LINE 10,20,30,140,12");
    EXPECT_EQ(image(), before);
    EXPECT_EQ(pages().otherPage->DrawMode(), Page::kCopyPen);
}

struct ModeCase {
    const char* line;
    const char* returned;
    int mode; // the page's mode afterwards
};

class DrawModes : public LineCodesTest, public ::testing::WithParamInterface<ModeCase> {};

// A mode is taken to the nearest whole number, a half to the even one, and
// must then be one of the sixteen.
TEST_P(DrawModes, WholeModeOneToSixteen) {
    const ModeCase c = GetParam();
    EXPECT_EQ(draw(c.line), c.returned) << c.line;
    EXPECT_EQ(page().DrawMode(), c.mode) << c.line;
}

INSTANTIATE_TEST_SUITE_P(Modes, DrawModes,
                         ::testing::Values(ModeCase{"~DMOD 0.5", "", Page::kCopyPen}, ModeCase{"~DMOD 0.6", "~DMOD 0.6", 1},
                                           ModeCase{"~DMOD 16.5", "~DMOD 16.5", 16}, ModeCase{"~DMOD 16.6", "", Page::kCopyPen}));

struct FilledCase {
    const char* line;
    const char* returned;
    QColor fill;
};

class FilledBox : public LineCodesTest, public ::testing::WithParamInterface<FilledCase> {};

TEST_P(FilledBox, FifthFieldOrColour) {
    EXPECT_EQ(draw(GetParam().line), GetParam().returned);
    EXPECT_EQ(px(30, 30), GetParam().fill);
}

INSTANTIATE_TEST_SUITE_P(Forms, FilledBox,
                         ::testing::Values(FilledCase{"~FREC 10,10,50,50,4", "~FREC 10,10,50,50,4", kMaroon},
                                           FilledCase{"~FREC 10,10,50,50,0,4", "~FREC 10,10,50,50,0,4", kMaroon},
                                           FilledCase{"~FREC 10,10,50,50,4,", "~FREC 10,10,50,50,4,0", kBlack}));

TEST_F(LineCodesTest, FillStyleDecidesTheInsideOfABox) {
    EXPECT_EQ(draw("~DSTL 0"), "~DSTL 0");
    EXPECT_EQ(draw("~RECT 10,10,50,50,12"), "~RECT 10,10,50,50,12");
    EXPECT_EQ(px(30, 30), kRed);
    draw("~DSTL 1");
    draw("~RECT 60,10,100,50,12");
    EXPECT_EQ(px(80, 30), kWhite);
    EXPECT_EQ(px(60, 30), kRed);
}

TEST_F(LineCodesTest, FillStyleThatNoShapeCanUseIsRefused) {
    EXPECT_EQ(draw("~DSTL 9"), QString());
    EXPECT_EQ(logEntries(), QStringList{"Error in fill style instruction--9"});
    EXPECT_EQ(Plot().dstlValue, 1);
    EXPECT_EQ(draw("~RECT 10,10,50,50,12"), "~RECT 10,10,50,50,12");
}

TEST_F(LineCodesTest, StoredChannelSegmentIsHeldToTheSpans) {
    kind(1, "A2");
    Plot().AnalogWidth = 1;
    EXPECT_EQ(draw("^LINE -5,20,10,30,12", 1), "^LINE -5,20,10,30,12");
    EXPECT_EQ(px(5, 25), kWhite); // starts before TMin: not drawn
    draw("^LINE 10,20,30,400,12", 1);
    EXPECT_EQ(pixel(at(30, 0).x(), 20), kRed); // its end is held to the top of the span
    Plot().displayAnalog = false;
    draw("^LINE 40,20,60,40,12", 1);
    EXPECT_EQ(px(50, 30), kWhite);
}

TEST_F(LineCodesTest, KindDecidesWhichDisplaySwitchApplies) {
    Plot().displayAnalog = false;
    kind(1, "AL");
    draw("^LINE 10,20,30,40,12", 1);
    EXPECT_EQ(px(20, 30), kWhite);
    kind(1, "R");
    draw("^LINE 10,20,30,40,12", 1);
    EXPECT_EQ(px(20, 30), kRed);
}

TEST_F(LineCodesTest, WithoutDisplayDrawingAnOutlineIsDrawnAndAFilledBoxIsNot) {
    Plot().displayDrawing = false;
    draw("~RECT 10,10,50,50,12");
    draw("~FREC 60,10,100,50,12");
    EXPECT_EQ(px(10, 30), kRed);
    EXPECT_EQ(px(80, 30), kWhite);
}

// Values 155 to 165 lie above the span but still on the page (its top margin).
TEST_F(LineCodesTest, StoredBoxSqueezedByTheSpanIsNotDrawn) {
    kind(1, "AL");
    const QImage before = image();
    EXPECT_EQ(draw("^RECT 10,155,30,165,12", 1), "^RECT 10,155,30,165,12");
    EXPECT_EQ(image(), before);
    Plot().displayAnalog = false;
    draw("^RECT 10,155,30,165,12", 1);
    EXPECT_EQ(px(20, 155), kRed);
}

TEST_F(LineCodesTest, PenWidthOfZeroOrLessIsRefusedAndChannelsGoOn) {
    EXPECT_EQ(draw("~AWTH 0"), QString());
    EXPECT_EQ(draw("~AWTH -2"), QString());
    EXPECT_EQ(draw("~DWTH -3"), QString());
    EXPECT_EQ(logEntries(), (QStringList{"Error in width instruction--0", "Error in width instruction---2",
                                         "Error in width instruction---3"}));
    EXPECT_EQ(Plot().AnalogWidth, 2);
    EXPECT_FALSE(feed(0, 10, "50").isEmpty());
    EXPECT_FALSE(feed(0, 20, "50").isEmpty());
    EXPECT_EQ(px(15, 50), QColor(255, 0, 0)); // &H0000FF
    EXPECT_EQ(draw("~AWTH 3"), "~AWTH 3");
    EXPECT_EQ(Plot().AnalogWidth, 3);
    EXPECT_EQ(draw("~DWTH 0"), "~DWTH 0");
    draw("~LINE 10,20,30,40,12", session().points.DatPointer);
    EXPECT_EQ(page().DrawWidth(), 2);
}

} // namespace
