#pragma once
// Date-time numbers as the macro layer computes with them: whole days since
// 30 December 1899 with the time of day as the fraction, so that adding
// 0:30:00 to 10:15:00 is plain addition.
#include <QDateTime>
#include <QString>
#include <optional>

double dateNumber(const QDateTime& when);
QDateTime dateFromNumber(double days);

// Reads a date, a time or both: "hh:mm[:ss[.fff]]" with an optional AM/PM,
// "mm/dd/yy" or "mm/dd/yyyy" (month first, the program's fixed order), or
// "yyyy-mm-dd", a date optionally followed by a time. A time alone is a
// fraction of a day. Two-digit years 00 to 29 are 2000 to 2029, 30 to 99 are
// 1930 to 1999. Nothing when the text is none of these.
std::optional<double> readDateTime(const QString& text);
