#include "PlotFixture.h"
#include "core/Globals.h"
#include "interpreter/ProcessData.h"
#include "windows/frmOptions.h"
#include <QLineEdit>

namespace {

const QColor kGreen(0, 128, 0), kLightGreen(128, 255, 128);

class GridTest : public PlotFixture {
protected:
    void SetUp() override {
        PlotFixture::SetUp();
        Plot().displayScales = false; // pixels of lines only
    }
    // Lines worked off by the interpreter, as the pump would hand them over.
    void feed(const QString& text) {
        session().rawdatain.append(text);
        for (int calls = 0; calls < 100 && session().rawdatain.indexOf(QChar('\r')) >= 0; ++calls) ProcessData();
    }
    void keep(const QString& line) {
        DrawListStore& d = G().drawings;
        d.DrawList[static_cast<size_t>(d.DrawCount++)] = line;
    }
};

struct ScaleCase {
    bool topGap;
    double rightGap;
    double left, width, top, height;
};

class GridScale : public GridTest, public ::testing::WithParamInterface<ScaleCase> {};

// AMin 0, AMax 150: s 150, b 10; TMin 0, TMax 120: T 120, u 10.
TEST_P(GridScale, BothPagesTakeTheAxisScale) {
    const ScaleCase c = GetParam();
    Plot().topGap = toFlag(c.topGap);
    session().rightGap = c.rightGap;
    Grid(0);
    for (Page* p : {pages().drawPage, pages().otherPage}) {
        EXPECT_DOUBLE_EQ(p->ScaleLeft(), c.left);
        EXPECT_DOUBLE_EQ(p->ScaleWidth(), c.width);
        EXPECT_DOUBLE_EQ(p->ScaleTop(), c.top);
        EXPECT_DOUBLE_EQ(p->ScaleHeight(), c.height);
    }
}

INSTANTIATE_TEST_SUITE_P(Gaps, GridScale,
                         ::testing::Values(ScaleCase{false, 1, -12, 140, -20, 190}, ScaleCase{true, 1, -12, 140, -110, 290},
                                           ScaleCase{false, 3, -15, 180, -20, 190}));

struct MinorCase {
    QColor grid, minor;
};

class MinorColour : public GridTest, public ::testing::WithParamInterface<MinorCase> {};

TEST_P(MinorColour, LightenedByHalfAStep) {
    Plot().GridColor = fromQColor(GetParam().grid);
    Grid(0);
    EXPECT_EQ(toQColor(Plot().MGridColor), GetParam().minor);
}

INSTANTIATE_TEST_SUITE_P(Colours, MinorColour,
                         ::testing::Values(MinorCase{QColor(0, 0, 0), QColor(128, 128, 128)},
                                           MinorCase{QColor(128, 128, 128), QColor(255, 255, 255)},
                                           MinorCase{QColor(0, 0, 255), QColor(128, 128, 255)}));

// A value v lands on pixel row 170 - v; the time grid lines are at every
// 12 s (x = 24, 48, ...), so column 100 (38 s) crosses only analog lines.
TEST_F(GridTest, AnalogLinesLandOnTheirValues) {
    Plot().ALines = 5; // lines at 0, 30, ... 150, all in the grid colour
    Grid(0);
    EXPECT_EQ(pixel(100, 170 - 30), kGreen);
    EXPECT_EQ(pixel(100, 170 - 31), kWhite);
    EXPECT_EQ(pixel(100, 170 - 150), kGreen);
    EXPECT_EQ(pixel(20, 170 - 30), kWhite); // left of TMin
}

TEST_F(GridTest, MultipleOfTenAddsMinorLines) {
    Plot().ALines = 20; // minor lines every 7.5, major every 15
    Grid(0);
    EXPECT_EQ(pixel(100, 170 - 15), kGreen);
    EXPECT_EQ(pixel(100, 28), kLightGreen);  // page y 7.5, 27.5 pixels from the top, rounded to 28
    EXPECT_EQ(pixel(48, 100), kGreen);       // time line at 12 s
}

TEST_F(GridTest, NoAnalogLinesLeavesTheTimeLines) {
    Plot().ALines = 0;
    Grid(0);
    EXPECT_EQ(pixel(100, 170 - 30), kWhite);
    EXPECT_EQ(pixel(48, 100), kGreen);
}

// Counts far beyond the page's pixels: the lines, however many are drawn,
// cover the whole plot area (t 0..120 on columns 24..264, values 0..150 on
// rows 20..170), not only its start.
TEST_F(GridTest, MoreLinesThanPixelsFillTheWholeArea) {
    for (const double lines : {999999999.0, 12345.0}) {
        SCOPED_TRACE(lines);
        Plot().TLines = lines;
        Plot().ALines = lines;
        Grid(0);
        for (int x = 24; x <= 264; x += 6)
            for (int y = 20; y <= 170; y += 5) ASSERT_EQ(pixel(x, y), kGreen) << x << ',' << y;
    }
}

// "!GRID 0,10", a kept "@FREC 4,40,6,60,12", then a redraw: only the time
// lines are left out; labels, titles and the kept box are drawn as usual.
TEST_F(GridTest, NoTimeLinesLeavesOutOnlyTheTimeLines) {
    Plot().displayScales = true;
    feed("~GRID 0,10\r@FREC 4,40,6,60,12\r");
    ASSERT_EQ(Plot().TLines.toNumber(), 0);
    redraw();
    const QImage without = image();
    EXPECT_EQ(pixel(at(5, 50).x(), at(5, 50).y()), kRed);
    EXPECT_EQ(pixel(48, 100), kWhite); // where the time line at 12 s would run

    Plot().TLines = 10;
    redraw();
    const QImage with = image();
    EXPECT_EQ(pixel(48, 100), kGreen);
    // Below the plot area (time labels and title) and left of it (value
    // labels and title) the two pages are alike, and not blank.
    const QRect below(0, 174, kWidth, kHeight - 174), left(0, 0, 22, kHeight);
    for (const QRect& r : {below, left}) {
        EXPECT_EQ(without.copy(r), with.copy(r));
        QImage blank(r.size(), without.format());
        blank.fill(kWhite);
        EXPECT_NE(without.copy(r), blank);
    }
}

TEST_F(GridTest, NoAnalogLinesKeepsTheTicks) {
    Plot().displayScales = true;
    Plot().ALines = 0;
    Grid(0);
    EXPECT_EQ(pixel(23, 170 - 30), kGreen);  // the tick at 30, left of TMin
    EXPECT_EQ(pixel(100, 170 - 30), kWhite); // no line across
}

TEST_F(GridTest, ScalesDrawTicksAndLabels) {
    Plot().displayGrid = false;
    Grid(0);
    const QImage bare = image();
    Plot().displayScales = true;
    Grid(0);
    // the time tick at 0 s runs below the plot area: x pixel 24, rows 170..173
    EXPECT_EQ(pixel(24, 172), kGreen);
    EXPECT_NE(image(), bare);
}

// The labels are drawn in the face the set-up installs, asked for by its own
// name, so that no desktop's font configuration picks another; unhinted, so
// that no desktop's hinting settings reshape it.
TEST_F(GridTest, LabelsAreDrawnInTheInstalledFaceByName) {
    page().setFontName("arial");
    Plot().displayScales = true;
    Grid(0);
    EXPECT_EQ(page().Font().family(), "DejaVu Sans");
    EXPECT_TRUE(page().Font().bold());
    EXPECT_EQ(page().Font().hintingPreference(), QFont::PreferNoHinting);
}

TEST_F(GridTest, KeptLinesAreReplayedButPlotObjectLinesAndFgrdAreNot) {
    keep("@LINE 10,21,30,41,12 ");
    keep("@FGRD ");
    keep("~POBJ oLine.DRAW=LINE 51,21,71,41,12 ");
    Grid(0);
    EXPECT_EQ(pixel(at(20, 31).x(), at(20, 31).y()), kRed);
    EXPECT_EQ(pixel(at(61, 31).x(), at(61, 31).y()), kWhite);
    EXPECT_TRUE(logEntries().isEmpty()) << logEntries().join('|').toStdString();
}

// A kept "CLRC" emptied the list when it came; replayed, it would empty it
// again and lose every line kept after it.
TEST_F(GridTest, AKeptClearDoesNotEmptyTheListAgain) {
    keep("@CLRC ");
    keep("@LINE 10,21,30,41,12 ");
    for (int i = 0; i < 2; ++i) {
        Grid(0);
        EXPECT_EQ(G().drawings.DrawCount, 2);
        EXPECT_EQ(pixel(at(20, 31).x(), at(20, 31).y()), kRed);
    }
}

TEST_F(GridTest, ZeroSpanKeepsTheScaleAndGoesOn) {
    Grid(0);
    Plot().AMax = 0;
    keep("@LINE 10,0,30,0,12 ");
    Grid(0);
    EXPECT_DOUBLE_EQ(page().ScaleHeight(), 190);
}

TEST_F(GridTest, LogarithmicLimitsBecomeWholeDecades) {
    Plot().logY = true;
    Plot().AMin = 0.5;
    Plot().AMax = 2000;
    OptionsForm().txtmin->setText("0.5");
    OptionsForm().txtmax->setText("2000");
    Grid(0);
    EXPECT_EQ(Plot().AMin.toNumber(), 1);
    EXPECT_EQ(Plot().AMax.toNumber(), 1000);
    EXPECT_EQ(OptionsForm().txtmin->text(), "1");
    EXPECT_EQ(OptionsForm().txtmax->text(), "1000");
    EXPECT_NEAR(Plot().ALines.toNumber(), 5, 1e-9);
    Plot().AMin = -3;
    Grid(0);
    EXPECT_EQ(Plot().AMin.toNumber(), 1);
}

// Decades 1 to 1000: page y = 3 - log10 v, scale top -0.4, height 3.8, so
// pixel row = (3.4 - log10 v) * 50.
TEST_F(GridTest, LogarithmicLinesFallOnTheDecades) {
    Plot().logY = true;
    Plot().AMin = 1;
    Plot().AMax = 1000;
    Grid(0);
    EXPECT_EQ(pixel(100, 120), kGreen);           // 10
    EXPECT_EQ(pixel(100, 70), kGreen);            // 100
    EXPECT_EQ(pixel(100, 105), kLightGreen);      // 20: (3.4 - 1.30103) * 50 = 104.9
    EXPECT_EQ(pixel(100, 112), kWhite);
}

struct LabelCase {
    double v;
    const char* label;
};

class LogLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LogLabels, WrittenAsTheAxisShowsThem) { EXPECT_EQ(logScaleLabel(GetParam().v), GetParam().label); }

