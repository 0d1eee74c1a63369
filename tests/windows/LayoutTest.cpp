#include "ProgramFixture.h"
#include "TestSupport.h"
#include "commands/StatusBar.h"
#include "windows/Layout.h"
#include "plot/Page.h"
#include "shared/Units.h"
#include "plot/PageView.h"
#include "core/ObjectTable.h"
#include "objects_runtime/ObjectControls.h"
#include "objects_runtime/ObjectFaces.h"
#include <QLabel>
#include <QTest>
#include <functional>
#include <QAction>
#include <QMenuBar>
#include <QToolBar>

namespace {

class Layout : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        start();
        pump().Timer3.stop();
        main().Timer5.stop();
    }
    void TearDown() override {
        setLayoutObjects({});
        ProgramFixture::TearDown();
    }
    const QSize fixed{twipsToPixels(kMainWidthTwips), twipsToPixels(kMainHeightTwips)};
};

TEST_F(Layout, FixedSizePagesAndObjectArea) {
    main().resize(300, 200);
    main().formResize();
    frmMain& m = main();
    EXPECT_EQ(m.size(), fixed);
    // The strip and the status bar take their rows of the window; the pages
    // fill the rest.
    const QSize client = m.centralWidget()->size();
    EXPECT_EQ(client.width(), fixed.width());
    EXPECT_LE(client.height(), fixed.height() - m.frmT->height() - m.sbStatusBar->height());
    const int pageHeight = client.height() - twipsToPixels(700);
    const int pageWidth = client.width() - twipsToPixels(500);
    EXPECT_EQ(m.PicDataView->geometry(), QRect(twipsToPixels(500), twipsToPixels(600), pageWidth, pageHeight));
    EXPECT_EQ(pages().PicData2->size(), pages().PicData->size());
    EXPECT_EQ(m.PicBackView->geometry(), QRect(0, twipsToPixels(200), pageWidth, pageHeight));
    EXPECT_EQ(pages().PicBack->size(), QSize(pageWidth, pageHeight));
    EXPECT_EQ(m.PicImage->geometry(), m.PicBackView->rect());
    EXPECT_EQ(m.layoutWidth, pixelsToTwips(fixed.width()));
    EXPECT_EQ(m.layoutHeight, pixelsToTwips(fixed.height()));
    EXPECT_FALSE(m.sbStatusBar->isHidden());
    EXPECT_FALSE(m.frmT->isHidden());
    EXPECT_FALSE(pages().PicBack->isHidden());
    EXPECT_TRUE(pages().PicData->isHidden());  // the plot stays hidden while plotHidden is set
    session().plotHidden = false;
    m.formResize();
    EXPECT_FALSE(pages().PicData->isHidden());
}

// The page, with its right margin and last time label, and the object area
// lie inside the window's client area whatever the layout: fixed size, a
// narrow window, the menu bar and the tool bar shown, a smaller plot area.
TEST_F(Layout, PagesAndObjectAreaFitInsideTheWindow) {
    frmMain& m = main();
    auto fits = [&](const char* what) {
        const QRect client = m.centralWidget()->rect();
        for (QWidget* w : {static_cast<QWidget*>(m.PicDataView), static_cast<QWidget*>(m.PicData2View), static_cast<QWidget*>(m.PicBackView), m.picAsp})
            EXPECT_TRUE(client.contains(w->geometry())) << what << ": " << w->objectName().toStdString();
        EXPECT_EQ(m.picAsp->geometry().right(), client.right()) << what; // no room wasted either
    };
    m.formResize();
    fits("fixed size");
    m.AspectRatio = 0.6; // a window narrower than 9375 twips
    m.Form_Resize();
    m.formResize();
    ASSERT_LT(pixelsToTwips(m.width()), 9375);
    fits("narrow");
    m.AspectRatio = 0;
    m.mnuShowMenu->trigger();
    ASSERT_TRUE(m.menuBar()->isVisible());
    fits("menu bar shown");
    m.tbToolBar->show();
    m.formResize();
    fits("tool bar shown");
    session().PPerX = 50;
    session().PPerY = 50;
    m.formResize();
    fits("half the plot area");
}

TEST_F(Layout, PlotAreaPercentagesScaleTheDataPage) {
    frmMain& m = main();
    session().PPerX = 50;
    session().PPerY = 50;
    m.formResize();
    const QRect full = m.picAsp->geometry();
    EXPECT_EQ(full.width(), m.centralWidget()->width() - twipsToPixels(500));
    EXPECT_EQ(full.height(), m.centralWidget()->height() - twipsToPixels(700));
    EXPECT_NEAR(pages().PicData->width(), full.width() / 2.0, 0.5);
    EXPECT_NEAR(pages().PicData->height(), full.height() / 2.0, 0.5);
    EXPECT_EQ(pages().PicData2->size(), pages().PicData->size());
    EXPECT_EQ(pages().PicBack->size(), full.size());  // the object area keeps the full rectangle
}

