#include "windows/ColorBox.h"
#include "core/ErrorLog.h"
#include <QPainter>

ColorBox::ColorBox(ColorValue colour, QWidget* parent) : QFrame(parent), colour_(colour) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMinimumSize(24, 16);
}

void ColorBox::setBackColor(std::int64_t colour) {
    if (!isDrawableColor(colour)) throw RuntimeError("Invalid property value");
    if (colour_ == ColorValue(colour)) return;
    colour_ = ColorValue(colour);
    update();
    emit colorChanged(colour_);
}

void ColorBox::paintEvent(QPaintEvent* event) {
    QPainter(this).fillRect(contentsRect(), toQColor(colour_));
    QFrame::paintEvent(event);
}
