#include "plot/Page.h"
#include "shared/Units.h"
#include "core/ErrorLog.h"
#include "shared/Value.h"
#include "platform/Fonts.h"
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

namespace {

[[noreturn]] void invalidProperty() { throw RuntimeError("Invalid property value"); }

// A page is drawn at 96 dots per inch, the resolution its twips assume.
constexpr double kPixelsPerPoint = 96.0 / 72.0;

// Pixel coordinates are kept well inside the int range before they are
// rounded; anything this far off the page is off it either way.
constexpr double kFar = 1.0e7;

// An infinite place lies far off the page, on its side. No number at all
// (limits with no finite span give one) has no place: the drawing that meets
// one is skipped before this, and it is never converted to an int.
int toPixel(double v) {
    if (std::isnan(v)) return static_cast<int>(-kFar);
    // The whole part below v + 0.5: the cut toward zero, one less where it
    // rose above a negative number (the held range keeps both exact).
    const double h = std::clamp(v, -kFar, kFar) + 0.5;
    const int t = static_cast<int>(h);
    return t > h ? t - 1 : t;
}

bool anyNaN(std::initializer_list<double> values) {
    return std::any_of(values.begin(), values.end(), [](double v) { return std::isnan(v); });
}

// Whole parts without the library calls, held to -1 .. w so they stay ints.
int floorClamped(double v, int w) {
    if (std::isnan(v)) return -1;
    v = std::clamp(v, -1.0, double(w));
    const int t = static_cast<int>(v);
    return t > v ? t - 1 : t;
}
int ceilClamped(double v, int w) {
    if (std::isnan(v)) return -1;
    v = std::clamp(v, -1.0, double(w));
    const int t = static_cast<int>(v);
    return t < v ? t + 1 : t;
}

QPainter::CompositionMode rasterOp(int mode) {
    switch (mode) {
    case 1: return QPainter::RasterOp_ClearDestination;
    case 2: return QPainter::RasterOp_NotSourceAndNotDestination;
    case 3: return QPainter::RasterOp_NotSourceAndDestination;
    case 4: return QPainter::RasterOp_NotSource;
    case 5: return QPainter::RasterOp_SourceAndNotDestination;
    case 6: return QPainter::RasterOp_NotDestination;
    case 7: return QPainter::RasterOp_SourceXorDestination;
    case 8: return QPainter::RasterOp_NotSourceOrNotDestination;
    case 9: return QPainter::RasterOp_SourceAndDestination;
    case 10: return QPainter::RasterOp_NotSourceXorDestination;
    case 12: return QPainter::RasterOp_NotSourceOrDestination;
    case 14: return QPainter::RasterOp_SourceOrNotDestination;
    case 15: return QPainter::RasterOp_SourceOrDestination;
    case 16: return QPainter::RasterOp_SetDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

// Cuts the segment to the rectangle [lo, hi] (Liang-Barsky); false when
// nothing of it is inside.
bool clipSegment(double& x1, double& y1, double& x2, double& y2, double loX, double loY, double hiX, double hiY) {
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0, t1 = 1;
    int edge0 = -1, edge1 = -1; // the side each end was cut at
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - loX, hiX - x1, y1 - loY, hiY - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0) {
            if (r > t0) t0 = r, edge0 = i;
        } else if (r < t1) {
            t1 = r, edge1 = i;
        }
        if (t0 > t1) return false;
    }
    const double ox = x1, oy = y1;
    x1 = ox + t0 * dx;
    y1 = oy + t0 * dy;
    x2 = ox + t1 * dx;
    y2 = oy + t1 * dy;
    // An end cut at a side lies on it. Worked out from an end far beyond the
    // page, start plus share of the difference keeps none of its pixel
    // digits, and a line across the page would land anywhere or nowhere.
    const double sides[4] = {loX, hiX, loY, hiY};
    if (edge0 >= 0) (edge0 < 2 ? x1 : y1) = sides[edge0];
    if (edge1 >= 0) (edge1 < 2 ? x2 : y2) = sides[edge1];
    return std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2);
}

} // namespace

Page::Page(QObject* parent) : QObject(parent), font_(drawingFont()) {
    font_.setStyleStrategy(QFont::NoAntialias);
    remap();
}

Page::~Page() { endPainting(); }

// ---------------------------------------------------------------- size and flag

