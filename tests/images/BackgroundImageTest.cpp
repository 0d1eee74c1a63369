#include "ImagesFixture.h"
#include "core/ErrorLog.h"

namespace {

class BackgroundImageTest : public ImagesFixture {
protected:
    void SetUp() override {
        ImagesFixture::SetUp();
        save(quadrants(), media("q.bmp"));
        Plot().displayGrid = false;
        Plot().displayScales = false;
    }
    double cvt(int k) { return Plot().cvtArgs[size_t(k)].toNumber(); }
};

TEST_F(BackgroundImageTest, PictureLiesUnderTheRectangleItsCornersGive) {
    Plot().BIMG = "10,20,30,60,q.bmp";
    Grid(0);
    EXPECT_EQ(blocks(), (std::array<QColor, 4>{kRed, kGreen, kBlue, kOdd}));
    EXPECT_EQ(pixel(43, 120), kWhite);
    EXPECT_EQ(pixel(84, 140), kWhite);
}

struct PlacementCase {
    double rightGap;
    bool topGap;
    int plotMode;
    double x1, y1, x2, y2; // the corners worked out from the placement text
};

class BarePlacement : public BackgroundImageTest, public ::testing::WithParamInterface<PlacementCase> {};

// Axis 0..120 s and 0..150: one "a" step of x is 1.2 s and of y 1.5 in the
// graduated mode; in the full-area mode 1/255 of page 0's scale, which the
// gaps widen (right gap: left -15, width 180; top gap: top -110, height 290
// and "a" rows 70 lower).
TEST_P(BarePlacement, CornersFollowTheGapsAndThePlotMode) {
    const PlacementCase c = GetParam();
    session().rightGap = c.rightGap;
    Plot().topGap = toFlag(c.topGap);
    Plot().plotMode = c.plotMode;
    Plot().BIMG = "  q.bmp ";
    Grid(0);
    EXPECT_NEAR(cvt(1), c.x1, 1e-9);
    EXPECT_NEAR(cvt(2), c.y1, 1e-9);
    EXPECT_NEAR(cvt(3), c.x2, 1e-9);
    EXPECT_NEAR(cvt(4), c.y2, 1e-9);
    EXPECT_EQ(session().bimgLoaded, "q.bmp");
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, BarePlacement,
    ::testing::Values(PlacementCase{1, false, 0, -15.6, -21, 165.6, 261},            // -13a,-14a,138a,174a
                      PlacementCase{3, false, 0, -15.6, -21, 165.6, 261},            // the same
                      PlacementCase{1, true, 0, -14.4, -30, 164.4, 261},             // -12a,-20a,137a,174a
                      PlacementCase{1, false, 1, -12 - 140 * 10 / 255.0, -20 - 190 * 10 / 255.0,
                                    -12 + 140 * 500 / 255.0, -20 + 190 * 500 / 255.0}, // -10a,-10a,500a,500a
                      PlacementCase{3, false, 1, -15, -20, 165, -20 + 190 * 330 / 255.0}, // 0a,0a,255a,330a
                      PlacementCase{1, true, 1, -12, -110 + 290 * 70 / 255.0, -12 + 140 * 254 / 255.0,
                                    -110 + 290 * 324 / 255.0},                          // 0a,0a,254a,254a
                      PlacementCase{3, true, 1, -15 + 180 / 255.0, -110 + 290 * 71 / 255.0, -15 + 180 * 254 / 255.0,
                                    -110 + 290 * 324 / 255.0}));                        // 1a,1a,254a,254a

TEST_F(BackgroundImageTest, BareNameCoversThePlotArea) {
    // -13a,-14a,138a,174a: pixels -7..354 across and -91..190 down, so the
    // quadrants meet at pixel column 174 and row 50.
    Plot().BIMG = "q.bmp";
    Grid(0);
    EXPECT_EQ(pixel(173, 49), kRed);
    EXPECT_EQ(pixel(174, 49), kGreen);
    EXPECT_EQ(pixel(173, 50), kBlue);
    EXPECT_EQ(pixel(174, 50), kOdd);
}

TEST_F(BackgroundImageTest, EmptyFieldsKeepOrZeroTheirCorners) {
    Plot().BIMG = "10,20,30,60,q.bmp";
    Grid(0);
    Plot().BIMG = ",,80,90,q.bmp";
    Grid(0);
    EXPECT_EQ(cvt(1), 10);
    EXPECT_EQ(cvt(2), 20);
    EXPECT_EQ(cvt(3), 80);
    Plot().BIMG = "10a,20a,q.bmp";
    Grid(0);
    EXPECT_EQ(cvt(1), 12);
    EXPECT_EQ(cvt(2), 30);
    EXPECT_EQ(cvt(3), 0);
    EXPECT_EQ(cvt(4), 0);
    EXPECT_EQ(session().bimgLoaded, "q.bmp");
}

TEST_F(BackgroundImageTest, NothingWithoutDisplayDrawingOrAName) {
    for (bool drawing : {false, true}) {
        Plot().displayDrawing = drawing;
        Plot().BIMG = drawing ? "" : "10,20,30,60,q.bmp";
        session().ErrText = "kept";
        Grid(0);
        EXPECT_EQ(blocks()[0], kWhite);
        EXPECT_EQ(session().ErrText, "kept");
    }
}

// A missing file is reported when its name is first met, and neither it nor
// the picture held before is painted.
TEST_F(BackgroundImageTest, MissingFileIsReportedOnceAndPaintsNothing) {
    Plot().BIMG = "10,20,30,60,q.bmp";
    Grid(0);
    ASSERT_EQ(blocks()[0], kRed);
    Plot().BIMG = "10,20,30,60,missing.bmp";
    for (int i = 0; i < 3; ++i) {
        Grid(0);
        EXPECT_EQ(blocks(), (std::array<QColor, 4>{kWhite, kWhite, kWhite, kWhite}));
    }
    ASSERT_EQ(logEntries().size(), 1);
    EXPECT_TRUE(logEntries()[0].contains("missing.bmp"));
    EXPECT_EQ(session().ErrText, "Error in background image instruction");
}

TEST_F(BackgroundImageTest, SameNameIsLoadedOnceUntilAnotherPictureIsHeld) {
    Plot().BIMG = "10,20,30,60,q.bmp";
    Grid(0);
    save(solid(kGreen), media("q.bmp"));
    for (int i = 0; i < 3; ++i) Grid(0);
    EXPECT_EQ(blocks()[0], kRed);

    save(solid(kBlue), media("b.bmp"));
    draw("~IMGP 100,20,110,60,b.bmp");
    Grid(0);
    EXPECT_EQ(blocks()[0], kGreen);
}

TEST_F(BackgroundImageTest, NameLeavingTheMediaFolderIsRefused) {
    save(quadrants(), app_ + "/outside.bmp");
    Plot().BIMG = "10,20,30,60,../outside.bmp";
    Grid(0);
    EXPECT_EQ(blocks()[0], kWhite);
    EXPECT_FALSE(logEntries().isEmpty());
}

} // namespace
