#pragma once
// A drawing page: a retained image with a size and a shown-or-hidden flag,
// drawn on in the page's own user scale. User coordinates are mapped to
// pixels here, point by point, so pen widths and text sizes stay in pixels
// and points whatever the scale. A page needs no window: a view (if any)
// paints its image and hands the pointer on to it.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QSize>
#include <array>
#include <limits>
#include <memory>
#include <optional>

class QPainter;

class Page : public QObject {
    Q_OBJECT
    // The colours it draws with, for code that knows a page only as an
    // object's control (the read-back of a drawn object's look).
    Q_PROPERTY(QColor PageBackColor READ BackColor)
    Q_PROPERTY(QColor PageForeColor READ ForeColor)
public:
    // The raster operations of DrawMode 1 to 16 (13 copies the pen).
    static constexpr int kCopyPen = 13;

    explicit Page(QObject* parent = nullptr);
    ~Page() override;

    // --- size in pixels; what is drawn keeps its place when the size changes.
    // A side is at most kMaxSidePixels (shared/Units.h).
    int width() const { return size_.width(); }
    int height() const { return size_.height(); }
    QSize size() const { return size_; }
    QRect rect() const { return QRect(QPoint(0, 0), size_); }
    void resize(const QSize& size);
    void resize(int w, int h) { resize(QSize(w, h)); }

    // --- shown unless hidden on purpose; a view follows the flag
    bool isVisible() const { return visible_; }
    bool isHidden() const { return !visible_; }
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

    // Asks the views to paint the whole page again.
    void update();
    // The retained picture for a view to paint; the next drawing asks for a
    // paint again (one request however much is drawn before it).
    const QImage& paintImage();

    // --- user scale: x runs from ScaleLeft to ScaleLeft + ScaleWidth across
    // the page, y from ScaleTop to ScaleTop + ScaleHeight down it. Until a
    // scale is set, one unit is one pixel. A zero width or height is refused.
    double ScaleLeft() const { return scaleLeft_; }
    double ScaleTop() const { return scaleTop_; }
    double ScaleWidth() const { return userScaleX_ ? scaleWidth_ : width(); }
    double ScaleHeight() const { return userScaleY_ ? scaleHeight_ : height(); }
    bool hasUserScale() const { return userScaleX_ || userScaleY_; } // for a copy of the page
    void setScaleLeft(double v);
    void setScaleTop(double v);
    void setScaleWidth(double v);
    void setScaleHeight(double v);

    // Pixel position of a user coordinate (fractional; the drawing rounds it):
    // the distance from the scale's edge times the pixels over the scale's
    // extent, or the distance itself where the extent is no number of units.
    double pixelX(double x) const { return (x - scaleLeft_) * pixelsX_ / unitsX_; }
    double pixelY(double y) const { return (y - scaleTop_) * pixelsY_ / unitsY_; }

    // --- drawing properties (kept until changed)
    int DrawWidth() const { return drawWidth_; }
    // pixels; refused unless 1 to 32767 after rounding. A whole width in
    // range, the usual one set value after value, is taken as it is.
    void setDrawWidth(double width) {
        // The range is tested first: only a number inside it may become an int.
        if (width >= 1 && width <= 32767 && static_cast<int>(width) == width) drawWidth_ = static_cast<int>(width);
        else setRoundedDrawWidth(width);
    }
    int DrawMode() const { return drawMode_; }
    void setDrawMode(double mode);        // 1 to 16
    int FillStyle() const { return fillStyle_; }
    // 0 solid, 1 transparent, 2 to 7 hatches; a whole style is taken as it is.
    void setFillStyle(double style) {
        if (style >= 0 && style <= 7 && static_cast<int>(style) == style) fillStyle_ = static_cast<int>(style);
        else setRoundedFillStyle(style);
    }
    QColor FillColor() const { return fillColor_; }
    void setFillColor(const QColor& c) { fillColor_ = c; }
    QColor ForeColor() const { return foreColor_; }
    void setForeColor(const QColor& c) { foreColor_ = c; }
    QColor BackColor() const { return backColor_; }
    // Erases everything drawn: the page becomes the colour with its background picture on it.
    void setBackColor(const QColor& c);

