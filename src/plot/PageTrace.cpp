// The traces of a page drawn value by value. At a fast stream thousands of a
// channel's values fall into one pixel column, and each would redraw much
// the same short segment. Inside one column every segment of a trace is
// upright, so together they cover the rows from the lowest end to the
// highest, and one segment over those rows gives the very same pixels (the
// pen's round ends included): a trace gathers that range and draws it once.
//
// The order of drawing decides a pixel that two colours cover. A gathered
// column therefore never lies under anything drawn after its segments: it
// is drawn before any other trace's segment that could reach it is gathered,
// before any other drawing (every drawing asks for the page's surface, which
// draws the columns first) and before the page is read. Draw modes other
// than copying the pen combine with what is below, so there every segment
// is drawn at once.
#include "plot/Page.h"
#include <algorithm>
#include <bit>
#include <limits>
#include <tuple>
#include <utility>

namespace {
// Pixels a pen of width w covers beside its centre pixel, toward the page's
// top or left, and toward its bottom or right: an odd width as many each
// way, an even one a pixel fewer toward the bottom and right (the band and
// the end discs lie within these).
int reachBefore(int width) { return width / 2; }
int reachAfter(int width) { return (width - 1) / 2; }
} // namespace

void Page::traceValue(int trace, double x1, double y1, double x2, double y2, QRgb pen) {
    if (static_cast<unsigned>(trace) >= static_cast<unsigned>(kTraces) || drawMode_ != kCopyPen) {
        penLine(x1, y1, x2, y2, pen);
        return;
    }
    // A value near the column's edges is seen on the unrounded ends, against
    // the column's bounds, before anything else is worked out; the far end
    // is taken as the rounding takes it. Most of the other values stay
    // inside the column's pixel column and reach a row or two past its own:
    // there only the rows' places are needed.
    const double b = pixelY(y1), f = pixelY(y2);
    TraceColumn& column = columns_[static_cast<size_t>(trace)];
    if (column.open && column.pen == pen && column.width == drawWidth_ && acrossColumn(column, x1, x2)) {
        if (column.holdsDown(b, b + (f - b))) {
            markChanged();
            return;
        }
        if (growColumn(column, b, f)) return;
    }
    traceSegment(trace, pixelX(x1), b, pixelX(x2), f, pen);
}

std::pair<int, int> Page::settleAndClaim(int trace, const PixelBox& segment, const PixelBox& grown) {
    int claimTop = std::numeric_limits<int>::min(), claimBottom = std::numeric_limits<int>::max();
    // Only the other open columns are looked at, one after the other.
    for (unsigned others = openColumns_ & ~(1u << trace); others != 0; others &= others - 1) {
        TraceColumn& other = columns_[static_cast<size_t>(std::countr_zero(others))];
        if (other.box.meets(segment)) {
            settleColumn(other);
            continue;
        }
        if (other.box.left > grown.right || grown.left > other.box.right) continue;
        // Neither the segment's box nor the column's own meets the other's,
        // so it lies wholly above or below: the rows between are parted.
        if (other.box.bottom < grown.top) {
            other.claimBottom = std::min(other.claimBottom, other.box.bottom + (grown.top - other.box.bottom - 1) / 2);
            claimTop = std::max(claimTop, other.claimBottom + 1);
        } else {
            other.claimTop = std::max(other.claimTop, other.box.top - (other.box.top - grown.bottom - 1) / 2);
            claimBottom = std::min(claimBottom, other.claimTop - 1);
        }
    }
    return {claimTop, claimBottom};
}

