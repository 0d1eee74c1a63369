/*
 * Keeps, per link, when its waiting bytes arrived: buffered() stretches the last mark or adds one
 * for bytes not yet covered, and piece() answers from the oldest mark still ahead of what was
 * taken.
 */
#include "links/ArrivalMarks.h"
#include "core/LineTime.h"

void ArrivalMarks::buffered(qint64 taken, qint64 available) {
    dropTaken(taken);
    const qint64 end = taken + available;
    if (available <= 0 || (!marks_.empty() && end <= marks_.back().end)) return;
    const WallTime now = linkReadClock();
    // Bytes within the same millisecond as the last mark need no mark of their own.
    if (!marks_.empty() && marks_.back().when.msOfDay == now.msOfDay && marks_.back().when.date == now.date) {
        marks_.back().end = end;
        return;
    }
    marks_.push_back({end, now});
}

qint64 ArrivalMarks::piece(qint64 taken, qint64 want, WallTime& when) {
    dropTaken(taken);
    if (marks_.empty()) {
        when = linkReadClock();
        return want;
    }
    when = marks_.front().when;
    // A take stops at the front mark's end, so bytes from two arrivals never share one time.
    return std::min(want, marks_.front().end - taken);
}