    // --- text
    void setFontName(const QString& family);
    void setFontBold(bool bold);
    double FontSize() const { return fontPoints_; }
    const QFont& Font() const { return font_; } // for a copy of the page
    void setFontSize(double points);      // refused unless positive
    double CurrentX = 0;
    double CurrentY = 0;
    double TextWidth(const QString& text) const;   // user units
    double TextHeight(const QString& text) const;  // user units, one text line
    // Prints with its top left at the current position in the fore colour,
    // then moves the position to the start of the next text line.
    void Print(const QString& text);

    // --- pictures
    // The background picture, which clearing keeps. Setting it shows it at
    // once: the page is erased to its back colour with the new picture on it.
    const QImage& Picture() const { return picture_; }
    void setPicture(const QImage& picture);
    // The retained picture with all drawing included.
    const QImage& Image();
    // How a painted picture meets what the page shows: copied over it, or
    // combined bit by bit (OR, AND, XOR); InvertPage inverts the rectangle
    // and does not use the picture's content.
    enum class PaintOp { Copy, Or, And, Xor, InvertPage };
    // Stretches the whole picture into the rectangle whose top left corner is
    // (x, y), w wide and h high (user units). A negative width or height
    // mirrors the picture; a zero size or a null picture paints nothing.
    // Fully transparent picture pixels leave the page as it is.
    void PaintPicture(const QImage& picture, double x, double y, double w, double h, PaintOp op = PaintOp::Copy);

    // The user coordinates of a pixel position (the inverse of pixelX, pixelY).
    double userX(double px) const;
    double userY(double py) const;

    // --- operations (user coordinates)
    // Clears to the back colour and the background picture; the position returns to 0, 0.
    void Cls();
    void Line(double x1, double y1, double x2, double y2, const QColor& c);
    // Outline in c, the inside painted as the fill style and fill colour say.
    void Box(double x1, double y1, double x2, double y2, const QColor& c);
    // The box filled with c whatever the fill style.
    void FilledBox(double x1, double y1, double x2, double y2, const QColor& c);
    // Ellipse round (x, y), outlined in c and painted inside as the fill
    // style and fill colour say. radius is in horizontal units; aspect is the
    // shape's height over its width: below 1 the radius is the horizontal
    // half-axis, from 1 on the vertical one.
    void Circle(double x, double y, double radius, const QColor& c, double aspect);
    // The part from angle start to angle end (radians, counter-clockwise from
    // the right, their absolute values taken): a negative angle (-0 included)
    // also draws the radius to that end, and with both the pie is painted inside.
    void Circle(double x, double y, double radius, const QColor& c, double start, double end, double aspect);
    // One point, as wide as the pen.
    void PSet(double x, double y, const QColor& c);

