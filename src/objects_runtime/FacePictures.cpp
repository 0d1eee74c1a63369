// The face drawings alone, without the rest of the program, so that the
// build's face writer links nothing else.
#include "objects_runtime/ObjectFaces.h"
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace {
const QColor kFaceBody(212, 208, 200);
// Not pure black: the needle and labels are, and stay told apart from the face.
const QColor kScaleInk(40, 40, 40);
} // namespace

QImage drawMeterFace(QSize size) {
    QImage face(size, QImage::Format_RGB32);
    face.fill(kFaceBody);
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    const QPointF pivot(w * 0.5, h * 0.72);
    const double r = std::min(w * 0.46, h * 0.66);
    // The dial: a white half disc on the pivot, open side down.
    QPainterPath dial;
    dial.moveTo(pivot);
    dial.arcTo(QRectF(pivot.x() - r, pivot.y() - r, 2 * r, 2 * r), 0, 180);
    dial.closeSubpath();
    p.setPen(QPen(kScaleInk, 1.5));
    p.setBrush(Qt::white);
    p.drawPath(dial);
    // Eleven marks, every tenth of the scale; the middle and ends longer.
    for (int k = 0; k <= 10; ++k) {
        const double a = std::numbers::pi * (1.0 - k / 10.0);
        const double inner = r * (k % 5 == 0 ? 0.80 : 0.88);
        const QPointF dir(std::cos(a), -std::sin(a));
        p.drawLine(pivot + dir * inner, pivot + dir * (r * 0.97));
    }
    p.setBrush(kScaleInk);
    p.drawEllipse(pivot, r * 0.05, r * 0.05);
    return face;
}

QImage drawGaugeFace(QSize size) {
    QImage face(size, QImage::Format_RGB32);
    face.fill(kFaceBody);
    QPainter p(&face);
    const double w = size.width(), h = size.height();
    // The window the level rises in, with marks every tenth at its side.
    const QRectF window(w * 0.35, h * 0.05, w * 0.30, h * 0.90);
    p.setPen(QPen(kScaleInk, 1));
    p.setBrush(Qt::white);
    p.drawRect(window);
    for (int k = 0; k <= 10; ++k) {
        const double y = window.bottom() - window.height() * k / 10.0;
        const double len = w * (k % 5 == 0 ? 0.20 : 0.12);
        p.drawLine(QPointF(window.left() - len, y), QPointF(window.left(), y));
        p.drawLine(QPointF(window.right(), y), QPointF(window.right() + len, y));
    }
    return face;
}
