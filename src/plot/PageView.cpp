#include "plot/PageView.h"
#include "plot/Page.h"
#include "state/WorkOrigin.h"
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {
int buttonCode(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}
int shiftCode(Qt::KeyboardModifiers k) {
    return (k & Qt::ShiftModifier ? 1 : 0) | (k & Qt::ControlModifier ? 2 : 0) | (k & Qt::AltModifier ? 4 : 0);
}
} // namespace

// The pointer on a page is the person's: what it runs is the person's own
// work, also while a plot file's work holds the event loop.

PageView::PageView(Page* page, QWidget* parent) : QWidget(parent), page_(page) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true); // the read-outs follow the pointer with no button held
    if (!page) return;
    resize(page->size());
    // Left alone while shown, the view shows with its window.
    if (page->isHidden()) hide();
    connect(page, &Page::resized, this, [this](const QSize& size) { resize(size); });
    connect(page, &Page::visibilityChanged, this, &QWidget::setVisible);
    connect(page, &Page::changed, this, [this](const QRect& rect) { update(rect); });
}

void PageView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    if (!page_) {
        p.fillRect(event->rect(), palette().window());
        return;
    }
    const QImage& img = page_->paintImage();
    p.fillRect(event->rect(), page_->BackColor());
    p.drawImage(0, 0, img);
}

void PageView::mousePressEvent(QMouseEvent* event) {
    if (!page_) return;
    const WorkOriginScope persons(nullptr);
    const QPointF at = event->position();
    emit page_->MouseDown(buttonCode(event->button()), shiftCode(event->modifiers()), page_->userX(at.x()),
                          page_->userY(at.y()));
}

void PageView::mouseMoveEvent(QMouseEvent* event) {
    if (!page_) return;
    const WorkOriginScope persons(nullptr);
    const QPointF at = event->position();
    emit page_->MouseMove(buttonCode(event->buttons()), shiftCode(event->modifiers()), page_->userX(at.x()),
                          page_->userY(at.y()));
}

void PageView::mouseReleaseEvent(QMouseEvent* event) {
    if (!page_) return;
    const WorkOriginScope persons(nullptr);
    const QPointF at = event->position();
    emit page_->MouseUp(buttonCode(event->button()), shiftCode(event->modifiers()), page_->userX(at.x()),
                        page_->userY(at.y()));
}

void PageView::mouseDoubleClickEvent(QMouseEvent*) {
    const WorkOriginScope persons(nullptr);
    if (page_) emit page_->DblClick();
}