    // A segment of a trace drawn value by value (a channel's; trace 0 to
    // kTraces - 1), with the same pixels as Line. Thousands of values may
    // fall into one pixel column: a trace gathers its segments inside a
    // column and draws them as one when it leaves the column, when another
    // trace's segment could cover them, when anything else is drawn and
    // before the page is read, so the page is always what drawing every
    // segment at once would have made it.
    static constexpr int kTraces = 16;
    void TraceLine(int trace, double x1, double y1, double x2, double y2, const QColor& c) {
        TraceLine(trace, x1, y1, x2, y2, c.rgb());
    }
    // The same with the colour's pen value worked out already (a stream's
    // channel keeps it while its colour stays). Most values of a stream stay
    // inside the rows their trace's column already covers, which adds no
    // pixel: that is seen here, on places worked out without a division, and
    // only a value the look cannot take for sure goes the whole way.
    void TraceLine(int trace, double x1, double y1, double x2, double y2, QRgb pen) {
        if (static_cast<unsigned>(trace) < static_cast<unsigned>(kTraces) && drawMode_ == kCopyPen) {
            const TraceColumn& column = columns_[static_cast<size_t>(trace)];
            if (column.open && column.pen == pen && column.width == drawWidth_ &&
                column.surelyHolds((x1 - scaleLeft_) * perUnitX_, (y1 - scaleTop_) * perUnitY_,
                                   (x2 - scaleLeft_) * perUnitX_, (y2 - scaleTop_) * perUnitY_)) {
                markChanged();
                return;
            }
        }
        traceValue(trace, x1, y1, x2, y2, pen);
    }

signals:
    // The pointer over the page, in user units. Button: 1 left, 2 right,
    // 4 middle (a move gives the buttons held, added up); Shift: 1 Shift,
    // 2 Ctrl, 4 Alt, added up.
    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseMove(int Button, int Shift, double X, double Y);
    void MouseUp(int Button, int Shift, double X, double Y);
    // A double click of any button (its second press raises no MouseDown).
    void DblClick();
    // The part of the page (pixels) to paint again.
    void changed(const QRect& rect);
    void resized(const QSize& size);
    void visibilityChanged(bool visible);

private:
    void setRoundedDrawWidth(double width);
    void setRoundedFillStyle(double style);
    // The image at the page's size, with every gathered trace column drawn.
    QImage& surface();
    // The image at the page's size, as it is.
    QImage& sizedImage();
    // The pixel ends of a segment as Line draws it (x1, y1, x2, y2), or
    // nothing when none of it comes near the page. A trace asks for every
    // value, so the usual segment, wholly near the page, is worked out in
    // place where it is asked for.
    [[gnu::always_inline]] std::optional<std::array<int, 4>> segmentPixels(double x1, double y1, double x2, double y2) const {
        return placedSegmentPixels(pixelX(x1), pixelY(y1), pixelX(x2), pixelY(y2));
    }
    // The same from the ends' pixel places, (a, b) to (e, f).
    [[gnu::always_inline]] std::optional<std::array<int, 4>> placedSegmentPixels(double a, double b, double e, double f) const {
        const double margin = drawWidth_ + 2.0;
        const double loX = -margin, loY = -margin, hiX = width() + margin, hiY = height() + margin;
        if (a >= loX && a <= hiX && e >= loX && e <= hiX && b >= loY && b <= hiY && f >= loY && f <= hiY) {
            // The cut keeps both ends, the far one as start plus difference,
            // exactly as the cut computes it.
            return std::array<int, 4>{nearPixel(a), nearPixel(b), nearPixel(a + (e - a)), nearPixel(b + (f - b))};
        }
        return cutSegmentPixels(a, b, e, f, loX, loY, hiX, hiY);
    }
    // The pixel ends of a segment from a to e cut to the page's margin (lo..hi).
    static std::optional<std::array<int, 4>> cutSegmentPixels(double a, double b, double e, double f, double loX,
                                                              double loY, double hiX, double hiY);
    // The nearest pixel to a place known to be a number near the page: the
    // whole part below v + 0.5, without the library's rounding call.
    static int nearPixel(double v) {
        const double h = v + 0.5;
        const int t = static_cast<int>(h);
        return t > h ? t - 1 : t;
    }
    // The painter of the image: for the pen (in the draw mode; null while the
    // mode paints nothing) or for text and pictures (copying).
    QPainter* painter(bool pen = true);
    void endPainting();
    void eraseTo(const QColor& c);
    QFont pixelFont() const;
    // Nothing where a corner has no place (no number).
    std::optional<QRect> pixelRect(double x1, double y1, double x2, double y2) const;
    QRgb mix(QRgb pen, QRgb page) const;
    // Pixels from..to of a row (both inside the page), each once. A line
    // writes a few pixels a row, many rows: the pen copied, the usual mode,
    // is written where it is asked for, any other mode mixes pixel by pixel.
    void span(QRgb* row, int from, int to, QRgb pen) const {
        if (drawMode_ != kCopyPen) return mixSpan(row, from, to, pen);
        const QRgb c = 0xFF000000u | pen;
        for (int x = from; x <= to; ++x) row[x] = c;
    }
    void mixSpan(QRgb* row, int from, int to, QRgb pen) const;
    static QRgb* row(QImage& img, int y);
    void penLine(double x1, double y1, double x2, double y2, QRgb pen) {
        placedPenLine(pixelX(x1), pixelY(y1), pixelX(x2), pixelY(y2), pen);
    }
    // The same from the ends' pixel places, (a, b) to (e, f).
    void placedPenLine(double a, double b, double e, double f, QRgb pen);
    void thinLine(QImage& img, int x0, int y0, int x1, int y1, QRgb pen) const;
    void wideLine(QImage& img, int x0, int y0, int x1, int y1, QRgb pen) const;
    struct DiscRows; // an end disc's half widths row by row
    void uprightWideLine(QImage& img, int x, int y0, int y1, QRgb pen, DiscRows& disc) const;
    // Asks for one repaint, however much is drawn before it (a trace asks value after value).
    void markChanged() {
        if (!dirty_) askRepaint();
    }
    void askRepaint();

