// The stamps in front of log lines and messages: the live data stamp, the
// history stamp, the line's own stamp and the live message stamp.
#include "documents/LogStamps.h"
#include "core/PlotState.h"
#include "links/Pump.h"
#include "platform/Clock.h"
#include "state/Session.h"
#include <QRegularExpression>
#include <QStringBuilder>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// ".27": the hundredths of a time in seconds. A fraction that would round up
// to a whole second shows ".99", so the stamp never claims the next second.
void addHundredths(LogText& line, double seconds) {
    const double frac = seconds - std::floor(seconds);
    const auto h = static_cast<int>(std::clamp<long long>(std::llround(frac * 100.0), 0, 99));
    line.add('.');
    line.add(char('0' + h / 10));
    line.add(char('0' + h % 10));
}

QString hundredths(double seconds) {
    QByteArray text;
    {
        LogText line(text);
        addHundredths(line, seconds);
    }
    return QString::fromLatin1(text);
}

// The date and time of a live data stamp: lines arrive many to the second,
// so the text of a second is written once.
const QString& dataStampSecond(const WallTime& now) {
    static SecondText kept;
    return kept.of(now, [&now] { return formatDateTime(toDateTime(now), "mm/dd/yy hh:mm:ss"); });
}

// The clock of a stamp made on its own, outside a logged line.
WallTime stampClock() {
    WallTime read;
    return datalog_detail::stampClock(interpreterBusy(), read);
}
} // namespace

namespace datalog_detail {
KeptStamp keptLiveStamp;

[[gnu::noinline]] void keepLiveDataStamp(const WallTime& now, qint64 day, qint64 centis) {
    QByteArray text;
    {
        LogText line(text);
        line.add(dataStampSecond(now));
        addHundredths(line, double(centis) / 100.0);
    }
    KeptStamp& k = keptLiveStamp;
    // A stamp too long to keep (none is) would be written again for every line.
    // The comma that follows it in a log line is kept behind it.
    const bool fits = text.size() < qsizetype(sizeof k.bytes);
    k.day = day;
    k.centis = fits ? centis : -1;
    k.fromMs = fits ? centis * 10 : -100;
    k.size = fits ? text.size() : 0;
    if (!fits) return;
    std::memcpy(k.bytes, text.constData(), size_t(text.size()));
    k.bytes[text.size()] = ',';
}

[[gnu::noinline]] void addUnkeptStamp(LogText& line, const WallTime& now, qint64 centis) {
    if (now.date.isValid()) line.add(dataStampSecond(now));
    else line.add(formatDateTime(toDateTime(now), "mm/dd/yy hh:mm:ss"));
    addHundredths(line, double(centis) / 100.0);
}
} // namespace datalog_detail

QDateTime currentLineStamp() {
    QDateTime when;
    if (dateTimeFromText(session().lineStamp, when)) return when;
    return appClock().now();
}

QString liveDataStamp() {
    // One reading of the clock gives the second and its hundredths, so the
    // two always belong together.
    QByteArray text;
    {
        LogText line(text);
        datalog_detail::addLiveDataStamp(line, interpreterBusy(), false);
    }
    return QString::fromLatin1(text);
}

QString historyStamp(const QDateTime& plotStart, double lineTime) {
    const QDateTime when = plotStart.addMSecs(std::llround(lineTime * 1000.0));
    return formatDateTime(when, "mm/dd/yy hh:mm:ss") + hundredths(lineTime);
}

QString lineStampText(const QDateTime& lineStamp, double lineTime) {
    return formatDateTime(lineStamp, "mm/dd/yy hh:mm:ss") + hundredths(lineTime);
}

namespace {
// The date and time of a live message stamp ("6/30/2024 14:05:09"): messages
// arrive many to the second, so the text of a second is written once.
QString messageStampSecond(const WallTime& now) {
    static SecondText kept;
    const auto written = [&now] {
        const QDateTime when = toDateTime(now);
        return formatDateTime(when, "m/d/yyyy") + ' ' + formatDateTime(when, "hh:mm:ss");
    };
    if (!now.date.isValid()) return written();
    return kept.of(now, written);
}
} // namespace

QString liveMessageStamp(double plotStartTimer) {
    // One reading of the clock (the line's own inside the interpreter) gives
    // the date, the time and the seconds elapsed, so they always agree.
    const WallTime now = stampClock();
    const double timer = double(now.msOfDay / 10) / 100.0;
    // Whole hundredths, cut down; the small bias keeps 12.34 from reading 12.33.
    const double elapsed = std::floor((timer - plotStartTimer) * 100.0 + 1e-6) / 100.0;
    return messageStampSecond(now) % u',' % shortText(elapsed);
}

QString messageStamp() {
    if (session().historyMode) return historyStamp(Plot().plotStartDate, session().lineTime);
    // The start counted from today's midnight: after midnight, or after a
    // history that began days ago, the plot's start lies before it.
    const PlotState& p = Plot();
    return liveMessageStamp(p.plotStartTimer - p.midnightSecs);
}

QDateTime readLogStamp(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{2}|\d{4})\s+(\d{1,2}):(\d{2}):(\d{2})(?:\.(\d{1,2}))?\s*$)"));
    const auto match = form.match(text);
    if (!match.hasMatch()) return {};
    int year = match.captured(3).toInt();
    if (match.captured(3).size() == 2) year += 2000;
    const QDate date(year, match.captured(1).toInt(), match.captured(2).toInt());
    const QString frac = match.captured(7);
    const int ms = frac.isEmpty() ? 0 : (frac.size() == 1 ? frac.toInt() * 100 : frac.toInt() * 10);
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(), ms);
    if (!date.isValid() || !time.isValid()) return {};
    return QDateTime(date, time);
}
