#include "core/LineTime.h"
#include "core/ErrorLog.h"
#include "shared/MacroDates.h"
#include "platform/Clock.h"
#include "platform/CountedClock.h"
#include "core/PlotState.h"
#include "shared/Value.h"
#include "state/Session.h"
#include <QLocale>
#include <algorithm>
#include <chrono>
#include <cmath>

namespace {
// Floor division, so times before the plot start still cut downwards.
qint64 floorDiv(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

WallTime wallTimeOf(const QDateTime& now) { return {now.date(), now.time().msecsSinceStartOfDay()}; }

// Whether the plot has a start. Every line asks: a start's day number is
// 0 only when none is set (or, in theory, for a start on that very day), so
// the day number answers at once and the date itself is asked only then.
bool hasStart(const PlotStart& start) { return start.day() != 0 || start.isValid(); }

// Whole days from the plot start's date to date; none before it, nor
// without a start or a date. Counted for every line, where a call of its
// own costs about as much as the count.
[[gnu::always_inline]] inline qint64 daysSincePlotStart(const PlotState& p, const QDate& date) {
    if (!hasStart(p.plotStartDate) || !date.isValid()) return 0;
    return std::max<qint64>(0, date.toJulianDay() - p.plotStartDate.day());
}

// The plot start's timer in whole milliseconds; it changes only with a new
// start, so the rounding is kept between lines.
qint64 startTimerMs(double timer) {
    static double kept = 0;
    static qint64 keptMs = 0;
    if (timer != kept) {
        kept = timer;
        keptMs = std::llround(timer * 1000.0);
    }
    return keptMs;
}

[[gnu::always_inline]] inline qint64 elapsedMs(const WallTime& now) {
    PlotState& p = Plot();
    if (hasStart(p.plotStartDate)) p.midnightSecs = static_cast<int>(daysSincePlotStart(p, now.date) * 86400);
    // Whole milliseconds on both sides keep the cut to hundredths exact.
    return now.msOfDay + qint64(p.midnightSecs) * 1000 - startTimerMs(p.plotStartTimer);
}
} // namespace

namespace linetime_detail {
WallTime lastReading;
qint64 lastTick = 0;
bool readingArrived = false;
SecondText keptStamp;
} // namespace linetime_detail

namespace {
qint64 tickOf(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

WallTime wallClockAt(std::chrono::steady_clock::time_point t) {
    using std::chrono::steady_clock;
    if (!systemClockInUse()) return wallTimeOf(appClock().now());
    // The local time read at the start of a second, and the monotonic time
    // of that reading: until the second is over, the time is the reading
    // plus what the monotonic clock has counted since.
    static WallTime anchor;
    static steady_clock::time_point anchoredAt;
    static qint64 secondLeftMs = -1;
    const qint64 since = std::chrono::duration_cast<std::chrono::milliseconds>(t - anchoredAt).count();
    if (secondLeftMs < 0 || since < 0 || since >= secondLeftMs) {
        anchor = wallTimeOf(appClock().now());
        anchoredAt = t;
        secondLeftMs = 1000 - anchor.msOfDay % 1000;
        return anchor;
    }
    return {anchor.date, anchor.msOfDay + since};
}
} // namespace

WallTime lineClockNow() {
    const std::chrono::steady_clock::time_point t = countedSteadyNow();
    linetime_detail::lastTick = tickOf(t);
    linetime_detail::lastReading = wallClockAt(t);
    linetime_detail::readingArrived = false;
    return linetime_detail::lastReading;
}

QDateTime plotStartClock() {
    return linetime_detail::readingArrived ? toDateTime(linetime_detail::lastReading) : appClock().now();
}

double plotStartTimerOf(const QDateTime& start) { return double(start.time().msecsSinceStartOfDay() / 10) / 100.0; }

WallTime linkReadClock() { return wallClockAt(countedSteadyNow()); }

qint64 tickNow() { return tickOf(countedSteadyNow()); }

QDateTime toDateTime(const WallTime& when) {
    return QDateTime(when.date, QTime::fromMSecsSinceStartOfDay(int(when.msOfDay)));
}

double plotElapsedSeconds(const QDateTime& now) { return double(elapsedMs(wallTimeOf(now))) / 1000.0; }

double clockLineTime(const QDateTime& now) { return clockLineTime(wallTimeOf(now)); }

namespace {
// Lines come many to a hundredth of a second. While the day, the plot start
// and its timer are those of the line before, a line's time is the clock's
// milliseconds plus the same offset, and the time is worked out again only
// once they leave the hundredth the line before was cut to.
struct KeptLineTime {
    qint64 day = 0, startDay = 0; // no start (day 0) is never kept
    double startTimer = 0;
    std::int32_t midnightSecs = 0;
    qint64 offsetMs = 0;
    qint64 fromMs = 1, toMs = 0; // the clock's milliseconds of the kept hundredth
    double time = 0;
};
KeptLineTime g_keptLineTime;

[[gnu::noinline]] double newLineTime(const WallTime& now, const PlotState& p) {
    KeptLineTime& kept = g_keptLineTime;
    const qint64 startDay = p.plotStartDate.day();
    if (startDay == 0 || startDay != kept.startDay || now.date.toJulianDay() != kept.day ||
        p.plotStartTimer != kept.startTimer) {
        const qint64 elapsed = elapsedMs(now);
        // Without a start the offset rests on a day count others set.
        if (startDay == 0) return double(floorDiv(elapsed, 10)) / 100.0;
        kept.day = now.date.toJulianDay();
        kept.startDay = startDay;
        kept.startTimer = p.plotStartTimer;
        kept.midnightSecs = p.midnightSecs;
        kept.offsetMs = elapsed - now.msOfDay;
    }
    const qint64 hundredths = floorDiv(now.msOfDay + kept.offsetMs, 10);
    kept.fromMs = hundredths * 10 - kept.offsetMs;
    kept.toMs = kept.fromMs + 10;
    kept.time = double(hundredths) / 100.0;
    return kept.time;
}
} // namespace

double clockLineTime(const WallTime& now) {
    const KeptLineTime& kept = g_keptLineTime;
    PlotState& p = Plot();
    if (p.plotStartDate.day() == kept.startDay && kept.startDay != 0 && now.date.toJulianDay() == kept.day &&
        p.plotStartTimer == kept.startTimer) {
        // What working it out would set: the day count of the kept day.
        p.midnightSecs = kept.midnightSecs;
        if (now.msOfDay >= kept.fromMs && now.msOfDay < kept.toMs) return kept.time;
    }
    return newLineTime(now, p);
}

QString wallStamp(const QDateTime& now) {
    if (!now.isValid()) return stampText(QLocale::system(), now.date(), now.time());
    return wallStamp(wallTimeOf(now));
}

QString pointStamp(const QDateTime& now, double lineTime) {
    return wallStamp(now) + formatNumber(lineTime - std::floor(lineTime), ".00");
}

double dateValue(const QDateTime& when) { return dateNumber(when); }

QDateTime dateFromValue(double days) { return dateFromNumber(days); }

QString stampText(const QLocale& locale, const QDate& date, const QTime& time) {
    return locale.toString(date, QLocale::ShortFormat) + ' ' + time.toString("HH:mm:ss");
}

bool dateTimeFromText(const QString& text, QDateTime& out) { return dateTimeFromText(QLocale::system(), text, out); }

bool dateTimeFromText(const QLocale& locale, const QString& text, QDateTime& out) {
    const QString t = text.simplified();
    // The program's own stamps come first: read in the fixed month/day/year
    // form, a day-first stamp such as "05/12/26" would name another day.
    const QString shortForm = locale.dateFormat(QLocale::ShortFormat);
    for (const QDateTime& dt : {locale.toDateTime(t, shortForm + " HH:mm:ss"), locale.toDateTime(t, shortForm)}) {
        if (!dt.isValid()) continue;
        out = dt;
        // A two-digit year is read as 19yy; the program writes years of this
        // century that way, taking 00 to 29 as 20yy as the other date reader does.
        if (!shortForm.contains(QLatin1String("yyyy")) && out.date().year() < 1930) out = out.addYears(100);
        return true;
    }
    if (const std::optional<double> days = readDateTime(t)) {
        out = dateFromNumber(*days);
        return true;
    }
    return false;
}

void leaveHistoryMode() {
    Session& s = session();
    if (!s.historyMode) return;
    s.historyMode = kFalse;
    // The plot keeps the history's start date; the clock is counted from
    // that date's midnight on (elapsedMs), so the start becomes the clock
    // reading, from that midnight, at which the plot time was 0.
    PlotState& p = Plot();
    const WallTime now = lineClockNow();
    const qint64 days = daysSincePlotStart(p, now.date);
    p.midnightSecs = static_cast<int>(days * 86400);
    p.plotStartTimer = double(now.msOfDay + days * 86400000) / 1000.0 - s.lineTime;
}

QString takeHistoryLine(const QString& line) {
    // Only a line that begins with the code brings its time: one that
    // mentions it further on (a THEN text, a text to list) is an instruction
    // of its own and would lose its start and move the line time.
    if (!line.startsWith(QLatin1String("!HISD"), Qt::CaseInsensitive)) return line;
    const QString upper = line.toUpper();
    if (upper.contains(".C=") || upper.contains(".CODE")) return line;
    const QString data = line.mid(5);
    session().hisdLine = kTrue;
    const qsizetype comma = data.indexOf(',');
    runStep([&] {
        if (comma < 0) throw RuntimeError("Invalid procedure call or argument");
        QString t = data.left(comma);
        const QDateTime now = appClock().now();
        if (isNumericText(t)) {
            // An endless time would put every later line off the plot.
            const double time = finiteOrOverflow(session().lineTime + textValue(t));
            session().lineStamp = wallStamp(now);
            session().lineTime = time;
            return;
        }
        PlotState& p = Plot();
        if (!t.contains('/'))
            t = formatDateTime(dateFromNumber(p.plotStartTimer + session().lineTime / 86400.0), "mm/dd/yy") + ' ' + t;
        double fraction = 0;
        if (const qsizetype dot = t.indexOf('.'); dot >= 0) {
            fraction = textValue(t.mid(dot));
            t = t.left(dot);
        }
        const std::optional<double> when = readDateTime(t);
        if (!when) throw RuntimeError("Type mismatch");
        // Whole milliseconds: the day fractions would otherwise leave noise digits.
        const double time = finiteOrOverflow(std::round((*when - p.plotStartTimer) * 86400000.0) / 1000.0 + fraction);
        session().lineStamp = wallStamp(now);
        session().lineTime = time;
    }, true);
    // Without a comma the line brings a time and no data: its time text
    // is no value to plot.
    if (comma < 0) return QString();
    return data.mid(comma + 1);
}
