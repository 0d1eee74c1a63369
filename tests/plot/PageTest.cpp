/*
 * Tests for Page, an off-screen drawing surface with its own user scale. Each test starts from a
 * white 200 by 100 page, sets a scale, pen width, draw mode or fill, draws through Line, Box or
 * Print, and reads pixels back from Image to compare them with values worked out by hand. Settings
 * stay on the page between draws, so each test sets what it needs before drawing. Refused settings
 * must throw RuntimeError and leave the previous value in place.
 */
#include "core/ErrorLog.h"
#include "plot/Page.h"
#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

const QColor kWhite(255, 255, 255), kBlack(0, 0, 0), kRed(255, 0, 0), kBlue(0, 0, 255);

class PageTest : public ::testing::Test {
protected:
    // Only the size and back colour are set here, so the scale stays at its default of one unit
    // per pixel.
    void SetUp() override {
        page.resize(200, 100);
        page.setBackColor(kWhite);
    }
    // Reads the page's current image on every call, so it sees whatever was drawn since the last
    // read.
    QColor at(int x, int y) { return page.Image().pixelColor(x, y); }
    Page page;
};

// Example, second case: (30 + 12) * 200 / 140 = 60 and (75 + 20) * 100 / 190 = 50. In the fourth
// case the negative height turns the y axis over: (5 - 10) * 100 / -10 = 50.
struct MappingCase {
    double left, top, width, height; // user scale
    double x, y;                     // user point
    int px, py;                      // pixel worked out by hand: (x - left) * 200 / width, (y - top) * 100 / height
};

class PageMapping : public PageTest, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(PageMapping, PointLandsOnHandComputedPixel) {
    const MappingCase c = GetParam();
    page.setScaleLeft(c.left);
    page.setScaleTop(c.top);
    page.setScaleWidth(c.width);
    page.setScaleHeight(c.height);
    // A zero-length line drawn with a one-pixel pen marks a single pixel. The checks two pixels to
    // the right and two below confirm that it does not spread.
    page.setDrawWidth(1);
    page.Line(c.x, c.y, c.x, c.y, kRed);
    EXPECT_EQ(at(c.px, c.py), kRed);
    EXPECT_EQ(at(c.px + 2, c.py), kWhite);
    EXPECT_EQ(at(c.px, c.py + 2), kWhite);
}

INSTANTIATE_TEST_SUITE_P(Scales, PageMapping,
                         ::testing::Values(MappingCase{0, 0, 200, 100, 10, 20, 10, 20},
                                           MappingCase{-12, -20, 140, 190, 30, 75, 60, 50},
                                           MappingCase{100, 50, 50, 25, 110, 60, 40, 40},
                                           MappingCase{0, 10, 20, -10, 5, 5, 50, 50}));

TEST_F(PageTest, DefaultScaleIsPixels) {
    EXPECT_EQ(page.ScaleWidth(), 200);
    EXPECT_EQ(page.ScaleHeight(), 100);
    page.setDrawWidth(1);
    page.Line(5, 7, 5, 7, kBlue);
    EXPECT_EQ(at(5, 7), kBlue);
}

// After the resize, 100 units span 400 pixels (4 per unit) and 50 units span 300 pixels (6 per
// unit). So 25 maps to 100 and 10 maps to 60.
TEST_F(PageTest, ScaleStaysWhenThePageIsResized) {
    page.setScaleWidth(100);
    page.setScaleHeight(50);
    page.resize(400, 300);
    EXPECT_EQ(page.pixelX(25), 100);
    EXPECT_EQ(page.pixelY(10), 60);
    page.setDrawWidth(1);
    page.Line(25, 10, 25, 10, kRed);
    EXPECT_EQ(at(100, 60), kRed);
}

// The offsets set on the empty page survive the resize, still at one unit per pixel: 7 - 2 = 5 and
// 7 - 3 = 4.
TEST_F(PageTest, ScaleOfAPageWithNoSizeMapsByDistanceAlone) {
    page.resize(0, 0);
    EXPECT_EQ(page.pixelX(7), 7);
    page.setScaleLeft(2);
    page.setScaleTop(3);
    page.resize(200, 100); // the scale taken on the empty page has no extent
    EXPECT_EQ(page.pixelX(7), 5);
    EXPECT_EQ(page.pixelY(7), 4);
}

TEST_F(PageTest, ZeroSpanIsRefusedAndTheOldScaleStays) {
    page.setScaleWidth(50);
    EXPECT_THROW(page.setScaleWidth(0), RuntimeError);
    EXPECT_THROW(page.setScaleHeight(0), RuntimeError);
    // The height was never set, so it keeps the default of 100.
    EXPECT_EQ(page.ScaleWidth(), 50);
    EXPECT_EQ(page.ScaleHeight(), 100);
}

