#pragma once
// The time of a line: elapsed plot time from the clock, the wall-clock
// stamps, and the history lines that bring their own time.
#include "platform/Clock.h"
#include <QDateTime>
#include <QLocale>
#include <QString>


// A text that changes only with the second of the clock: lines arrive many
// to the second, so it is written once a second and shared until the next.
// The second is kept as its day and the milliseconds of the day it spans, so
// a line that falls in it is told by comparing, and the writing stays out of
// the way of the lines that only share it.
class SecondText {
public:
    template <class Write> const QString& of(const WallTime& now, Write write) {
        if (now.date.toJulianDay() == day_ && quint64(now.msOfDay - fromMs_) < 1000 && !text_.isNull()) return text_;
        return renew(now, write);
    }

private:
    template <class Write> [[gnu::noinline]] const QString& renew(const WallTime& now, Write& write) {
        text_ = write();
        day_ = now.date.toJulianDay();
        fromMs_ = now.msOfDay - now.msOfDay % 1000;
        return text_;
    }

    qint64 day_ = 0;
    qint64 fromMs_ = 0;
    QString text_;
};

// The wall clock now, read for a line. With the system clock it is counted on
// from a monotonic clock and read afresh from the local time once a second,
// so a stream of lines costs no local-time conversion per line; any other
// clock (the tests' scripted one) is asked every time.
WallTime lineClockNow();
namespace linetime_detail {
extern WallTime lastReading;
extern qint64 lastTick;
extern bool readingArrived;
} // namespace linetime_detail
// What the last lineClockNow read, and the monotonic milliseconds it read
// them at: a line's stamps, its log entries and the interpreter's own pacing
// share the one reading of its line rather than each asking the clock.
inline const WallTime& lastLineClock() { return linetime_detail::lastReading; }
inline qint64 lastLineTick() { return linetime_detail::lastTick; }
// The wall clock now, read as lineClockNow reads it, for text a link has
// just read: its lines take this reading when the interpreter takes them
// (InputQueue::noteArrival), however long they wait. The line's own reading
// stays as it is.
WallTime linkReadClock();
// Makes the reading a link took when it read the line at hand the line's
// own: its time, its stamps and its log entries show when it arrived.
inline void takeArrivalClock(const WallTime& read) {
    linetime_detail::lastReading = read;
    linetime_detail::readingArrived = true;
}
// The interpreter has done with its lines: a plot started from now on starts now.
inline void leaveArrivalClock() { linetime_detail::readingArrived = false; }
// When a plot started now starts: within a line a link read, the moment it
// was read, so that the lines that waited behind it (read later) come after
// the start however long they waited; otherwise the clock now. With it the
// plot start timer: its seconds since midnight, to hundredths.
QDateTime plotStartClock();
double plotStartTimerOf(const QDateTime& start);
// The monotonic milliseconds now, on the clock lastLineTick was read from.
qint64 tickNow();
QDateTime toDateTime(const WallTime& when);

// Seconds since the plot started, measured with the clock's date as well as
// its time of day, so the count keeps growing across any number of midnights
// whether or not lines arrived in between. Updates the plot's midnightSecs.
double plotElapsedSeconds(const QDateTime& now);

// The line time of a line arriving now: plotElapsedSeconds cut (not rounded)
// to hundredths.
double clockLineTime(const QDateTime& now);
double clockLineTime(const WallTime& now);

// The short date, a blank and the time "hh:mm:ss": the stamp of a line.
QString wallStamp(const QDateTime& now);
// The text is kept for the lines of a second (shared, never copied per line).
inline const QString& wallStamp(const WallTime& now);
// A point record's stamp: wallStamp followed by the hundredths of lineTime (".25").
QString pointStamp(const QDateTime& now, double lineTime);

// Date values: days since 30 December 1899, the time of day as the fraction.
double dateValue(const QDateTime& when);
QDateTime dateFromValue(double days);

// Reads a date and time in the forms the program writes, the stamps above
// included (the system's short date form); false when the text is none.
bool dateTimeFromText(const QString& text, QDateTime& out);
// The stamp and its reading in a given locale: what the two above do in the
// system's.
QString stampText(const QLocale& locale, const QDate& date, const QTime& time);
bool dateTimeFromText(const QLocale& locale, const QString& text, QDateTime& out);

namespace linetime_detail {
extern SecondText keptStamp;
}
// Every line asks for its stamp: the second's kept text answers in place.
inline const QString& wallStamp(const WallTime& now) {
    return linetime_detail::keptStamp.of(now, [&now] {
        return stampText(QLocale::system(), now.date, QTime::fromMSecsSinceStartOfDay(int(now.msOfDay)));
    });
}

// In history mode: when the line is a "!HISD" line, sets the line time from
// its time field (a step in seconds, a date and time, or a time of day on the
// current plot date) and returns the data it carries; any other line comes
// back unchanged. A time field that cannot be read is reported and the line
// keeps the time of the line before.
QString takeHistoryLine(const QString& line);

// Ends history mode with the plot time where the history left it: the clock
// takes over the time base as if the last history line had arrived just now,
// so the next line goes on from that time instead of counting from the
// history's date (which would put it far past the plot's end and reset the
// plot). The plot keeps the history's start date.
void leaveHistoryMode();
