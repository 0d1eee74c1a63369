/*
 * Checks the page codes: DPGn picks the page drawn on, VPGn the page viewed, CPYn copies one page
 * behind the other, and CPGn removes that copy. CPYP and CPY0 copy between objects found by name,
 * and PAUS waits only while the player is open. SetUp draws a grid on page 1 before returning to
 * page 0, so at() maps the same times and values on both pages. The last test feeds lines through
 * ProcessData to show that values arriving during a stored pause wait until the redraw is done.
 */
#include "ImagesFixture.h"
#include "interpreter/ProcessData.h"
#include "plot/Page.h"
#include "state/QueueText.h"
#include "state/Settings.h"
#include <QAction>
#include <QLabel>
#include <QTimer>

namespace {

class PageCodesTest : public ImagesFixture {
protected:
    void SetUp() override {
        ImagesFixture::SetUp();
        plainFace();
        // page 1 gets the same face
        draw("~DPG1");
        Grid(0);
        draw("~DPG0");
    }
    Page& page0() { return *pages().PicData; }
    Page& page1() { return *pages().PicData2; }
    QColor at0(double t, double v) { return page0().Image().pixelColor(at(t, v)); }
    QColor at1(double t, double v) { return page1().Image().pixelColor(at(t, v)); }
};

TEST_F(PageCodesTest, DrawingOnTheHiddenPageShowsWhenThatPageIsViewed) {
    // DPG1 swaps drawPage and otherPage, so the red line below reaches only page 1 while it stays
    // hidden.
    EXPECT_EQ(draw("~DPG1"), "~DPG1");
    EXPECT_EQ(pages().drawPage, pages().PicData2);
    EXPECT_EQ(pages().otherPage, pages().PicData);
    draw("~LINE 10,50,90,50,12");
    EXPECT_EQ(at1(40, 50), kRed);
    EXPECT_EQ(at0(40, 50), kWhite);
    EXPECT_TRUE(pages().PicData2->isHidden());

    // Viewing page 1 hides page 0 and checks the matching view and draw menu items.
    EXPECT_EQ(draw("~VPG1"), "~VPG1");
    EXPECT_TRUE(pages().PicData->isHidden());
    EXPECT_FALSE(pages().PicData2->isHidden());
    EXPECT_TRUE(main().mnuView1->isChecked());
    EXPECT_TRUE(main().mnuDraw1->isChecked());

    draw("~VPG0");
    draw("~DPG0");
    EXPECT_FALSE(pages().PicData->isHidden());
    EXPECT_EQ(pages().drawPage, pages().PicData);
}

TEST_F(PageCodesTest, SplitScreenKeepsTheViewedPage) {
    settings().mnuSplitScreenV.set(true);
    // With the vertical split on, VPG1 leaves page 0 viewed and page 1 hidden.
    draw("~VPG1");
    EXPECT_TRUE(main().mnuView0->isChecked());
    EXPECT_TRUE(pages().PicData2->isHidden());
    settings().mnuSplitScreenV.set(false);
}

TEST_F(PageCodesTest, CopyOfPageZeroLiesBehindPageOneUntilRemoved) {
    draw("~LINE 10,50,90,50,12");
    // kept as "@CPY0": the name is not kept
    EXPECT_EQ(draw("@CPY0 Meter1"), "@CPY0");
    EXPECT_EQ(draw("~CPY0"), "~CPY0");
    EXPECT_EQ(at1(40, 50), kRed);
    draw("~DPG1");
    Grid(0);
    // A grid on page 1 redraws over the copy of page 0 rather than wiping it; only CPG1 clears it.
    EXPECT_EQ(at1(40, 50), kRed) << "the grid keeps the background picture";
    EXPECT_EQ(draw("~CPG1"), "~CPG1");
    EXPECT_EQ(at1(40, 50), kWhite);
    Grid(0);
    EXPECT_EQ(at1(40, 50), kWhite);
}

TEST_F(PageCodesTest, CopyOfPageOneGoesBehindPageZero) {
    draw("~DPG1");
    draw("~LINE 10,50,90,50,9");
    draw("~CPY1");
    // Line colour 9 shows as pure blue once page 1 is copied behind page 0.
    EXPECT_EQ(at0(40, 50), QColor(0, 0, 255));
    draw("~CPG0");
    EXPECT_EQ(at0(40, 50), kWhite);
}

TEST_F(PageCodesTest, CopiesIntoObjectsFindThemByName) {
    Page meterA, meterB, target;
    for (Page* p : {&meterA, &meterB, &target}) p->resize(2, 2);
    meterA.setPicture(solid(kBlue, 2));
    meterB.setPicture(quadrants());
    QLabel image;
    installObjects({object("Meter1", "POBJ:OPLOT", &meterA),
                    object("meter1 ", "POBJ:OPLOT", &meterB),
                    object(" IMAGE2", "POBJ:OIMG", &image),
                    object("Plot3", "POBJ:OPLOT", &target)});
    // Names match without regard to case or surrounding spaces; the later "meter1 " entry, holding
    // the quadrants, is the source. The kept code drops the names.
    EXPECT_EQ(draw("~CPYP Meter1, image2"), "~CPYP");
    EXPECT_EQ(image.pixmap().toImage().convertToFormat(QImage::Format_RGB32), quadrants());

    draw("~LINE 10,50,90,50,12");
    EXPECT_EQ(draw("~CPY0 plot3"), "~CPY0");
    EXPECT_EQ(target.Picture(), page0().Image());
}

TEST_F(PageCodesTest, CopyWithoutATargetFails) {
    Page meter;
    installObjects({object("Meter1", "POBJ:OPLOT", &meter)});
    // A single name, or a source that is not found, returns empty and logs "Copy error occurred".
    for (const char* line : {"~CPYP Meter1", "~CPYP Nobody,Meter1"}) {
        LogForm().lstLog->clear();
        EXPECT_EQ(draw(line), QString());
        EXPECT_EQ(logEntries(), QStringList{"Copy error occurred"}) << line;
    }
}

TEST_F(PageCodesTest, PauseWaitsOnlyWhileThePlayerIsOpenAndKeepsTheWindowAnswering) {
    bool answered = false;
    QTimer::singleShot(0, [&] { answered = true; });
    EXPECT_EQ(draw("~PAUS 0.05"), "~PAUS 0.05");
    // With PlayerOpen at 0 the pause returns at once without running events, so the queued timer
    // has not fired.
    EXPECT_FALSE(answered) << "no player: no wait";

    session().PlayerOpen = -1;
    EXPECT_EQ(draw("~PAUS 0.05"), "~PAUS 0.05");
    EXPECT_TRUE(answered) << "events ran during the wait";
    // A non-numeric length still returns the code.
    EXPECT_EQ(draw("~PAUS soon"), "~PAUS soon");
}

// A redraw replays each stored record with the point index on that record:
// a line taken during a stored pause would be written over the records.
TEST_F(PageCodesTest, LinesThatArriveDuringAPauseWaitForItsEnd) {
    main().mnuPlotData->setChecked(true);
    auto work = [&] {
        // Works off complete lines, capped at 100 calls so a line that is never consumed cannot
        // hang the test.
        for (int calls = 0; calls < 100 && firstLineEnd(session().rawdatain.view()) >= 0; ++calls) ProcessData();
    };
    session().rawdatain.append(QStringLiteral("^LINE 10,50,30,50,12\r^PAUS 0.1\r^LINE 10,80,30,80,9\r"));
    work();
    PointStore& s = session().points;
    ASSERT_EQ(s.DatPointer, 3);
    const QStringList stored{s.text(0), s.text(1), s.text(2)};
    EXPECT_EQ(stored[1], "^PAUS 0.1 ");

    session().PlayerOpen = -1;
    session().rawdatain.append(QStringLiteral("5\r6\r7\r"));
    pump().Timer3.start();
    // The player is open and Timer3 runs while the redraw replays the stored pause, so the values
    // 5, 6 and 7 must not be taken then. Taken early, they would be stored over records 0..2.
    redraw();
    pump().Timer3.stop();
    session().PlayerOpen = 0;
    work();
    EXPECT_EQ((QStringList{s.text(0), s.text(1), s.text(2)}).join(u'|'), stored.join(u'|'));
    ASSERT_EQ(s.DatPointer, 6);
    // After the redraw the values become records 3..5 of kind "A0", each a LINE from the previous
    // value to the new one: 5 to 5, 5 to 6, 6 to 7.
    const QStringList values{"^LINE 0,5,0,5,000000 ", "^LINE 0,5,0,6,000000 ", "^LINE 0,6,0,7,000000 "};
    for (int i = 3; i < 6; ++i) {
        EXPECT_EQ(s.kind(i), "A0") << i;
        EXPECT_EQ(s.text(i), values[i - 3]) << i;
    }
}

} // namespace
