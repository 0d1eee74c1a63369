/*
 * Turns drawing pages into controls on the object area. loadPageControl builds a Page inside a
 * PageView on the area, parents the page to the view, and adds a resize filter so the page keeps
 * the view's size. pageFollowsViewFont adds a second filter that copies the view's font into the
 * page, at most once per page.
 */
#include "objects/PageControls.h"
#include "objects/PageObjectEvents.h"
#include "core/ErrorLog.h"
#include "objects_runtime/ObjectControls.h"
#include "plot/Page.h"
#include "plot/PageView.h"
#include <QApplication>
#include <QEvent>
#include <QPointer>

namespace {
// The layout sizes the view; the page it shows follows.
class PageFollowsView : public QObject {
public:
    PageFollowsView(QWidget* view, Page* page) : QObject(view), page_(page) { view->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returning false lets the view still handle its own resize.
        if (event->type() == QEvent::Resize && page_) page_->resize(static_cast<QWidget*>(watched)->size());
        return false;
    }

private:
    Page* page_;
};

class PageFontFollowsView : public QObject {
public:
    PageFontFollowsView(QWidget* view, Page* page) : QObject(view), page_(page) { view->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FontChange && page_) {
            const QFont font = static_cast<QWidget*>(watched)->font();
            page_->setFontName(font.family());
            page_->setFontBold(font.bold());
            // A size the page cannot print in leaves it the one it has.
            if (font.pointSizeF() > 0 && font.pointSizeF() < 2048) page_->setFontSize(font.pointSizeF());
        }
        return false;
    }

private:
    QPointer<Page> page_;
};

constexpr const char* kFollowsFont = "PageFollowsViewFont";
} // namespace

void pageFollowsViewFont(Page* page) {
    QWidget* view = page ? controlWidget(page) : nullptr;
    // The property check stops a second call from adding a second filter.
    if (!view || followsViewFont(page)) return;
    page->setProperty(kFollowsFont, true);
    new PageFontFollowsView(view, page);
}

bool followsViewFont(const Page* page) { return page && page->property(kFollowsFont).toBool(); }

Page* loadPageControl() {
    QWidget* area = objectArea();
    // Pages need a widget application; without one the call throws, as it does when there is no
    // area.
    if (!area || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw RuntimeError("Object area not available");
    auto* page = new Page;
    auto* view = new PageView(page, area);
    // With the view as its parent, the page is deleted along with the view.
    page->setParent(view);
    new PageFollowsView(view, page);
    setControlView(page, view);
    watchPageEvents(page);
    return page;
}