void Page::resize(const QSize& size) {
    const QSize want = size.expandedTo(QSize(0, 0)).boundedTo(QSize(kMaxSidePixels, kMaxSidePixels));
    if (want == size_) return;
    settleColumns(); // the columns were gathered on the page at its old size
    size_ = want;
    remap();
    // A shown page keeps its image at its size at once, as its view shows it.
    if (visible_) surface();
    emit resized(size_);
}

void Page::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    if (visible_) surface();
    emit visibilityChanged(visible_);
}

void Page::update() { emit changed(rect()); }

const QImage& Page::paintImage() {
    dirty_ = false;
    return Image();
}

// ---------------------------------------------------------------- scale

void Page::setScaleLeft(double v) {
    if (!std::isfinite(v)) invalidProperty();
    if (!userScaleX_) { scaleWidth_ = width(); userScaleX_ = true; }
    scaleLeft_ = v;
}

void Page::setScaleTop(double v) {
    if (!std::isfinite(v)) invalidProperty();
    if (!userScaleY_) { scaleHeight_ = height(); userScaleY_ = true; }
    scaleTop_ = v;
}

void Page::setScaleWidth(double v) {
    if (v == 0 || !std::isfinite(v)) invalidProperty();
    scaleWidth_ = v;
    userScaleX_ = true;
    remap();
}

void Page::setScaleHeight(double v) {
    if (v == 0 || !std::isfinite(v)) invalidProperty();
    scaleHeight_ = v;
    userScaleY_ = true;
    remap();
}

void Page::remap() {
    const double sw = ScaleWidth(), sh = ScaleHeight();
    pixelsX_ = sw == 0 ? 1.0 : width();
    unitsX_ = sw == 0 ? 1.0 : sw;
    pixelsY_ = sh == 0 ? 1.0 : height();
    unitsY_ = sh == 0 ? 1.0 : sh;
    // An extent within 2^-400 to 2^400 keeps the distances of places near
    // the page, their products and the quotients clear of both ends of the
    // numbers, so the product by the ratio lies within a few units in the
    // last place of the quotient.
    const auto perUnit = [](double pixels, double units) {
        const double size = std::abs(units);
        return size >= 0x1p-400 && size <= 0x1p400 ? pixels / units : std::numeric_limits<double>::quiet_NaN();
    };
    perUnitX_ = perUnit(pixelsX_, unitsX_);
    perUnitY_ = perUnit(pixelsY_, unitsY_);
}

// The scale per pixel first: a scale far out times a pixel count would lie
// past the numbers.
double Page::userX(double px) const {
    return width() > 0 ? scaleLeft_ + px * (ScaleWidth() / width()) : scaleLeft_ + px;
}

double Page::userY(double py) const {
    return height() > 0 ? scaleTop_ + py * (ScaleHeight() / height()) : scaleTop_ + py;
}

// ---------------------------------------------------------------- properties

void Page::setRoundedDrawWidth(double width) {
    if (!(width >= 0.5 && width <= 32767.0)) invalidProperty();
    const auto w = static_cast<int>(roundHalfEven(width));
    if (w < 1) invalidProperty();
    drawWidth_ = w;
}

void Page::setDrawMode(double mode) {
    // Rounded first, a half to the even number: 0.5 is mode 0, which is none.
    if (!(mode > 0.5 && mode <= 16.5)) invalidProperty();
    drawMode_ = static_cast<int>(roundHalfEven(mode));
}

void Page::setRoundedFillStyle(double style) {
    if (!(style >= -0.5 && style < 7.5)) invalidProperty();
    fillStyle_ = static_cast<int>(roundHalfEven(style));
}

void Page::setBackColor(const QColor& c) {
    backColor_ = c;
    eraseTo(c);
}

void Page::setFontName(const QString& family) { font_.setFamily(family); }
void Page::setFontBold(bool bold) { font_.setBold(bold); }

void Page::setFontSize(double points) {
    if (!(points > 0 && points < 2048)) invalidProperty();
    fontPoints_ = points;
}

QFont Page::pixelFont() const {
    QFont f = font_;
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(fontPoints_ * kPixelsPerPoint))));
    return f;
}

// ---------------------------------------------------------------- text

double Page::TextWidth(const QString& text) const {
    const double px = QFontMetricsF(pixelFont()).horizontalAdvance(text);
    return width() > 0 ? px * ScaleWidth() / width() : px;
}

double Page::TextHeight(const QString&) const {
    const double px = QFontMetricsF(pixelFont()).height();
    return height() > 0 ? px * ScaleHeight() / height() : px;
}

