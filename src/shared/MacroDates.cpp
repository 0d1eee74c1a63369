/*
 * Converts between QDateTime and day numbers counted from kEpoch, with the time of day as the
 * fraction, and parses date and time text into such numbers. readDateTime first tries the whole
 * text as a time. Otherwise it splits the text at the first blank or 'T' and reads the date part
 * with readDate and any time part with readTime.
 */
#include "shared/MacroDates.h"
#include <QRegularExpression>
#include <cmath>

namespace {

// Day 0, so 31 December 1899 is day 1.
const QDate kEpoch(1899, 12, 30);
constexpr qint64 kMsPerDay = 86400000;

std::optional<double> readTime(const QString& t) {
    static const QRegularExpression re(
        QStringLiteral(R"(^(\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:\.(\d{1,3}))?)?\s*([AaPp][Mm]?)?$)"));
    const QRegularExpressionMatch m = re.match(t);
    if (!m.hasMatch()) return std::nullopt;
    int h = m.captured(1).toInt();
    const int mi = m.captured(2).toInt();
    const int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    // Fraction digits are padded on the right, so ".5" is 500 ms.
    const int ms = m.captured(4).isEmpty() ? 0 : m.captured(4).leftJustified(3, u'0').toInt();
    const QString ampm = m.captured(5).toUpper();
    if (!ampm.isEmpty()) {
        if (h < 1 || h > 12) return std::nullopt;
        // 12 AM gives hour 0, 12 PM gives 12, and 1 PM gives 13. A lone "A" or "P" is also
        // accepted.
        h = h % 12 + (ampm.startsWith(u'P') ? 12 : 0);
    }
    if (h > 23 || mi > 59 || s > 59) return std::nullopt;
    // For example, 10:15:00 is 36,900,000 ms, or about 0.4271 of a day.
    return (((h * 60.0 + mi) * 60.0 + s) * 1000.0 + ms) / double(kMsPerDay);
}

int fullYear(const QString& y) {
    const int v = y.toInt();
    // The pattern allows only two or four digits, so any longer year is used as written.
    if (y.size() > 2) return v;
    return v < 30 ? 2000 + v : 1900 + v;
}

std::optional<QDate> readDate(const QString& d) {
    static const QRegularExpression usDate(QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{2}|\d{4})$)"));
    static const QRegularExpression isoDate(QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})$)"));
    QDate date;
    if (const auto m = usDate.match(d); m.hasMatch())
        date = QDate(fullYear(m.captured(3)), m.captured(1).toInt(), m.captured(2).toInt());
    else if (const auto m2 = isoDate.match(d); m2.hasMatch())
        date = QDate(m2.captured(1).toInt(), m2.captured(2).toInt(), m2.captured(3).toInt());
    // A date that does not exist, such as 2/30/2020, is refused here, and so is a text neither
    // pattern matched.
    if (!date.isValid()) return std::nullopt;
    return date;
}

} // namespace

double dateNumber(const QDateTime& when) {
    return double(kEpoch.daysTo(when.date())) + when.time().msecsSinceStartOfDay() / double(kMsPerDay);
}

QDateTime dateFromNumber(double days) {
    if (!std::isfinite(days)) return {};
    qint64 ms = std::llround(days * double(kMsPerDay));
    qint64 whole = ms / kMsPerDay;
    qint64 rest = ms % kMsPerDay;
    // Days before the epoch borrow a day. For -0.25, ms is -21,600,000, giving rest 64,800,000 and
    // whole -1, which is 29 December 1899 at 18:00.
    if (rest < 0) { rest += kMsPerDay; --whole; }
    return QDateTime(kEpoch.addDays(whole), QTime::fromMSecsSinceStartOfDay(int(rest)));
}

std::optional<double> readDateTime(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    if (auto time = readTime(t)) return time;
    const qsizetype gap = t.indexOf(QRegularExpression(QStringLiteral("[ T]")));
    const QString datePart = gap < 0 ? t : t.left(gap);
    const std::optional<QDate> date = readDate(datePart);
    if (!date) return std::nullopt;
    double days = double(kEpoch.daysTo(*date));
    if (gap >= 0) {
        const std::optional<double> time = readTime(t.mid(gap + 1).trimmed());
        // A time part that cannot be read makes the whole text unreadable, even when the date part
        // was valid.
        if (!time) return std::nullopt;
        days += *time;
    }
    return days;
}
