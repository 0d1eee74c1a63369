#include "PlotFixture.h"
#include "core/Globals.h"
#include <QTimer>

namespace {

const QColor kBlue(0, 0, 255);

class RedrawTest : public PlotFixture {
protected:
    // Three channels, a value every 5 s from 0 to 100 s.
    void feedTraces() {
        for (int step = 0; step <= 20; ++step)
            for (int ch = 0; ch < 3; ++ch)
                feed(ch, step * 5, QString::number(20 + 40 * ch + (step * 7 + ch * 3) % 11), ch == 1 ? "12" : "&H0000FF");
    }
    void record(int i, const QString& kind, double t, const QString& text, int chan) {
        session().points.set(i, {kind, QString(), t, text, chan});
    }
};

TEST_F(RedrawTest, RedrawAfterASpanChangeMatchesLiveDrawingAtThatSpan) {
    feedTraces();
    Plot().TMax = 60;
    redraw();
    const QImage replayed = image();

    Plot().TMax = 60;
    ResetPlot();
    feedTraces();
    EXPECT_EQ(replayed, image());
}

TEST_F(RedrawTest, RedrawRebuildsTheSamePicture) {
    feedTraces();
    const QImage live = image();
    redraw();
    EXPECT_EQ(image(), live);
    EXPECT_TRUE(main().sbStatusBar->panelText(2).isEmpty());
    EXPECT_EQ(session().points.DatPointer, 63);
}

TEST_F(RedrawTest, NothingHappensWhileThePlotIsNotReady) {
    feedTraces();
    const QImage before = image();
    Plot().TMax = 30;
    session().plotReady = false;
    redraw();
    EXPECT_EQ(image(), before);
    EXPECT_TRUE(main().sbStatusBar->panelText(2).isEmpty());
}

TEST_F(RedrawTest, HiddenChannelsAndHighChannelsAreSkipped) {
    plainFace();
    record(0, "A3", 10, "^LINE 10,50,20,50,12 ", 4);
    record(1, "A1", 10, "^LINE 10,80,20,80,12 ", 2);
    record(2, "A12", 10, "^LINE 10,110,20,110,12 ", 13);
    session().points.DatPointer = 3;
    Plot().showChannel[3] = false;
    Plot().displayGrid = false;
    Plot().displayScales = false;
    redraw();
    EXPECT_EQ(pixel(at(15, 50).x(), at(15, 50).y()), kWhite);
    EXPECT_EQ(pixel(at(15, 80).x(), at(15, 80).y()), kRed);
    EXPECT_EQ(pixel(at(15, 110).x(), at(15, 110).y()), kWhite);
}

TEST_F(RedrawTest, RecordAtThePointerIsReplayedWhenWritten) {
    Plot().displayGrid = false;
    Plot().displayScales = false;
    record(0, "A0", 10, "^LINE 10,50,20,50,12 ", 1);
    redraw();
    EXPECT_EQ(pixel(at(15, 50).x(), at(15, 50).y()), kRed);
}

// A stored "CLRC" emptied the kept drawing list when it came; the redraw
// does not empty it again, so lines kept after it stay.
TEST_F(RedrawTest, AStoredClearLeavesTheKeptDrawings) {
    Plot().displayGrid = false;
    Plot().displayScales = false;
    record(0, "R", 10, "^CLRC ", 0);
    session().points.DatPointer = 1;
    DrawListStore& d = G().drawings;
    d.DrawList[0] = "@LINE 10,50,20,50,12 ";
    d.DrawCount = 1;
    for (int i = 0; i < 2; ++i) {
        redraw();
        EXPECT_EQ(d.DrawCount, 1);
        EXPECT_EQ(pixel(at(15, 50).x(), at(15, 50).y()), kRed);
    }
}

// Rows of the digital bits: ALines 10 over 0..150 gives rows 15 high; row r's
// level 0 lies at page y 15 r, level 1 at 15 r - 7.5; pixel row = page y + 20.
TEST_F(RedrawTest, DigitalRecordsDrawTheirTransitions) {
    Plot().displayGrid = false;
    Plot().displayScales = false;
    Plot().squareDigital = true;
    record(0, "D", 4, "%100", 0);
    record(1, "D", 5, "%101", 0);
    session().points.DatPointer = 2;
    redraw();
    EXPECT_EQ(pixel(33, 35), kBlue);  // row 1 stays low from 4 s to 5 s
    EXPECT_EQ(pixel(34, 31), kBlue);  // and rises at 5 s
    EXPECT_EQ(pixel(33, 50), kBlue);  // row 2 low
    EXPECT_EQ(pixel(33, 58), kBlue);  // row 3 high: 45 - 7.5 + 20 = 57.5
    EXPECT_EQ(pixel(33, 43), kWhite);
    EXPECT_EQ(Plot().LastBits, "101\r"); // as the digital line left them
}

// A digital record at either end of the time axis lies on it, as it does
// when the line comes: the one at the end carries the traces on to it.
TEST_F(RedrawTest, DigitalRecordsAtTheAxisEndsAreDrawn) {
    Plot().displayGrid = false;
    Plot().displayScales = false;
    Plot().squareDigital = true;
    record(0, "D", 0, "%100", 0);
    record(1, "D", 5, "%101", 0);
    record(2, "D", 120, "%111", 0);
    session().points.DatPointer = 3;
    redraw();
    EXPECT_EQ(pixel(26, 35), kBlue);  // row 1 low from 0 s, where the first record stood, to 5 s
    EXPECT_EQ(pixel(34, 31), kBlue);  // and up at 5 s
    EXPECT_EQ(pixel(200, 50), kBlue); // row 2 is carried on to the record at 120 s
    EXPECT_EQ(pixel(263, 46), kBlue);
    EXPECT_EQ(Plot().LastBits, "111\r");
}

TEST_F(RedrawTest, PlainNumbersOfOlderPlotsAreChannelZero) {
    Plot().displayGrid = false;
    Plot().displayScales = false;
    Plot().AnalogColor = fromQColor(kBlue);
    record(0, "A", 10, "50", 0);
    record(1, "A", 20, "50", 0);
    session().points.DatPointer = 2;
    redraw();
    EXPECT_EQ(pixel(at(15, 50).x(), at(15, 50).y()), kBlue);
}

// A redraw asked for while the running one lets window events run is not
// lost: it follows, with the state the event left.
TEST_F(RedrawTest, RedrawAskedForDuringTheReplayFollowsIt) {
    feedTraces();
    Plot().showRedrawing = true;
    QTimer::singleShot(0, [] {
        Plot().TMax = 60;
        redraw();
    });
    redraw();
    const QImage afterEvent = image();
    Plot().showRedrawing = false;
    redraw();
    EXPECT_EQ(afterEvent, image());
    EXPECT_EQ(Plot().redrawDepth, 0);
}

TEST_F(RedrawTest, StoreResetByAnEventDuringTheReplayEndsItSafely) {
    Plot().MaxPoints = 300;
    ResetPlot();
    for (int i = 0; i < 250; ++i) feed(0, i * 0.4, QString::number(i % 100));
    Plot().showRedrawing = true;
    QTimer::singleShot(0, [] {
        Plot().MaxPoints = 5;
        ResetPlot();
    });
    redraw();
    EXPECT_EQ(session().points.MaxPoints(), 5);
    EXPECT_EQ(session().points.DatPointer, 0);
    EXPECT_EQ(Plot().redrawDepth, 0);
}

TEST_F(RedrawTest, ResetEmptiesTheStoreAndStartsTheTimeAxisAtZero) {
    feedTraces();
    Plot().TMin = 30;
    Plot().TMax = 150;
    Plot().MaxPoints = 10;
    ResetPlot();
    EXPECT_EQ(session().points.MaxPoints(), 10);
    EXPECT_EQ(session().points.DatPointer, 0);
    EXPECT_EQ(Plot().TMin.toNumber(), 0);
    EXPECT_EQ(Plot().TMax.toNumber(), 120);
    EXPECT_EQ(Plot().timeSlots[0], -1);
    EXPECT_TRUE(Plot().chanLastPt[0].isEmpty());
    Plot().MaxPoints = -1; // no store of that size: the old one stays usable
    ResetPlot();
    EXPECT_EQ(session().points.MaxPoints(), 10);
}

} // namespace