void Page::Print(const QString& text) {
    // Text is written over the page whatever the draw mode.
    if (QPainter* p = painter(false)) {
        const QFont f = pixelFont();
        p->setFont(f);
        p->setPen(foreColor_);
        const double ascent = QFontMetricsF(f).ascent();
        const double x = pixelX(CurrentX), y = pixelY(CurrentY);
        if (!anyNaN({x, y})) {
            p->drawText(QPointF(toPixel(x), toPixel(y) + ascent), text);
            markChanged();
        }
    }
    CurrentY += TextHeight(text);
    CurrentX = scaleLeft_;
}

// ---------------------------------------------------------------- pictures

void Page::setPicture(const QImage& picture) {
    picture_ = picture;
    eraseTo(backColor_);
}

void Page::PaintPicture(const QImage& picture, double x, double y, double w, double h, PaintOp op) {
    if (picture.isNull()) return;
    QImage& img = surface();
    if (img.isNull()) return;
    const double ax = pixelX(x), bx = pixelX(x + w), ay = pixelY(y), by = pixelY(y + h);
    if (!std::isfinite(ax) || !std::isfinite(bx) || !std::isfinite(ay) || !std::isfinite(by)) return;
    const int x0 = toPixel(ax), x1 = toPixel(bx), y0 = toPixel(ay), y1 = toPixel(by);
    if (x0 == x1 || y0 == y1) return;
    const bool mirrorX = x1 < x0, mirrorY = y1 < y0;
    const int left = std::min(x0, x1), top = std::min(y0, y1);
    const double dw = std::abs(double(x1) - x0), dh = std::abs(double(y1) - y0);
    const int fromX = std::max(left, 0), toX = static_cast<int>(std::min<double>(left + dw, img.width()));
    const int fromY = std::max(top, 0), toY = static_cast<int>(std::min<double>(top + dh, img.height()));
    if (fromX >= toX || fromY >= toY) return;
    endPainting(); // the pixels are written directly
    const QImage src = picture.convertToFormat(QImage::Format_ARGB32);
    const int sw = src.width(), sh = src.height();
    // Each page pixel takes the picture pixel under its centre.
    std::vector<int> column(static_cast<size_t>(toX - fromX));
    for (int px = fromX; px < toX; ++px) {
        int sx = std::min(sw - 1, static_cast<int>((px - left + 0.5) * sw / dw));
        column[static_cast<size_t>(px - fromX)] = mirrorX ? sw - 1 - sx : sx;
    }
    for (int py = fromY; py < toY; ++py) {
        int sy = std::min(sh - 1, static_cast<int>((py - top + 0.5) * sh / dh));
        if (mirrorY) sy = sh - 1 - sy;
        const QRgb* from = reinterpret_cast<const QRgb*>(src.constScanLine(sy));
        QRgb* to = row(img, py);
        for (int px = fromX; px < toX; ++px) {
            const QRgb s = from[column[static_cast<size_t>(px - fromX)]];
            if (qAlpha(s) == 0 && op != PaintOp::InvertPage) continue;
            const QRgb d = to[px];
            QRgb r = s;
            switch (op) {
            case PaintOp::Copy: break;
            case PaintOp::Or: r = s | d; break;
            case PaintOp::And: r = s & d; break;
            case PaintOp::Xor: r = s ^ d; break;
            case PaintOp::InvertPage: r = ~d; break;
            }
            to[px] = 0xFF000000u | (r & 0xFFFFFFu);
        }
    }
    markChanged();
}

const QImage& Page::Image() {
    surface();
    endPainting();
    return image_;
}

QImage& Page::surface() {
    if (openColumns_ != 0) settleColumns();
    return sizedImage();
}

QImage& Page::sizedImage() {
    const QSize want(std::max(width(), 0), std::max(height(), 0));
    if (image_.size() != want) {
        endPainting();
        QImage fresh(want, QImage::Format_RGB32);
        fresh.fill(backColor_);
        if (!image_.isNull() && !fresh.isNull()) {
            QPainter p(&fresh);
            p.drawImage(0, 0, image_);
        }
        image_ = std::move(fresh);
    }
    return image_;
}

QPainter* Page::painter(bool pen) {
    QImage& img = surface();
    if (img.isNull() || (pen && drawMode_ == 11)) return nullptr; // mode 11 leaves the page as it is
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&img);
        painter_->setRenderHint(QPainter::Antialiasing, false);
    }
    painter_->setCompositionMode(pen ? rasterOp(drawMode_) : QPainter::CompositionMode_SourceOver);
    return painter_.get();
}

