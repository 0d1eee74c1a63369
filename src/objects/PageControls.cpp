#include "objects/PageControls.h"
#include "core/ErrorLog.h"
#include "objects_runtime/ObjectControls.h"
#include "plot/Page.h"
#include "plot/PageView.h"
#include <QApplication>
#include <QEvent>

namespace {
// The layout sizes the view; the page it shows follows.
class PageFollowsView : public QObject {
public:
    PageFollowsView(QWidget* view, Page* page) : QObject(view), page_(page) { view->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && page_) page_->resize(static_cast<QWidget*>(watched)->size());
        return false;
    }

private:
    Page* page_;
};
} // namespace

Page* loadPageControl() {
    QWidget* area = objectArea();
    if (!area || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw RuntimeError("Object area not available");
    auto* page = new Page;
    auto* view = new PageView(page, area);
    page->setParent(view);
    new PageFollowsView(view, page);
    setControlView(page, view);
    return page;
}
