/*
 * Provides a framed box that paints its contents in a stored colour, signals left clicks and
 * colour changes, and takes colours dropped on it. Drag enter, drag move and drop all use
 * droppedColor as their test, so a drag is offered only what a drop would take. Besides a plain
 * colour, droppedColor resolves a dragged plot object by matching the identity in the mime data
 * against each control in the object table.
 */
#include "windows/ColorBox.h"
#include "core/ErrorLog.h"
#include "core/ObjectTable.h"
#include "objects_runtime/ObjectControls.h"
#include "objects_runtime/ObjectDrag.h"
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

ColorBox::ColorBox(ColorValue colour, QWidget* parent) : QFrame(parent), colour_(colour) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMinimumSize(24, 16);
}

void ColorBox::setBackColor(std::int64_t colour) {
    if (!isDrawableColor(colour)) throw RuntimeError("Invalid property value");
    // An equal value returns early, so there is no repaint and no colorChanged signal.
    if (colour_ == ColorValue(colour)) return;
    colour_ = ColorValue(colour);
    update();
    emit colorChanged(colour_);
}

std::optional<ColorValue> ColorBox::droppedColor(const QMimeData& data) {
    if (data.hasColor()) {
        const QColor c = qvariant_cast<QColor>(data.colorData());
        if (c.isValid()) return fromQColor(c);
    }
    quintptr identity = 0;
    if (!readObjectIdentity(data, identity)) return std::nullopt;
    ObjectTableState& t = objectTable();
    // The table is indexed from 1 through ObjCount. Entries with no control are passed over, and
    // the first match wins.
    for (int i = 1; i <= t.ObjCount; ++i) {
        const ObjRec& r = objectAt(i);
        if (r.Ctl && controlIdentity(r.Ctl) == identity) return controlBackColor(r.Ctl);
    }
    return std::nullopt;
}

void ColorBox::paintEvent(QPaintEvent* event) {
    QPainter(this).fillRect(contentsRect(), toQColor(colour_));
    // The colour is filled first, so the frame's border is drawn over it.
    QFrame::paintEvent(event);
}

void ColorBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QFrame::mousePressEvent(event);
    event->accept();
    emit clicked();
}

void ColorBox::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData() && droppedColor(*event->mimeData())) event->acceptProposedAction();
}

void ColorBox::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData() && droppedColor(*event->mimeData())) event->acceptProposedAction();
}

void ColorBox::dropEvent(QDropEvent* event) {
    const std::optional<ColorValue> colour = event->mimeData() ? droppedColor(*event->mimeData()) : std::nullopt;
    // The colour is checked again here because setBackColor throws on a value it refuses.
    if (!colour || !isDrawableColor(*colour)) return;
    setBackColor(*colour);
    event->acceptProposedAction();
}