TEST_F(Layout, ResizeEventsWaitForTheLastOne) {
    frmMain& m = main();
    m.formResize();
    m.resize(533, 400);
    EXPECT_TRUE(m.tmrResize.isActive());
    EXPECT_EQ(m.tmrResize.interval(), 500);
    m.tmrResize_Timer();
    EXPECT_EQ(m.size(), fixed);
    EXPECT_FALSE(m.tmrResize.isActive());

    // Unchanged size: the tick leaves everything as it is and keeps looking.
    m.tmrResize.start();
    session().PPerX = 50;
    m.tmrResize_Timer();
    EXPECT_EQ(pages().PicData->width(), fixed.width() - twipsToPixels(500));
    EXPECT_TRUE(m.tmrResize.isActive());

    m.resize(533, 400);
    EXPECT_TRUE(testsupport::waitFor([&] { return m.size() == fixed; }));
}

TEST_F(Layout, MinimisedWindowKeepsItsBarsAndPages) {
    frmMain& m = main();
    m.formResize();
    const int width = pages().PicData->width();
    session().PPerX = 50;
    m.setWindowState(Qt::WindowMinimized);
    m.formResize();
    EXPECT_FALSE(m.sbStatusBar->isHidden());
    EXPECT_FALSE(m.frmT->isHidden());
    EXPECT_EQ(pages().PicData->width(), width);
}

TEST_F(Layout, AspectRatioComesToRest) {
    frmMain& m = main();
    m.AspectRatio = 1.5;
    m.Form_Resize();
    const QSize aspect = fixedWindowSize(1.5);
    EXPECT_EQ(aspect.height(), twipsToPixels(kAspectHeightTwips));
    EXPECT_EQ(m.size(), aspect);
    m.formResize();
    EXPECT_EQ(m.size(), aspect);
    m.tmrResize.start();
    m.tmrResize_Timer();
    EXPECT_TRUE(m.tmrResize.isActive());  // nothing changed, no further layout
}

// A ratio that gives the window no width, or one beyond any screen, cannot
// be kept: the window stays at its fixed size and the plot keeps its room.
TEST_F(Layout, AspectRatioWithoutAUsableWidthKeepsTheFixedSize) {
    frmMain& m = main();
    for (const char* line : {"!ASPC -1", "!ASPC 1e300"}) {
        run(line);
        m.formResize();
        EXPECT_EQ(m.size(), fixed) << line;
        EXPECT_EQ(pages().PicData->width(), m.centralWidget()->width() - twipsToPixels(500)) << line;
        run("!ASPC 0");
    }
}

TEST_F(Layout, ObjectsAreRescaledAndMetersRedrawn) {
    frmMain& m = main();
    auto* meter = new QLabel(m.PicBackView);
    auto* label = new QLabel(m.PicBackView);
    std::vector<int> redrawn;
    setLayoutObjects({
        [] { return 2; },
        [&](int i) {
            if (i == 1) return LayoutObject{meter, 8, 10, 20, 30, 40, "POBJ:OMETER"};
            return LayoutObject{label, 0, 50, 50, 10, 10, "POBJ:OLABEL"};
        },
        [&](int i) { redrawn.push_back(i); },
        [&](int i) { redrawn.push_back(-i); },
    });
    const QFont labelFont = label->font();
    m.formResize();
    EXPECT_EQ(redrawn, std::vector<int>{1});
    const QSize area = pages().PicBack->size();
    EXPECT_NEAR(meter->x(), area.width() * 0.20, 1);
    EXPECT_NEAR(meter->y(), area.height() * 0.10, 1);
    EXPECT_NEAR(meter->width(), area.width() * 0.30, 1);
    EXPECT_NEAR(meter->height(), area.height() * 0.40, 1);
    EXPECT_NEAR(meter->font().pointSizeF(), pixelsToTwips(m.width()) / 15 * 8 / 800, 0.01);
    EXPECT_EQ(label->font(), labelFont);  // a refused font size is skipped, the rest still runs
    EXPECT_NEAR(label->x(), area.width() * 0.5, 1);
}

// Maximised and restored, the window lays itself out again, and each meter
// and gauge shows its face drawn at its new size, as a redraw at that size
// draws it.
TEST_F(Layout, MetersAndGaugesAreDrawnAtTheirNewSize) {
    frmMain& m = main();
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
    run("!POBJ OMETER.meter=10,80,30,40");
    run("!POBJ OGAUGE.gauge=60,80,10,50");
    ASSERT_EQ(objectTable().ObjCount, 2);
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"maximised", [&] { m.showMaximized(); }},
        {"restored", [&] { m.showNormal(); }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        const QSize before = controlWidget(objectAt(1).Ctl)->size();
        const QSize window = m.size();
        step();
        // The relayout follows the resize events by itself.
        ASSERT_TRUE(testsupport::waitFor([&] {
            return m.size() != window && m.layoutWidth == pixelsToTwips(m.width()) &&
                   m.layoutHeight == pixelsToTwips(m.height());
        }));
        ASSERT_NE(controlWidget(objectAt(1).Ctl)->size(), before);
        for (int i : {1, 2}) {
            auto* page = qobject_cast<Page*>(objectAt(i).Ctl.data());
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->size(), controlWidget(page)->size()) << i;
            const QImage shown = page->Image();
            if (i == 1) meterUpdate(i);
            else gaugeUpdate(i);
            EXPECT_TRUE(shown == page->Image()) << "object " << i << " shows a face of another size";
        }
    }
}

} // namespace