INSTANTIATE_TEST_SUITE_P(Values, LogLabels,
                         ::testing::Values(LabelCase{100, " 100"}, LabelCase{1, " 1"}, LabelCase{0.1, " .1"},
                                           LabelCase{100000, "1e 5"}, LabelCase{0.00001, "1e-5"},
                                           LabelCase{0.0001, " .0001"}, LabelCase{10000, " 10000"},
                                           LabelCase{1e38, "1e 38"}, LabelCase{1e-50, "1e-50"}, LabelCase{1e39, ""}));

// Decades 1e37 to 1e39 set by lines, on a page wide enough for legible
// labels: 1e39 would stand at the top line (row 42), 1e38 at row 200, each
// left of the ticks (x below 114). A decade past single precision has no
// label, the others keep theirs.
TEST_F(GridTest, LogarithmicDecadePastSinglePrecisionHasNoLabel) {
    for (Page* p : {pages().PicData, pages().PicData2}) p->resize(1400, 400);
    Plot().displayScales = true;
    feed("!LOGY ON\r!AMIN 1e37\r!AMAX 1e39\r");
    ASSERT_EQ(Plot().AMax.toNumber(), 1e39);
    auto textIn = [&](int top, int bottom) {
        const QImage shot = image();
        const QColor back = shot.pixelColor(2, top);
        for (int y = top; y <= bottom; ++y)
            for (int x = 30; x < 112; ++x)
                if (shot.pixelColor(x, y) != back) return true;
        return false;
    };
    EXPECT_TRUE(textIn(185, 215));
    EXPECT_FALSE(textIn(27, 57));
}