    // Pixels from left to right and top to bottom, both ends included.
    struct PixelBox {
        int left = 0, right = 0, top = 0, bottom = 0;
        bool meets(const PixelBox& o) const { return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom; }
    };
    // A trace's segments inside one pixel column x: rows lo to hi, their pixels within box.
    struct TraceColumn {
        bool open = false;
        int x = 0, lo = 0, hi = 0, width = 1;
        QRgb pen = 0;
        PixelBox box;
        // Rows the box may grow over without meeting another open column:
        // no two open columns whose boxes share a pixel column claim a row
        // in common.
        int claimTop = std::numeric_limits<int>::min(), claimBottom = std::numeric_limits<int>::max();
        // What the column's pen and page give every row it grows by, kept from
        // its opening (a column grows only with its own pen, and a new page
        // size draws it first): the rows its pen covers above and below a
        // row, and the row places that come near enough the page to be
        // rounded rather than cut.
        int before = 0, after = 0;
        double nearTop = 0, nearBottom = 0;
        // The unrounded places whose nearest pixel lies in the column: a
        // place v rounds to the whole part of v + 0.5, so v + 0.5 from
        // left up to right (and top up to bottom) rounds into it. Only a
        // column on a page of w by h pixels has them: there no end inside
        // them comes near the page's edge, where segments are cut.
        double left = 0, right = 0, top = 0, bottom = 0;
        // The places that lie at least kSure inside the column's own, so
        // that a place off by far less than kSure (a product standing for
        // pixelX's quotient, a far end taken as start plus difference) is
        // still held: the same across and down.
        double sureLeft = 1, sureRight = 0, sureTop = 1, sureBottom = 0;
        void bound(int w, int h) {
            if (x >= 0 && x < w && lo >= 0 && hi < h) {
                left = x, right = x + 1.0;
                sureLeft = left - 0.5 + kSure, sureRight = right - 0.5 - kSure;
                boundRows();
            } else {
                holdNothing();
            }
        }
        // The same for a column grown by rows, whose pixel column lay on the page already.
        void boundGrown(int h) {
            if (lo >= 0 && hi < h) boundRows();
            else holdNothing();
        }
        void boundRows() {
            top = lo, bottom = hi + 1.0;
            sureTop = top - 0.5 + kSure, sureBottom = bottom - 0.5 - kSure;
        }
        void holdNothing() {
            left = right = 0;
            sureLeft = 1, sureRight = 0;
        }
        // Whether a segment whose ends lie near (a, b) and (e, f) lies in
        // the column's pixel column and rows for sure (no number: it does not).
        bool surelyHolds(double a, double b, double e, double f) const {
            return surelyAcross(a, e) && b >= sureTop && b <= sureBottom && f >= sureTop && f <= sureBottom;
        }
        bool surelyAcross(double a, double e) const {
            return a >= sureLeft && a <= sureRight && e >= sureLeft && e <= sureRight;
        }
        // Whether a segment from (a, b) to (e, f), pixel places as the
        // rounding takes them, lies in the column's pixel column (a and e)
        // and in its rows (b and f).
        bool holdsAcross(double a, double e) const {
            const double ha = a + 0.5, he = e + 0.5;
            return ha >= left && ha < right && he >= left && he < right;
        }
        bool holdsDown(double b, double f) const {
            const double hb = b + 0.5, hf = f + 0.5;
            return hb >= top && hb < bottom && hf >= top && hf < bottom;
        }
    };
    // A millionth of a pixel: pixel places on a page lie within 2^15, where
    // a few units in their last place are below 2^-30.
    static constexpr double kSure = 0x1p-20;
    // A trace's segment that the quick look in TraceLine did not take.
    void traceValue(int trace, double x1, double y1, double x2, double y2, QRgb pen);
    // Whether a segment from x1 to x2 (user units) lies in the column's pixel column.
    bool acrossColumn(const TraceColumn& column, double x1, double x2) const {
        if (column.surelyAcross((x1 - scaleLeft_) * perUnitX_, (x2 - scaleLeft_) * perUnitX_)) return true;
        const double a = pixelX(x1), e = pixelX(x2);
        return column.holdsAcross(a, a + (e - a));
    }
    // A segment of an open column's pixel column, from row place b to f,
    // that reaches past the column's rows: false where the column cannot
    // simply take it in (an end far off the page, rows apart from its own).
    bool growColumn(TraceColumn& column, double b, double f);
    // A trace's segment that its open column neither holds nor can grow
    // to, from pixel place (a, b) to (e, f).
    void traceSegment(int trace, double a, double b, double e, double f, QRgb pen);
    // Settles the open columns other than the trace's own that the pixels of
    // a segment's box could reach, and parts the rows the others and the
    // trace's column, grown to box grown, claim: the trace's claim returned.
    std::pair<int, int> settleAndClaim(int trace, const PixelBox& segment, const PixelBox& grown);
    void settleColumns();
    void settleColumn(TraceColumn& column);
    std::array<TraceColumn, kTraces> columns_{};
    unsigned openColumns_ = 0; // a bit for each open column, trace 0 the lowest
    static_assert(kTraces <= 32);