TEST_F(PageTest, PenWidthOfZeroOrLessIsRefused) {
    page.setDrawWidth(3);
    // The list includes 0.4 and 40000, so refusal covers more than non-positive widths; the width
    // set before them stays.
    for (double w : {0.0, -2.0, 0.4, 40000.0}) EXPECT_THROW(page.setDrawWidth(w), RuntimeError) << w;
    EXPECT_EQ(page.DrawWidth(), 3);
}

TEST_F(PageTest, WidePenStaysInPixelsWhateverTheScale) {
    page.setScaleWidth(2);   // one unit is 100 pixels across
    page.setScaleHeight(1);
    page.setDrawWidth(5);
    // A five-pixel pen centred on row 50 covers rows 48 to 52, so rows 45 and 55 stay white.
    page.Line(0.5, 0.5, 1.5, 0.5, kRed); // pixels 50..150 on row 50
    EXPECT_EQ(at(100, 48), kRed);
    EXPECT_EQ(at(100, 52), kRed);
    EXPECT_EQ(at(100, 45), kWhite);
    EXPECT_EQ(at(100, 55), kWhite);
}

TEST_F(PageTest, XorPenTwiceLeavesThePageAsItWas) {
    page.Line(0, 50, 199, 50, kBlue);
    const QImage before = page.Image().copy();
    // In mode 7 the pen is combined with the page bit by bit as XOR, so drawing the same line a
    // second time undoes it.
    page.setDrawMode(7);
    page.setDrawWidth(3);
    page.Line(10, 10, 150, 90, kRed);
    EXPECT_NE(page.Image(), before);
    page.Line(10, 10, 150, 90, kRed);
    EXPECT_EQ(page.Image(), before);
}

struct ModeCase {
    int mode;
    QColor onWhite; // a red pen drawn on white
};

class PageModes : public PageTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(PageModes, RasterOperationOnWhite) {
    page.setDrawMode(GetParam().mode);
    page.setDrawWidth(1);
    page.Line(20, 20, 20, 20, kRed);
    // Example: for mode 7, red FF0000 XOR white FFFFFF gives 00FFFF, the cyan expected in the
    // table.
    EXPECT_EQ(at(20, 20), GetParam().onWhite) << GetParam().mode;
}

// Pen 0xFF0000 (red) against destination 0xFFFFFF, bitwise per component.
INSTANTIATE_TEST_SUITE_P(Modes, PageModes,
                         ::testing::Values(ModeCase{1, kBlack}, ModeCase{4, QColor(0, 255, 255)},
                                           ModeCase{6, kBlack}, ModeCase{7, QColor(0, 255, 255)},
                                           ModeCase{9, kRed}, ModeCase{11, kWhite}, ModeCase{13, kRed},
                                           ModeCase{15, kWhite}, ModeCase{16, kWhite}));

TEST_F(PageTest, ModeOutsideOneToSixteenIsRefused) {
    EXPECT_THROW(page.setDrawMode(0), RuntimeError);
    EXPECT_THROW(page.setDrawMode(17), RuntimeError);
    // Both refused modes leave the page in the default copy-pen mode.
    EXPECT_EQ(page.DrawMode(), Page::kCopyPen);
}

TEST_F(PageTest, ClearKeepsTheBackgroundPictureAndBackColourErasesDrawings) {
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(kBlue);
    page.setPicture(picture);
    page.Line(50, 50, 60, 50, kRed);
    // Cls erases drawings back to the background picture, which covers the 10 by 10 corner, and to
    // the back colour elsewhere.
    page.Cls();
    EXPECT_EQ(at(5, 5), kBlue);
    EXPECT_EQ(at(55, 50), kWhite);
    page.Line(50, 50, 60, 50, kRed);
    // Changing the back colour also erases drawings, while the picture stays in place.
    page.setBackColor(kBlack);
    EXPECT_EQ(at(55, 50), kBlack);
    EXPECT_EQ(at(5, 5), kBlue);
}