void Page::endPainting() {
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

void Page::eraseTo(const QColor& c) {
    QImage& img = surface();
    endPainting();
    img.fill(c);
    if (!picture_.isNull() && !img.isNull()) {
        QPainter p(&img);
        p.drawImage(0, 0, picture_);
    }
    markChanged();
}

// ---------------------------------------------------------------- operations

void Page::Cls() {
    eraseTo(backColor_);
    CurrentX = 0;
    CurrentY = 0;
}

std::optional<std::array<int, 4>> Page::cutSegmentPixels(double a, double b, double e, double f, double loX,
                                                         double loY, double hiX, double hiY) {
    if (!clipSegment(a, b, e, f, loX, loY, hiX, hiY)) return std::nullopt;
    return std::array<int, 4>{toPixel(a), toPixel(b), toPixel(e), toPixel(f)};
}

void Page::Line(double x1, double y1, double x2, double y2, const QColor& c) { penLine(x1, y1, x2, y2, c.rgb()); }

void Page::placedPenLine(double a, double b, double e, double f, QRgb pen) {
    if (drawMode_ == 11) return;
    QImage& img = surface();
    if (img.isNull()) return;
    const auto ends = placedSegmentPixels(a, b, e, f);
    if (!ends) return;
    endPainting(); // the pixels are written directly
    const auto [ax, ay, bx, by] = *ends;
    if (drawWidth_ <= 1) thinLine(img, ax, ay, bx, by, pen);
    else wideLine(img, ax, ay, bx, by, pen);
    markChanged();
}

// Pen and page combined bit by bit, as the sixteen draw modes say.
QRgb Page::mix(QRgb pen, QRgb page) const {
    const QRgb s = pen & 0xFFFFFFu, t = page & 0xFFFFFFu;
    QRgb r = s;
    switch (drawMode_) {
    case 1: r = 0; break;
    case 2: r = ~(s | t); break;
    case 3: r = ~s & t; break;
    case 4: r = ~s; break;
    case 5: r = s & ~t; break;
    case 6: r = ~t; break;
    case 7: r = s ^ t; break;
    case 8: r = ~(s & t); break;
    case 9: r = s & t; break;
    case 10: r = ~(s ^ t); break;
    case 11: r = t; break;
    case 12: r = ~s | t; break;
    case 14: r = s | ~t; break;
    case 15: r = s | t; break;
    case 16: r = 0xFFFFFFu; break;
    default: break;
    }
    return 0xFF000000u | (r & 0xFFFFFFu);
}

void Page::mixSpan(QRgb* row, int from, int to, QRgb pen) const {
    for (int x = from; x <= to; ++x) row[x] = mix(pen, row[x]);
}

QRgb* Page::row(QImage& img, int y) { return reinterpret_cast<QRgb*>(img.bits() + y * img.bytesPerLine()); }

// One pixel wide, both end pixels included, every pixel once.
void Page::thinLine(QImage& img, int x0, int y0, int x1, int y1, QRgb pen) const {
    const int w = img.width(), h = img.height();
    if (y0 == y1) { // the grid's lines and many trace steps are level
        if (y0 < 0 || y0 >= h) return;
        const int from = std::max(0, std::min(x0, x1)), to = std::min(w - 1, std::max(x0, x1));
        if (from <= to) span(row(img, y0), from, to, pen);
        return;
    }
    uchar* bits = img.bits();
    const qsizetype stride = img.bytesPerLine();
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        if (x0 >= 0 && y0 >= 0 && x0 < w && y0 < h) {
            QRgb& d = reinterpret_cast<QRgb*>(bits + y0 * stride)[x0];
            d = mix(pen, d);
        }
        if (x0 == x1 && y0 == y1) return;
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

// A pen of width w covers the pixels whose centres lie within w / 2 of the
// segment (round ends). An odd width is centred on the end pixels, an even
// one on their top left corners, so the trace is exactly w pixels across.
// Row by row, the covered run is the union of the band beside the segment
// (its edges move linearly from row to row) and the two end discs.
// The half widths of an end disc, row by row: an end sits on a whole pixel
// (plus the pen's shift), so row d from it always sees the same offset and
// the square roots can be taken once per pen width instead of twice a row.
struct Page::DiscRows {
    int width = -1;
    int reach = 0; // rows -reach..reach around an end
    std::vector<double> half; // -1 where the row misses the disc
    const DiscRows& forWidth(int w) {
        if (w == width) return *this;
        width = w;
        const double r = w / 2.0, r2 = r * r, shift = w % 2 ? 0.5 : 0.0;
        reach = static_cast<int>(std::ceil(r)) + 2;
        half.assign(static_cast<size_t>(2 * reach + 1), -1.0);
        for (int d = -reach; d <= reach; ++d) {
            const double o = d + 0.5 - shift, q = r2 - o * o;
            if (q >= 0) half[static_cast<size_t>(d + reach)] = std::sqrt(q);
        }
        runsX = runsPage = -1;
        return *this;
    }
    // The half width at row d from the end, or a negative number.
    double at(int d) const { return d < -reach || d > reach ? -1.0 : half[static_cast<size_t>(d + reach)]; }

    // The pixels of a row that an upright segment at x covers on a page w
    // pixels wide, worked out once for the column rather than row by row
    // (trace columns settle one after the other at the same x): the band's
    // between the ends, and each end disc's row by row (none: from > to).
    struct Run {
        int from, to;
    };
    int runsX = -1, runsPage = -1;
    Run band{0, -1};
    std::vector<Run> discRuns;
    void placeRuns(int x, int w) {
        if (x == runsX && w == runsPage) return;
        runsX = x;
        runsPage = w;
        const double r = width / 2.0, ax = x + (width % 2 ? 0.5 : 0.0);
        band = {std::max(ceilClamped(ax - r - 0.5, w), 0), std::min(floorClamped(ax + r - 0.5, w), w - 1)};
        discRuns.assign(half.size(), Run{std::numeric_limits<int>::max(), std::numeric_limits<int>::min()});
        for (size_t i = 0; i < half.size(); ++i)
            if (half[i] >= 0)
                discRuns[i] = {std::max(ceilClamped(ax - half[i] - 0.5, w), 0),
                               std::min(floorClamped(ax + half[i] - 0.5, w), w - 1)};
    }
    // The run of row d from an end.
    Run discRun(int d) const {
        if (d < -reach || d > reach) return {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
        return discRuns[static_cast<size_t>(d + reach)];
    }
};

// An upright segment, as every gathered trace column is, with the very rows
// wideLine works out for it: a row whose centre lies between the ends is the
// band's full width (no end disc is wider), any other row is the wider of
// the end discs that reach it. The wider disc's run holds the narrower's,
// so the two runs' outer ends give it.
void Page::uprightWideLine(QImage& img, int x, int y0, int y1, QRgb pen, DiscRows& disc) const {
    const int w = img.width();
    disc.placeRuns(x, w);
    uchar* const bits = img.bits();
    const qsizetype stride = img.bytesPerLine();
    // The rows from the upper end less half the pen to the lower end plus
    // half the pen: the ends sit on whole rows plus the pen's shift, a
    // half pixel for an odd pen, so these are whole numbers.
    const int lo = std::min(y0, y1), hi = std::max(y0, y1);
    const int top = std::max(0, lo - drawWidth_ / 2);
    const int bottom = std::min(img.height() - 1, hi + (drawWidth_ + 1) / 2);
    const auto discRows = [&](int from, int to) {
        for (int y = from; y <= to; ++y) {
            const DiscRows::Run a = disc.discRun(y - y0), b = disc.discRun(y - y1);
            const int left = std::min(a.from, b.from), right = std::max(a.to, b.to);
            if (left <= right) span(reinterpret_cast<QRgb*>(bits + y * stride), left, right, pen);
        }
    };
    // The rows whose centres lie between the ends: an odd pen's ends sit on
    // row centres, so from one end's row to the other's; an even pen's on
    // rows' top edges, so the lower end's row is left out.
    const int bandTop = std::max(top, lo), bandBottom = std::min(bottom, drawWidth_ % 2 ? hi : hi - 1);
    if (y0 == y1 || bandTop > bandBottom) {
        discRows(top, bottom);
        return;
    }
    discRows(top, bandTop - 1);
    if (disc.band.from <= disc.band.to)
        for (int y = bandTop; y <= bandBottom; ++y)
            span(reinterpret_cast<QRgb*>(bits + y * stride), disc.band.from, disc.band.to, pen);
    discRows(bandBottom + 1, bottom);
}

void Page::wideLine(QImage& img, int x0, int y0, int x1, int y1, QRgb pen) const {
    static DiscRows discs;
    DiscRows& disc = discs;
    disc.forWidth(drawWidth_);
    const double r = drawWidth_ / 2.0;
    const double shift = drawWidth_ % 2 ? 0.5 : 0.0;
    if (x0 == x1 && std::abs(y1 - y0) < (1 << 20)) {
        uprightWideLine(img, x0, y0, y1, pen, disc);
        return;
    }
    const double ax = x0 + shift, ay = y0 + shift, bx = x1 + shift, by = y1 + shift;
    const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    // Band edges as functions of the row offset oy from the first end:
    // within r of the segment's line: centre ax + oy * slope, half width halfBand;
    // between the ends: from ax - oy * dy / dx to that plus len2 / dx.
    const double slope = dy != 0 ? dx / dy : 0, halfBand = dy != 0 ? r * std::sqrt(len2) / std::abs(dy) : 0;
    const double across = dx != 0 ? dy / dx : 0, reach = dx != 0 ? len2 / dx : 0;
    const int w = img.width();
    uchar* const bits = img.bits();
    const qsizetype stride = img.bytesPerLine();
    const int top = std::max(0, static_cast<int>(std::floor(std::min(ay, by) - r)));
    const int bottom = std::min(img.height() - 1, static_cast<int>(std::ceil(std::max(ay, by) + r)));
    for (int y = top; y <= bottom; ++y) {
        const double yc = y + 0.5, oy = yc - ay;
        double lo = HUGE_VAL, hi = -HUGE_VAL;
        if (const double half = disc.at(y - y0); half >= 0) lo = ax - half, hi = ax + half;
        if (const double half = disc.at(y - y1); half >= 0) lo = std::min(lo, bx - half), hi = std::max(hi, bx + half);
        if (len2 > 0) {
            double l, h;
            if (dy != 0) {
                const double c = ax + oy * slope;
                l = c - halfBand, h = c + halfBand;
            } else {
                l = -HUGE_VAL, h = std::abs(oy) > r ? -HUGE_VAL : HUGE_VAL;
            }
            if (dx != 0) {
                const double u = ax - oy * across, v = u + reach;
                l = std::max(l, std::min(u, v)), h = std::min(h, std::max(u, v));
            } else if (const double t = oy * dy / len2; t < 0 || t > 1) {
                h = -HUGE_VAL;
            }
            if (l <= h) lo = std::min(lo, l), hi = std::max(hi, h);
        }
        if (lo > hi) continue;
        // the pixels whose centres lie in lo..hi
        const int from = ceilClamped(lo - 0.5, w), to = floorClamped(hi - 0.5, w);
        if (std::max(from, 0) <= std::min(to, w - 1))
            span(reinterpret_cast<QRgb*>(bits + y * stride), std::max(from, 0), std::min(to, w - 1), pen);
    }
}

void Page::askRepaint() {
    dirty_ = true;
    update();
}

std::optional<QRect> Page::pixelRect(double x1, double y1, double x2, double y2) const {
    const double px1 = pixelX(x1), py1 = pixelY(y1), px2 = pixelX(x2), py2 = pixelY(y2);
    if (anyNaN({px1, py1, px2, py2})) return std::nullopt;
    const int a = toPixel(px1), b = toPixel(py1), e = toPixel(px2), f = toPixel(py2);
    return QRect(QPoint(std::min(a, e), std::min(b, f)), QPoint(std::max(a, e), std::max(b, f)));
}

void Page::Box(double x1, double y1, double x2, double y2, const QColor& c) {
    const std::optional<QRect> placed = pixelRect(x1, y1, x2, y2);
    if (!placed) return;
    QPainter* p = painter();
    if (!p) return;
    const QRect r = *placed;
    p->setPen(QPen(c, drawWidth_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p->setBrush(QBrush(fillColor_, fillPattern(fillStyle_)));
    // drawRect outlines one pixel beyond its width; the corners given are both on the outline.
    p->drawRect(QRect(r.topLeft(), QSize(r.width() - 1, r.height() - 1)));
    p->setBrush(Qt::NoBrush);
    markChanged();
}

void Page::FilledBox(double x1, double y1, double x2, double y2, const QColor& c) {
    const std::optional<QRect> placed = pixelRect(x1, y1, x2, y2);
    if (!placed) return;
    QPainter* p = painter();
    if (!p) return;
    p->fillRect(*placed, c);
    markChanged();
}

Qt::BrushStyle fillPattern(int fillStyle) {
    switch (fillStyle) {
    case 0: return Qt::SolidPattern;
    case 2: return Qt::HorPattern;
    case 3: return Qt::VerPattern;
    case 4: return Qt::BDiagPattern;
    case 5: return Qt::FDiagPattern;
    case 6: return Qt::CrossPattern;
    case 7: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
    }
}
