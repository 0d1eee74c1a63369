#include "windows/FocusChain.h"
#include "windows/frmMain.h"
#include "plot/Page.h"
#include "plot/PageView.h"
#include <QApplication>
#include <QChildEvent>
#include <QEvent>
#include <QPushButton>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>

namespace {

bool takesTab(const QWidget* w) {
    while (w->focusProxy()) w = w->focusProxy();
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// A stop apart from where it lies: shown, enabled and taking the focus by Tab.
bool canStop(QWidget* w) { return w->isVisible() && w->isEnabled() && focusTarget(w); }

// The strip box or object control that holds the widget, or null.
QWidget* holderOf(const FocusChainParts& parts, QWidget* w) {
    for (; w; w = w->parentWidget()) {
        QWidget* parent = w->parentWidget();
        if (parent && (parent == parts.strip || parent == parts.objectArea)) return w;
    }
    return nullptr;
}

QList<QWidget*> childWidgets(QWidget* parent) {
    QList<QWidget*> found;
    if (parent)
        for (QObject* child : parent->children())
            if (child->isWidgetType()) found << static_cast<QWidget*>(child);
    return found;
}

// Rows from the top, each from the left. A control whose top lies above the
// middle of a row's first (topmost) control belongs to that row, so that
// controls set in a row a little out of line are read along it. Equal
// places keep the order the controls were made in.
void readingOrder(QList<QWidget*>& controls) {
    std::stable_sort(controls.begin(), controls.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    for (auto row = controls.begin(); row != controls.end();) {
        const int middle = (*row)->y() + (*row)->height() / 2;
        const auto end = std::find_if(row + 1, controls.end(), [&](QWidget* w) { return w->y() >= middle; });
        std::stable_sort(row, end, [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
        row = end;
    }
}

// The stops in order, the strip's first; `keep`, an object's control,
// keeps its place even when covered.
QList<QWidget*> stopsKeeping(const FocusChainParts& parts, const QWidget* keep) {
    QList<QWidget*> boxes;
    for (QWidget* box : childWidgets(parts.strip))
        if (canStop(box)) boxes << box;
    std::stable_sort(boxes.begin(), boxes.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    QList<QWidget*> controls;
    for (QWidget* control : childWidgets(parts.objectArea))
        if (canStop(control) && (control == keep || !controlCovered(control, parts))) controls << control;
    readingOrder(controls);
    return boxes + controls;
}

qint64 areaOf(const QRegion& region) {
    qint64 total = 0;
    for (const QRect& r : region) total += qint64(r.width()) * r.height();
    return total;
}

} // namespace

bool controlCovered(const QWidget* control, const FocusChainParts& parts) {
    const QWidget* area = parts.objectArea;
    if (!area || control->parentWidget() != area) return false;
    // In the coordinates of the area's parent, where the pages lie too.
    const QRect place = control->geometry().translated(area->pos());
    QRegion seen = QRegion(place) & QRegion(area->geometry());
    for (const QWidget* page : parts.covers)
        if (page && page->isVisible() && page->parentWidget() == area->parentWidget()) seen -= page->geometry();
    return 2 * areaOf(seen) <= qint64(place.width()) * place.height();
}

QWidget* nextFocusStop(const FocusChainParts& parts, QWidget* focus, bool forward) {
    QWidget* const held = holderOf(parts, focus);
    const bool heldCovered = held && controlCovered(held, parts);
    const QList<QWidget*> stops = stopsKeeping(parts, held);
    const qsizetype n = stops.size(), at = held ? stops.indexOf(held) : -1;
    if (at < 0) return n == 0 ? nullptr : forward ? stops.first() : stops.last();
    if (n == 1) return heldCovered ? nullptr : held;
    return stops[(at + (forward ? 1 : n - 1)) % n];
}

QWidget* focusTarget(QWidget* stop) {
    if (takesTab(stop)) return stop;
    // A plug-in control made of parts takes the focus on one of them.
    for (QWidget* part : stop->findChildren<QWidget*>())
        if (!part->isHidden() && part->isEnabled() && takesTab(part)) return part;
    return nullptr;
}

// ---------------------------------------------------------------- frmMain

namespace {

// Hears what can cover or uncover a control, or put the focus on a covered
// one: a control or page moved, resized, shown or hidden, a control made,
// the window activated. A burst of them, a layout's, is looked at once it
// has ended.
class CoverWatch : public QObject {
public:
    CoverWatch(QObject* parent, QWidget* area, const std::function<void()>& look)
        : QObject(parent), area_(area) {
        check_.setSingleShot(true);
        check_.setInterval(0);
        connect(&check_, &QTimer::timeout, this, look);
        area->installEventFilter(this);
        for (QWidget* control : childWidgets(area)) control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ChildAdded:
            if (watched == area_) {
                QObject* child = static_cast<QChildEvent*>(event)->child();
                if (child->isWidgetType()) child->installEventFilter(this);
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowActivate:
            check_.start();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget* area_;
    QTimer check_;
};

} // namespace

FocusChainParts frmMain::focusChainParts() const {
    return {cmdcommselect->parentWidget(), PicBackView, {PicDataView, PicData2View}};
}

void frmMain::setupFocusChain() {
    auto* watch = new CoverWatch(this, PicBackView, [this] { keepFocusInSight(); });
    for (QWidget* w : std::initializer_list<QWidget*>{PicDataView, PicData2View, this}) w->installEventFilter(watch);
}

bool frmMain::focusNextPrevChild(bool next) {
    QWidget* to = nextFocusStop(focusChainParts(), focusWidget(), next);
    if (!to) return false;
    focusTarget(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void frmMain::keepFocusInSight() {
    const FocusChainParts parts = focusChainParts();
    QWidget* const focus = focusWidget();
    // Only an object's control is ever covered, never a strip box.
    QWidget* const held = holderOf(parts, focus);
    if (!held || !controlCovered(held, parts)) return;
    // Typing and Return would go to a control the person cannot see.
    QWidget* to = nextFocusStop(parts, focus, true);
    if (to) focusTarget(to)->setFocus(Qt::OtherFocusReason);
    else focus->clearFocus();
}
