#include "ImagesFixture.h"
#include "interpreter/ProcessData.h"
#include "plot/Page.h"
#include "plot/ReadOuts.h"
#include "plot/PageView.h"
#include "windows/frmValues.h"
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <cmath>

namespace {

// On the fixture's page a pixel (px, py) is the point X = px / 2 - 12,
// Y = py - 20, that is the time X and the value 150 - Y.
class ReadOutsTest : public ImagesFixture {
protected:
    void SetUp() override {
        ImagesFixture::SetUp();
        plainFace();
        pages().PicData->show();
    }
    QWidget& view0() { return *main().PicDataView; } // where the pointer moves over page 0
    frmValues& values() { return ValuesForm(); }
    QString panel(int i) { return main().sbStatusBar->panelText(i); }
    void move(const QPoint& at) { QTest::mouseMove(&view0(), at); }
    // Lines worked off by the interpreter, as the pump would hand them over.
    void feedLines(const QString& lines) {
        session().rawdatain.append(lines);
        for (int calls = 0; calls < 10 && session().rawdatain.indexOf(QChar('\r')) >= 0; ++calls) ProcessData();
    }
};

TEST_F(ReadOutsTest, MoveShowsThePointerInEveryForm) {
    // pixel (64, 100): time 20, value 70; reference points 0,0 and 20,20
    QTest::mouseMove(&view0(), QPoint(64, 100));
    frmValues& v = values();
    EXPECT_EQ(v.txtPlotTime->text(), "20.00");
    EXPECT_EQ(v.txtPlotVal->text(), "70.0");
    EXPECT_EQ(v.txtXR->text(), "20");
    EXPECT_EQ(v.txtYR->text(), "70");
    EXPECT_EQ(v.txtXA->text(), "16.6666666666667");  // 20 of 0..120
    EXPECT_EQ(v.txtYA->text(), "46.6666666666667");  // 70 of 0..150
    EXPECT_EQ(v.txtXO->text(), "16.6666666666667");
    EXPECT_EQ(v.txtYO->text(), "46.6666666666667");
    EXPECT_EQ(v.txtXP->text(), "100");               // all the way to the second point
    EXPECT_EQ(v.txtYP->text(), "350");
    EXPECT_EQ(session().markX, 255) << "a move without a button marks nothing";
}

// The time under the pointer reads as the time axis does: in the time unit,
// or, with "Real Time", as the clock time that the axis labels count from
// the plot's recorded start (a reopened plot's own), whatever the unit.
TEST_F(ReadOutsTest, TimeReadsAsTheTimeAxisDoes) {
    const QDateTime reopened(QDate(2024, 2, 29), QTime(8, 15, 0));
    const struct {
        double tDiv;
        bool realTime;
        QDateTime fileStart; // invalid: the plot's own start, 10:00:00
        const char* shown;   // at time 20 s
    } cases[] = {{1, false, {}, "20.00"},        {60, false, {}, "0.33"},
                 {1, true, {}, "10:00:20.00"},   {60, true, {}, "10:00:20.00"},
                 {3600, true, {}, "10:00:20.00"}, {60, true, reopened, "08:15:20.00"}};
    for (const auto& c : cases) {
        PlotState& p = Plot();
        p.TDiv = c.tDiv;
        p.realTime = c.realTime;
        p.fileStartDate = c.fileStart.isValid() ? c.fileStart : p.plotStartDate;
        move(QPoint(30, 30)); // away, so the next move is one
        move(QPoint(64, 100));
        EXPECT_EQ(values().txtPlotTime->text().toStdString(), c.shown) << c.tDiv << ' ' << c.realTime;
    }
}

TEST_F(ReadOutsTest, AbsoluteFormsRunFromZeroToHundredAcrossTheAxes) {
    // pixel (24, 170) is time 0, value 0; pixel (264, 20) time 120, value 150
    move(QPoint(24, 170));
    EXPECT_EQ(values().txtXA->text(), "0");
    EXPECT_EQ(values().txtYA->text(), "0");
    move(QPoint(264, 20));
    EXPECT_EQ(values().txtXA->text(), "100");
    EXPECT_EQ(values().txtYA->text(), "100");
}

TEST_F(ReadOutsTest, EqualReferencePointsLeaveOnlyThePercentBoxes) {
    Plot().coorX2 = "0";
    values().txtXP->setText("old");
    move(QPoint(64, 100));
    EXPECT_EQ(values().txtXP->text(), "old");
    EXPECT_EQ(values().txtXR->text(), "20");
}

TEST_F(ReadOutsTest, PressMarksThePointAndADragMovesTheMark) {
    QTest::mousePress(&view0(), Qt::LeftButton, Qt::NoModifier, QPoint(64, 100));
    EXPECT_EQ(session().markX, 20);
    EXPECT_EQ(session().markY, 80);
    EXPECT_EQ(panel(8), "X");
    EXPECT_EQ(panel(9), "Y");
    QTest::mouseMove(&view0(), QPoint(84, 60));
    EXPECT_EQ(session().markX, 30);
    EXPECT_EQ(session().markY, 40);
    QTest::mouseRelease(&view0(), Qt::LeftButton, Qt::NoModifier, QPoint(84, 60));
    EXPECT_EQ(panel(8), "X");

    QTest::mousePress(&view0(), Qt::RightButton, Qt::NoModifier, QPoint(100, 100));
    EXPECT_EQ(session().markX, 30) << "the right button marks nothing";
    // Held down, the button would stay down for the tests that follow.
    QTest::mouseRelease(&view0(), Qt::RightButton, Qt::NoModifier, QPoint(100, 100));
}

struct DragCase {
    QPoint from, to;
};

class ShiftDrag : public ReadOutsTest, public ::testing::WithParamInterface<DragCase> {};

// The rectangle of pixels 64..144 across and 40..120 down: times 20 to 60,
// values 50 to 130, whichever corner the drag starts from.
TEST_P(ShiftDrag, ZoomsOntoTheDraggedRectangle) {
    const DragCase c = GetParam();
    QTest::mousePress(&view0(), Qt::LeftButton, Qt::ShiftModifier, c.from);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    EXPECT_EQ(session().markX, 255) << "a Shift press marks nothing";
    QTest::mouseMove(&view0(), c.to);
    QTest::mouseRelease(&view0(), Qt::LeftButton, Qt::ShiftModifier, c.to);
    PlotState& p = Plot();
    EXPECT_EQ(p.TMin.toNumber(), 20);
    EXPECT_EQ(p.TMax.toNumber(), 60);
    EXPECT_EQ(p.AMin.toNumber(), 50);
    EXPECT_EQ(p.AMax.toNumber(), 130);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Corners, ShiftDrag,
                         ::testing::Values(DragCase{{64, 40}, {144, 120}}, DragCase{{144, 120}, {64, 40}},
                                           DragCase{{144, 40}, {64, 120}}, DragCase{{64, 120}, {144, 40}}));

TEST_F(ReadOutsTest, ShiftClickAtOneSpotChangesNoLimit) {
    QTest::mousePress(&view0(), Qt::LeftButton, Qt::ShiftModifier, QPoint(64, 40));
    QTest::mouseRelease(&view0(), Qt::LeftButton, Qt::ShiftModifier, QPoint(64, 40));
    EXPECT_EQ(Plot().TMin.toNumber(), 0);
    EXPECT_EQ(Plot().TMax.toNumber(), 120);
    EXPECT_EQ(Plot().AMax.toNumber(), 150);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ReadOutsTest, ShiftReleaseZoomsFromTheLastShiftPress) {
    QTest::mousePress(&view0(), Qt::LeftButton, Qt::ShiftModifier, QPoint(64, 40));
    QTest::mouseRelease(&view0(), Qt::LeftButton, Qt::NoModifier, QPoint(64, 40));
    QTest::mousePress(&view0(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    QTest::mouseRelease(&view0(), Qt::LeftButton, Qt::ShiftModifier, QPoint(144, 120));
    EXPECT_EQ(Plot().TMin.toNumber(), 20);
    EXPECT_EQ(Plot().TMax.toNumber(), 60);
}

TEST_F(ReadOutsTest, ZoomInPictureUnits) {
    PlotState& p = Plot();
    p.TMin = 0, p.TMax = 100, p.AMin = 0, p.AMax = 10;
    PicData_MouseDown(1, 1, 20, 2);
    PicData_MouseUp(1, 1, 60, 7);
    EXPECT_EQ(p.TMin.toNumber(), 20);
    EXPECT_EQ(p.TMax.toNumber(), 60);
    EXPECT_EQ(p.AMin.toNumber(), 3);
    EXPECT_EQ(p.AMax.toNumber(), 8);
}

TEST_F(ReadOutsTest, LogarithmicAxisShowsValuesAndZoomsToWholeDecades) {
    PlotState& p = Plot();
    p.logY = true;
    p.AMin = 1, p.AMax = 1000;
    // picture row 1 is the decade 0 + 3 - 1 = 2
    PicData_MouseMove(0, 0, 20, 1);
    EXPECT_EQ(values().txtPlotVal->text(), "100.0");
    EXPECT_NEAR(values().txtYR->text().toDouble(), 100, 1e-9);
    EXPECT_NEAR(values().txtYP->text().toDouble(), 100 * 2 / std::log10(20.0), 1e-9) << "in decades";

    PicData_MouseDown(1, 1, 10, 0.5); // decade 2.5
    PicData_MouseUp(1, 1, 50, 1.7);   // decade 1.3
    EXPECT_EQ(p.AMin.toNumber(), 10);
    EXPECT_EQ(p.AMax.toNumber(), 1000);
}

// Zooms the plot cannot take are refused as an overflow and the plot keeps
// its limits, instead of limits that leave it without a scale: a drag up
// into the margin above the top decade of an axis up to 1e300, whose decade
// lies past the numbers; and a drag over the whole page with its top gap,
// margins and all, which would widen a span of 1e307 past what an axis takes.
TEST_F(ReadOutsTest, ZoomPastTheNumbersChangesNoLimit) {
    const struct {
        const char* lines;
        QPoint from, to;
        double aMin, aMax;
    } cases[] = {{"!LOGY ON\r!AMIN 1\r!AMAX 1e300\r", {64, 1}, {144, 120}, 1, 1e300},
                 {"!LOGY OFF\r!TGAP ON\r!AMIN -5e306\r!AMAX 5e306\r", {1, 1}, {279, 189}, -5e306, 5e306}};
    for (const auto& c : cases) {
        feedLines(c.lines);
        ASSERT_EQ(Plot().AMax.toNumber(), c.aMax) << c.lines;
        LogForm().lstLog->clear();
        QTest::mousePress(&view0(), Qt::LeftButton, Qt::ShiftModifier, c.from);
        QTest::mouseRelease(&view0(), Qt::LeftButton, Qt::ShiftModifier, c.to);
        PlotState& p = Plot();
        EXPECT_EQ(p.AMin.toNumber(), c.aMin) << c.lines;
        EXPECT_EQ(p.AMax.toNumber(), c.aMax) << c.lines;
        EXPECT_EQ(p.TMin.toNumber(), 0) << c.lines;
        EXPECT_EQ(p.TMax.toNumber(), 120) << c.lines;
        EXPECT_TRUE(logEntries().join('|').contains("Overflow")) << logEntries().join('|').toStdString();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

// Limits far out that the axis takes: a span of 1e307, and limits near the
// largest number whose sum lies past it. The pointer reads, and a drag
// zooms onto, values inside them in every row of the page.
TEST_F(ReadOutsTest, LimitsNearTheLargestNumberReadAndZoomInsideThem) {
    const struct {
        const char* lines;
        double low, high;
    } cases[] = {{"!AMIN 0\r!AMAX 1e307\r", 0, 1e307}, {"!SPAN 1.7e308,1.75e308\r", 1.7e308, 1.75e308}};
    for (const auto& c : cases) {
        feedLines(c.lines);
        ASSERT_EQ(Plot().AMax.toNumber(), c.high) << c.lines;
        move(QPoint(30, 30)); // away, so the next move is one
        move(QPoint(64, 100));
        const double read = values().txtYR->text().toDouble();
        EXPECT_GT(read, c.low) << c.lines;
        EXPECT_LT(read, c.high) << c.lines;
        QTest::mousePress(&view0(), Qt::LeftButton, Qt::ShiftModifier, QPoint(64, 40));
        QTest::mouseRelease(&view0(), Qt::LeftButton, Qt::ShiftModifier, QPoint(144, 120));
        const double aMin = Plot().AMin.toNumber(), aMax = Plot().AMax.toNumber();
        EXPECT_GT(aMin, c.low) << c.lines;
        EXPECT_LT(aMin, aMax) << c.lines;
        EXPECT_LT(aMax, c.high) << c.lines;
        EXPECT_EQ(Plot().TMin.toNumber(), 20) << c.lines;
        feedLines("!TMIN 0\r!TMAX 120\r");
    }
}

} // namespace
