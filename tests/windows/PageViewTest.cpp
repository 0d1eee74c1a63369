/*
 * Checks that a PageView mirrors its Page: the view takes the page's size and visibility as they
 * change, shows what was drawn, and passes mouse presses back to the page in the page's scale
 * units.
 */
#include "plot/Page.h"
#include "plot/PageView.h"
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A page is drawn on with no window at all; its view only shows it.
TEST(PageView, FollowsItsPageAndShowsWhatIsDrawn) {
    Page page;
    page.resize(40, 20);
    page.setBackColor(QColor(255, 255, 255));
    page.FilledBox(0, 0, 9, 9, QColor(255, 0, 0));
    page.hide();

    QWidget window;
    PageView view(&page, &window);
    window.show();
    EXPECT_EQ(view.size(), QSize(40, 20));
    // The page was hidden before the view existed, so the view starts hidden.
    EXPECT_TRUE(view.isHidden());

    page.show();
    page.resize(60, 30);
    EXPECT_FALSE(view.isHidden());
    EXPECT_EQ(view.size(), QSize(60, 30));
    const QImage shown = view.grab().toImage();
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(255, 0, 0));
    // The point (50,25) lies in the area the resize added, away from the red box, so the
    // background shows there.
    EXPECT_EQ(shown.pixelColor(50, 25), QColor(255, 255, 255));
}

TEST(PageView, PointerGoesToThePageInItsUserUnits) {
    Page page;
    page.resize(100, 50);
    page.setScaleWidth(10);
    page.setScaleHeight(5);
    PageView view(&page);
    view.show();
    QSignalSpy down(&page, &Page::MouseDown);
    QTest::mousePress(&view, Qt::RightButton, Qt::ShiftModifier, QPoint(50, 20));
    ASSERT_EQ(down.size(), 1);
    // The page maps pixels to its scale: x 50 × 10/100 gives 5.0, and y 20 × 5/50 gives 2.0.
    EXPECT_EQ(down[0], (QVariantList{2, 1, 5.0, 2.0}));
}

} // namespace