// Both ends lie in the column's pixel column, which lies on the page: they
// are near it across, and round to the column's x.
bool Page::growColumn(TraceColumn& column, double b, double f) {
    if (!(b >= column.nearTop && b <= column.nearBottom && f >= column.nearTop && f <= column.nearBottom)) return false;
    const int ay = nearPixel(b), by = nearPixel(b + (f - b));
    const int lo = std::min(ay, by), hi = std::max(ay, by);
    if (lo > column.hi || hi < column.lo) return false;
    const int top = std::min(column.box.top, lo - column.before);
    const int bottom = std::max(column.box.bottom, hi + column.after);
    // Inside its claim the column meets no other open one.
    if (top < column.claimTop || bottom > column.claimBottom) {
        const PixelBox box{column.box.left, column.box.right, lo - column.before, hi + column.after};
        const PixelBox grown{box.left, box.right, top, bottom};
        std::tie(column.claimTop, column.claimBottom) =
            settleAndClaim(static_cast<int>(&column - columns_.data()), box, grown);
    }
    column.lo = std::min(column.lo, lo);
    column.hi = std::max(column.hi, hi);
    column.box.top = top;
    column.box.bottom = bottom;
    column.boundGrown(height());
    markChanged();
    return true;
}

void Page::traceSegment(int trace, double a, double b, double e, double f, QRgb pen) {
    TraceColumn& column = columns_[static_cast<size_t>(trace)];
    const std::optional<std::array<int, 4>> ends = placedSegmentPixels(a, b, e, f);
    if (!ends) return;
    const auto [ax, ay, bx, by] = *ends;
    if (ax != bx) {
        placedPenLine(a, b, e, f, pen); // draws every gathered column first
        return;
    }
    const int lo = std::min(ay, by), hi = std::max(ay, by);
    // Most values of a stream stay inside the rows their column already
    // covers. Such a segment adds no pixel, and it can reach no other open
    // column: every pair of open columns was kept apart as they grew, and
    // the rows are already part of this one.
    if (column.open && column.x == ax && column.pen == pen && column.width == drawWidth_ && lo >= column.lo &&
        hi <= column.hi) {
        markChanged();
        return;
    }
    // An open column was gathered on the page's image at its present size
    // (a new size draws the columns first), so only the first one looks.
    if (openColumns_ == 0 && sizedImage().isNull()) return;
    // Two columns whose pixels' boxes do not meet share no pixel, whichever is drawn first.
    const int before = reachBefore(drawWidth_), after = reachAfter(drawWidth_);
    const PixelBox box{ax - before, ax + after, lo - before, hi + after};
    // Gathered rows must meet the new ones in a whole row, so the range
    // stays one piece however the ends were rounded.
    const bool grows = column.open && column.x == ax && column.pen == pen && column.width == drawWidth_ &&
                       lo <= column.hi && hi >= column.lo;
    const PixelBox grown =
        grows ? PixelBox{box.left, box.right, std::min(column.box.top, box.top), std::max(column.box.bottom, box.bottom)}
              : box;
    const auto [claimTop, claimBottom] = settleAndClaim(trace, box, grown);
    if (column.open && !grows) settleColumn(column);
    if (column.open) {
        column.lo = std::min(column.lo, lo);
        column.hi = std::max(column.hi, hi);
        column.box = grown;
    } else {
        column = {true, ax, lo, hi, drawWidth_, pen, box};
        column.before = before;
        column.after = after;
        column.nearTop = -(drawWidth_ + 2.0);
        column.nearBottom = height() + drawWidth_ + 2.0;
        openColumns_ |= 1u << trace;
    }
    column.claimTop = claimTop;
    column.claimBottom = claimBottom;
    column.bound(width(), height());
    markChanged();
}

void Page::settleColumns() {
    for (TraceColumn& column : columns_)
        if (column.open) settleColumn(column);
}

void Page::settleColumn(TraceColumn& column) {
    column.open = false;
    openColumns_ &= ~(1u << (&column - columns_.data()));
    // A column opens only on an image of the page's size, and a new size
    // settles the columns first: the image is there as it is.
    QImage& img = image_;
    endPainting(); // the pixels are written directly
    // The pen is the column's: the page's width and mode may have changed since.
    const int width = std::exchange(drawWidth_, column.width);
    const int mode = std::exchange(drawMode_, kCopyPen);
    if (column.width <= 1) thinLine(img, column.x, column.lo, column.x, column.hi, column.pen);
    else wideLine(img, column.x, column.lo, column.x, column.hi, column.pen);
    drawWidth_ = width;
    drawMode_ = mode;
}
