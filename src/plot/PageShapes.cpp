// The round shapes of a page: circles and ellipses, arcs, pies and points.
#include "core/ErrorLog.h"
#include "plot/Page.h"
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Centres and radii this far off are off the page either way; holding them
// here keeps the pixel arithmetic exact.
constexpr double kFar = 1.0e7;
constexpr double kTurn = 2 * std::numbers::pi;

struct Ellipse {
    QPointF centre; // pixel centre of the point (x, y), as the lines place their ends
    double rx = 0, ry = 0;
    QRectF rect() const { return {centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry}; }
    // The point of the outline at angle a (counter-clockwise, y grows downwards).
    QPointF at(double a) const { return centre + QPointF(rx * std::cos(a), -ry * std::sin(a)); }
};

Ellipse ellipseOf(const Page& page, double x, double y, double radius, double aspect) {
    if (!(aspect > 0) || !std::isfinite(aspect)) throw RuntimeError("Invalid procedure call or argument");
    const double r = std::abs(page.pixelX(x + radius) - page.pixelX(x));
    if (!std::isfinite(r)) throw RuntimeError("Overflow");
    auto centreOf = [](double v) { return std::floor(std::clamp(v, -kFar, kFar) + 0.5) + 0.5; };
    Ellipse e;
    e.centre = QPointF(centreOf(page.pixelX(x)), centreOf(page.pixelY(y)));
    const double along = std::min(r, kFar);
    e.rx = aspect < 1 ? along : along / aspect;
    e.ry = aspect < 1 ? along * aspect : along;
    return e;
}

// Whether any of the shape, pen included, can reach the page.
bool reaches(const Ellipse& e, int penWidth, const QSize& size) {
    const double m = penWidth + 2.0;
    return e.rect().adjusted(-m, -m, m, m).intersects(QRectF(QPointF(0, 0), QSizeF(size)));
}

int sixteenths(double radians) { return static_cast<int>(std::lround(radians * 180 / std::numbers::pi * 16)); }

} // namespace

void Page::Circle(double x, double y, double radius, const QColor& c, double aspect) {
    const Ellipse e = ellipseOf(*this, x, y, radius, aspect);
    if (!reaches(e, drawWidth_, size())) return;
    QPainter* p = painter();
    if (!p) return;
    p->setPen(QPen(c, drawWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p->setBrush(QBrush(fillColor_, fillPattern(fillStyle_)));
    p->drawEllipse(e.rect());
    p->setBrush(Qt::NoBrush);
    markChanged();
}

void Page::Circle(double x, double y, double radius, const QColor& c, double start, double end, double aspect) {
    const double from = std::abs(start), to = std::abs(end);
    if (!(from <= kTurn) || !(to <= kTurn)) throw RuntimeError("Invalid procedure call or argument");
    const Ellipse e = ellipseOf(*this, x, y, radius, aspect);
    if (!reaches(e, drawWidth_, size())) return;
    QPainter* p = painter();
    if (!p) return;
    double span = to - from;
    if (span < 0) span += kTurn;
    const bool fromRadius = std::signbit(start), toRadius = std::signbit(end);
    p->setPen(QPen(c, drawWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (fromRadius && toRadius) {
        p->setBrush(QBrush(fillColor_, fillPattern(fillStyle_)));
        p->drawPie(e.rect(), sixteenths(from), sixteenths(span));
        p->setBrush(Qt::NoBrush);
    } else {
        p->drawArc(e.rect(), sixteenths(from), sixteenths(span));
        if (fromRadius) p->drawLine(e.centre, e.at(from));
        if (toRadius) p->drawLine(e.centre, e.at(to));
    }
    markChanged();
}

void Page::PSet(double x, double y, const QColor& c) { Line(x, y, x, y, c); }