TEST_F(PageTest, BoxFillFollowsFillStyleAndFilledBoxAlwaysFills) {
    page.setFillColor(kBlue);
    page.setDrawWidth(1);
    // Fill style 1 leaves the inside of a Box unfilled; style 0 fills it with the fill colour.
    // FilledBox fills with the line colour whatever the style, with both corners inclusive.
    page.setFillStyle(1);
    page.Box(10, 10, 30, 30, kRed);
    EXPECT_EQ(at(10, 20), kRed);
    EXPECT_EQ(at(30, 20), kRed);
    EXPECT_EQ(at(20, 20), kWhite);
    page.setFillStyle(0);
    page.Box(40, 10, 60, 30, kRed);
    EXPECT_EQ(at(40, 20), kRed);
    EXPECT_EQ(at(50, 20), kBlue);
    page.setFillStyle(1);
    page.FilledBox(70, 10, 90, 30, kRed);
    EXPECT_EQ(at(70, 10), kRed);
    EXPECT_EQ(at(80, 20), kRed);
    EXPECT_EQ(at(90, 30), kRed);
    EXPECT_EQ(at(91, 31), kWhite);
}

TEST_F(PageTest, PrintMovesToTheStartOfTheNextLine) {
    page.setScaleLeft(-5);
    page.setFontSize(10);
    // With scale left -5 and one unit per pixel, CurrentX 40 falls on pixel column 45, which is
    // why ink is searched from column 45.
    page.CurrentX = 40;
    page.CurrentY = 7;
    page.setForeColor(kBlack);
    const double line = page.TextHeight("W");
    page.Print("W");
    // After printing, the position returns to the scale's left edge, one text line lower.
    EXPECT_EQ(page.CurrentX, -5);
    EXPECT_DOUBLE_EQ(page.CurrentY, 7 + line);
    bool inked = false;
    for (int x = 45; x < 65; ++x)
        for (int y = 7; y < 7 + int(line); ++y) inked = inked || at(x, y) == kBlack;
    EXPECT_TRUE(inked);
}

TEST_F(PageTest, FarAwayEndsDrawTheVisiblePartOfTheLine) {
    page.setDrawWidth(1);
    // Ends far beyond what a double holds to the pixel, as "across
    // everything" is often written.
    for (const double far : {1e12, 1e30, 1e300}) {
        page.Cls();
        // Ends at 1e300 must still give a drawn span across the whole row, not an empty or
        // misplaced line.
        page.Line(-far, 50, far, 50, kRed);
        EXPECT_EQ(at(0, 50), kRed) << far;
        EXPECT_EQ(at(199, 50), kRed) << far;
        page.Cls();
        page.Line(120, far, 120, -far, kBlue);
        EXPECT_EQ(at(120, 0), kBlue) << far;
        EXPECT_EQ(at(120, 99), kBlue) << far;
    }
}

// An upright segment of every pen width covers exactly the pixels whose
// centres lie within half the width of it (round ends), worked out here in
// whole half-pixels: an odd pen centred on the end pixels, an even one on
// their top left corners. Ends near or beyond the page's edges, and a pen
// beside the page reaching into it, are cut by the page.
TEST_F(PageTest, UprightWideSegmentsCoverThePixelsWithinHalfThePen) {
    struct Case {
        int x, y0, y1;
    };
    const Case cases[] = {{50, 20, 40}, {50, 40, 20}, {50, 30, 30}, {50, 30, 31}, {50, 31, 30}, {0, 2, 97},
                          {199, 98, 1}, {100, -3, 5}, {100, 95, 104}, {100, -6, 106}, {-1, 10, 20}, {200, 20, 10}};
    for (int width = 2; width <= 9; ++width) {
        for (const Case c : cases) {
            page.Cls();
            page.setDrawWidth(width);
            page.Line(c.x, c.y0, c.x, c.y1, kRed);
            const QImage img = page.Image();
            // In half pixels: the centre line at 2x + s, the ends at 2y + s.
            const int s = width % 2 ? 1 : 0, cx = 2 * c.x + s;
            const int lo = 2 * std::min(c.y0, c.y1) + s, hi = 2 * std::max(c.y0, c.y1) + s;
            int wrong = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    const int px = 2 * x + 1, py = 2 * y + 1;
                    // dy is zero within the segment's span and measures the distance past the
                    // nearer end outside it. This makes the covered area a stadium with round
                    // ends.
                    const int dy = py < lo ? lo - py : py > hi ? py - hi : 0;
                    // Both sides are in half-pixel units, so the pen's full width squared is the
                    // squared half-width in pixels.
                    const bool covered = (px - cx) * (px - cx) + dy * dy <= width * width;
                    if (covered != (img.pixelColor(x, y) == kRed)) ++wrong;
                }
            EXPECT_EQ(wrong, 0) << "width " << width << " at " << c.x << ", " << c.y0 << " to " << c.y1;
        }
    }
}

} // namespace
