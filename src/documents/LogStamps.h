#pragma once
// The live data stamp as the data log's writer puts it in front of a line:
// lines arrive many to a hundredth of a second, so the stamp of the
// hundredth at hand is made once and its bytes kept. Inline, since every
// logged line asks.
#include "core/LineTime.h"
#include "documents/DataLog.h"
#include <QDateTime>

namespace datalog_detail {
// The clock a live stamp shows: a line's own reading while the interpreter
// handles it, else the clock now, read into `read`. The line's reading is
// handed back where it is kept: every logged line asks.
[[gnu::always_inline]] inline const WallTime& stampClock(bool busy, WallTime& read) {
    const WallTime& line = lastLineClock();
    if (busy && line.date.isValid()) return line;
    return read = lineClockNow();
}

// The live data stamp of the hundredth of a second at hand, kept as the bytes
// it is written as: lines arrive many to a hundredth, so it is written once.
struct KeptStamp {
    qint64 day = 0;
    qint64 centis = -1; // none kept yet
    qint64 fromMs = -100; // where the kept hundredth starts in its day; far off while none is kept
    qsizetype size = 0;
    char bytes[32] = {};
};
extern KeptStamp keptLiveStamp;

// Makes the stamp of the hundredth `centis` of `day` the kept one.
void keepLiveDataStamp(const WallTime& now, qint64 day, qint64 centis);
// A live stamp the kept bytes do not hold: one of a clock without a date, or
// one too long to keep.
void addUnkeptStamp(LogText& line, const WallTime& now, qint64 centis);

// The live data stamp, and with comma the comma that follows it in a log line.
[[gnu::always_inline]] inline void addLiveDataStamp(LogText& line, bool busy, bool comma) {
    WallTime read;
    const WallTime& now = stampClock(busy, read);
    const KeptStamp& k = keptLiveStamp;
    if (now.date.isValid()) {
        const qint64 day = now.date.toJulianDay();
        // Still within the kept hundredth: one subtraction, no division.
        if (day != k.day || quint64(now.msOfDay - k.fromMs) >= 10) keepLiveDataStamp(now, day, now.msOfDay / 10);
        if (k.centis >= 0) {
            line.addKept(k.bytes, k.size + (comma ? 1 : 0));
            return;
        }
    }
    addUnkeptStamp(line, now, now.msOfDay / 10);
    if (comma) line.add(',');
}
} // namespace datalog_detail

// The current line's wall-clock stamp as the interpreter keeps it (a text).
QDateTime currentLineStamp();