    QImage image_;
    QImage picture_;
    std::unique_ptr<QPainter> painter_;
    double scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 0, scaleHeight_ = 0;
    bool userScaleX_ = false, userScaleY_ = false;
    // The factors of pixelX and pixelY, worked out when the size or the scale
    // changes rather than for every place: pixels and units across and down
    // (one over one, exact, where the scale's extent is zero).
    double pixelsX_ = 1, unitsX_ = 1, pixelsY_ = 1, unitsY_ = 1;
    // Pixels per unit across and down, for a trace's quick look: the
    // distance times one stands within a few units in the last place for
    // pixelX's and pixelY's quotient while the extent lies well inside the
    // numbers; past that no number, so the look takes nothing.
    double perUnitX_ = 1, perUnitY_ = 1;
    void remap();
    int drawWidth_ = 1;
    int drawMode_ = kCopyPen;
    int fillStyle_ = 1;
    QColor fillColor_{0, 0, 0};
    QColor foreColor_{0, 0, 0};
    QColor backColor_{255, 255, 255};
    QFont font_;
    double fontPoints_ = 8;
    bool dirty_ = false;
    // A page made on its own has the size a window made on its own starts with.
    QSize size_{640, 480};
    bool visible_ = true;
};

// The brush of a fill style 0 to 7 (1 and anything else: no fill).
Qt::BrushStyle fillPattern(int fillStyle);