TEST_F(GridTest, EmptyFileStartTakesThePlotStart) {
    Plot().displayScales = true;
    Plot().fileStartDate = QDateTime();
    Grid(0);
    EXPECT_EQ(Plot().fileStartDate, Plot().plotStartDate);
}

// "Real Time" with the span ending at 39.995 s on a plot started at
// 10:00:00: the last label reads "10:00:40.00". Printing that text over the
// label where the grid put it changes no pixel.
TEST_F(GridTest, ClockLabelsCarryRoundedHundredthsIntoTheSeconds) {
    for (Page* p : {pages().PicData, pages().PicData2}) p->resize(1400, 400); // digits big enough to tell apart
    PlotState& p = Plot();
    p.realTime = true;
    p.displayScales = true;
    p.displayGrid = false;
    p.TMax = 39.995;
    p.fileStartDate = QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0));
    Grid(0);
    const QImage drawn = image();
    auto overprint = [&](const QString& label) {
        Page& pg = page();
        pg.setFontSize(pg.width() * 15.0 / 1500);
        pg.CurrentX = 39.995 - pg.TextWidth(label) / 2;
        pg.CurrentY = 150 + 150.0 / 60;
        pg.Print(label);
    };
    overprint("10:00:40.00");
    EXPECT_EQ(image(), drawn);
    overprint("10:00:391.00");
    EXPECT_NE(image(), drawn);
}

// Under "Real Time" the date on the line under each clock label is as large
// as the label: printed there in the label's size over the grid's own
// drawing, it changes no pixel, and another date would.
TEST_F(GridTest, DatesUnderClockLabelsTakeTheLabelsSize) {
    for (Page* p : {pages().PicData, pages().PicData2}) p->resize(900, 400); // a laptop's window
    PlotState& p = Plot();
    p.realTime = true;
    p.displayScales = true;
    p.displayGrid = false;
    p.fileStartDate = QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0));
    Grid(0);
    const QImage drawn = image();
    auto overprint = [&](const QString& date) {
        Page& pg = page();
        pg.setFontSize(pg.width() * 15.0 / 1500);
        for (int n = 0; n <= 5; ++n) {
            const double t = n * 120.0 / 5;
            const QString label = QTime(10, 0, 0).addSecs(int(t)).toString("hh:mm:ss") + ".00";
            pg.CurrentX = t - pg.TextWidth(label) / 2;
            pg.CurrentY = 150 + 150.0 / 60;
            pg.Print(label);
            pg.CurrentX = t - pg.TextWidth(date) / 2;
            pg.Print(date);
        }
    };
    overprint("03/05/24");
    EXPECT_EQ(image(), drawn);
    overprint("03/06/24");
    EXPECT_NE(image(), drawn);
}

} // namespace
