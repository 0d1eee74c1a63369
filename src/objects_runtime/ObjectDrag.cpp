#include "objects_runtime/ObjectDrag.h"
#include "objects_runtime/ObjectControls.h"
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

std::unique_ptr<QMimeData> paletteDragData(const QString& key, const QString& tag) {
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(kPaletteItemFormat), (key + u'\n' + tag).toUtf8());
    return data;
}

quintptr controlIdentity(QObject* ctl) { return quintptr(static_cast<QObject*>(controlWidget(ctl))); }

std::unique_ptr<QMimeData> objectDragData(QObject* ctl) {
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(kObjectFormat), QByteArray::number(qulonglong(controlIdentity(ctl))));
    return data;
}

bool readPaletteItem(const QMimeData& data, QString& key, QString& tag) {
    const QString format = QString::fromLatin1(kPaletteItemFormat);
    if (!data.hasFormat(format)) return false;
    const QString text = QString::fromUtf8(data.data(format));
    const qsizetype cut = text.indexOf(u'\n');
    if (cut < 0) return false;
    key = text.left(cut);
    tag = text.mid(cut + 1);
    return true;
}

bool readObjectIdentity(const QMimeData& data, quintptr& identity) {
    const QString format = QString::fromLatin1(kObjectFormat);
    if (!data.hasFormat(format)) return false;
    bool ok = false;
    identity = quintptr(data.data(format).toULongLong(&ok));
    return ok && identity != 0;
}

namespace {

DragRunner& runner() {
    static DragRunner r;
    return r;
}

// The object control a mouse event reached: the child of the object area
// that holds the widget (a drop-down's edit box belongs to its drop-down).
QWidget* objectControlOf(QObject* receiver) {
    QWidget* area = objectArea();
    auto* w = qobject_cast<QWidget*>(receiver);
    if (!area || !w) return nullptr;
    while (w && w->parentWidget() != area) w = w->parentWidget();
    return w;
}

// A slider whose press turns into a drag never hears the release (the drag
// ends with it): it is let go here where the press was, its handle back at
// its value first, so that it neither goes on stepping along its groove
// while it is moved nor stays held, and its value stays as it was.
void letGoOf(QAbstractSlider* slider, QPoint at) {
    slider->setSliderPosition(slider->value());
    QMouseEvent release(QEvent::MouseButtonRelease, at, slider->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(slider, &release);
}

// Where the mouse is in the control's own coordinates.
QPoint pointIn(QWidget* ctl, QObject* receiver, QMouseEvent* mouse) {
    auto* w = qobject_cast<QWidget*>(receiver);
    const QPoint local = mouse->position().toPoint();
    return w && w != ctl && ctl->isAncestorOf(w) ? w->mapTo(ctl, local) : local;
}

class DragStart : public QObject {
public:
    QPointer<QWidget> pressed;
    QPoint pressPoint;
    // The control last dragged: the release that ends its drag is no click.
    QPointer<QWidget> dragged;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (type == QEvent::MouseButtonRelease) {
            pressed = nullptr;
            if (!dragged || objectControlOf(receiver) != dragged) return false;
            dragged = nullptr;
            return true;
        }
        if (type == QEvent::MouseButtonPress) {
            pressed = nullptr;
            dragged = nullptr;
            QWidget* ctl = mouse->button() == Qt::LeftButton ? objectControlOf(receiver) : nullptr;
            // The lock decides: only automatic drag mode lets an object go.
            if (ctl && ctl->property("DragMode").toInt() == 1) {
                pressed = ctl;
                pressPoint = pointIn(ctl, receiver, mouse);
            }
            return false;
        }
        if (!pressed || !(mouse->buttons() & Qt::LeftButton)) return false;
        if ((pointIn(pressed, receiver, mouse) - pressPoint).manhattanLength() < QApplication::startDragDistance())
            return false;
        QWidget* ctl = pressed;
        pressed = nullptr;
        if (ctl->property("DragMode").toInt() != 1) return false;
        // A button pressed down is let go without its click.
        if (auto* button = qobject_cast<QAbstractButton*>(ctl)) button->setDown(false);
        if (auto* slider = qobject_cast<QAbstractSlider*>(ctl)) letGoOf(slider, pressPoint);
        dragged = ctl;
        runDrag(ctl, objectDragData(ctl));
        return true;
    }
};

} // namespace

void runDrag(QWidget* control, std::unique_ptr<QMimeData> data) {
    if (runner()) {
        runner()(control, std::move(data));
        return;
    }
    auto* drag = new QDrag(control);
    drag->setMimeData(data.release());
    drag->setPixmap(control->grab());
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

void installObjectDragStart() {
    static DragStart* filter = nullptr;
    if (filter || !QCoreApplication::instance()) return;
    filter = new DragStart;
    filter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

void setDragRunner(DragRunner r) { runner() = std::move(r); }
