/*
 * Checks that a loaded page control gets a separate view widget on the plot background, that sizes
 * set through it reach both, and that unloading deletes both.
 */
#include "ObjectsFixture.h"
#include "objects/PageControls.h"
#include "objects_runtime/ObjectControls.h"
#include <QPointer>
#include <gtest/gtest.h>

using PageControlTest = ObjectsFixture;

TEST_F(PageControlTest, ThePageTakesTheSizeItsViewIsPlacedAt) {
    Page* page = loadPageControl();
    QPointer<QWidget> view = controlWidget(page);
    ASSERT_TRUE(view);
    EXPECT_NE(static_cast<QObject*>(view.data()), static_cast<QObject*>(page));
    EXPECT_EQ(view->parentWidget(), main().PicBackView);
    setControlWidth(page, 50);
    setControlHeight(page, 25);
    EXPECT_EQ(page->size(), view->size());
    // A width of 50 yields half the background width, so widths are percent of it.
    EXPECT_EQ(view->width(), main().PicBackView->width() / 2);

    // QPointer turns null once its object is deleted, so both checks below prove deletion.
    QPointer<Page> gone = page;
    unloadControl(page);
    EXPECT_FALSE(view);
    EXPECT_FALSE(gone);
}
