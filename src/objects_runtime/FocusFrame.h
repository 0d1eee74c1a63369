#pragma once
// A box whose own look gives no sign of the focus (a frameless static text,
// a list whose current row looks the same either way) shows a focus frame
// round what it holds while it has the focus, as buttons, check boxes and
// text boxes show theirs.
#include <QAbstractScrollArea>
#include <QPainter>
#include <QPen>

template <class Box>
class FocusFramed : public Box {
public:
    using Box::Box;

protected:
    void focusInEvent(QFocusEvent* event) override {
        Box::focusInEvent(event);
        this->viewport()->update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        Box::focusOutEvent(event);
        this->viewport()->update();
    }
    // A scroll moves what is drawn, the frame with it: drawn afresh.
    void scrollContentsBy(int dx, int dy) override {
        Box::scrollContentsBy(dx, dy);
        if (this->hasFocus()) this->viewport()->update();
    }
    // Drawn in the colour the style marks a focused text box's outline
    // with, two pixels wide, so that it shows on whatever ground the box is
    // given (the style's own focus frame is a faint tint on a coloured one).
    void paintEvent(QPaintEvent* event) override {
        Box::paintEvent(event);
        if (!this->hasFocus()) return;
        QPainter painter(this->viewport());
        painter.setPen(QPen(this->palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(this->viewport()->rect()).adjusted(1, 1, -1, -1));
    }
};
