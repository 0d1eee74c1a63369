#pragma once
// Conversion of the coordinate texts of drawing lines into plot units, and of
// plot times into the texts shown for them. The page x is the plot time in
// seconds; a converted vertical value v lands at page y
// LogC(AMax) + LogC(AMin) - AMul * v, so AMax lies at the top of the plot area.
//
// Failures (a clock time that does not read, a row form with no rows, a
// reference point that is not a number or that refers to a reference point)
// throw RuntimeError to the caller.
#include "core/PlotState.h"
#include "shared/Value.h"
#include <QString>

// A time field: "T" and a digit (the line time, kept in that slot), "L" and a
// digit (the kept time), or a clock time; returns seconds since the plot
// started followed by ",", or the field unchanged. Tstr is left upper-cased,
// without commas, and without blanks when it holds no ":".
QString TConvert(QString& Tstr);

// Position forms: a plain number, n"A" (percent of the axis, or 255ths of the
// page in the full-area mode), n"F" (offset from the first reference point),
// n"P" (percent of the way between the reference points), and for y "D" and a
// digit (a digital row). The result is a number, or a text whose leading
// number the caller reads.
Value AconvertX(QString& Astr);
Value AconvertY(QString& Astr);
// A width or radius along the time axis.
Value AconvertR(QString& Astr);

// The decimal logarithm on a logarithmic axis, the value itself otherwise. A
// value of 0 or less is replaced (in the caller's variable) by AMin first, and
// that by 0.000001 when it is no better, which repairs the axis limits.
double LogC(Value& NumIn);
double LogC(double NumIn);
// A limit fit for the logarithmic scale: v when it is a positive whole
// decade (1, 10, 0.1, ...), else the fallback.
double decadeLimit(double v, double fallback);
// Natural logarithm over ln 10; a value of 0 or less becomes 0.000001 first.
double Log10(double& x);

// A plot time as shown: "0.00", or with "Real Time" the clock time
// "hh:mm:ss" followed by its hundredths.
QString CRealT(double Timem);

// The clock reading of a plot time t counted from start: the instant and its
// text, "hh:mm:ss" followed by the hundredths of t. The time is rounded to
// hundredths once, so a time that rounds up to a whole second shows that
// second (7.999 s after 10:00:00 reads "10:00:08.00").
struct ClockReading {
    QDateTime at;
    QString text;
};
ClockReading clockReading(const QDateTime& start, double t);

// The numeric value of a conversion result (a number, or a text's leading number).
double convertedValue(const Value& v);

// The conversions as numbers, for the drawing codes that only need the value;
// the field text is not rewritten.
double xFieldValue(const QString& field);
double yFieldValue(const QString& field);
double rFieldValue(const QString& field);
// A field that is nothing but a plain decimal (an optional "-", digits and at
// most one point; no comma) read into n: such a field passes every
// conversion as its own number, except the vertical one (yPlainValue).
bool plainFieldNumber(const QChar* text, qsizetype length, double& n);
// As above, also telling where its point is (-1 without one).
bool plainFieldNumber(const QChar* text, qsizetype length, double& n, qsizetype& point);
double yPlainValue(double n);
// A slot form ("T" or "L" and a digit): its TConvert text and time.
bool slotField(const QString& field, QString& text, double& value);
// The time of a slot form ("T" or "L" and digit d) as a number, as
// slotField gives it ("T" stores the line time in the slot).
double slotTimeValue(QChar form, int d);
// TConvert without rewriting its argument.
QString timeFieldText(const QString& field);
// The leading number of a field, as textValue reads it.
double fieldNumber(const QString& field);

// Page y of a converted vertical value, and the same limited to the plot area.
double pageY(double v);
double limitedPageY(double v);

// The vertical conversion of a channel's values: the limits and the
// multiplier, repaired as yPlainValue repairs them, read once and used for
// every value converted right after (nothing may change them in between).
struct VerticalScale {
    bool logY = false;
    bool divide = true; // plot mode 0 divides by the multiplier
    double mul = 1, hi = 0, lo = 0;
    // As yPlainValue; dividing by 1 changes nothing, not even the sign of a zero.
    double plain(double n) const {
        const double y = divide && mul != 1 ? n / mul : n;
        return logY ? LogC(y) : y;
    }
    // As limitedPageY.
    double limitedPage(double v) const {
        double y = hi + lo - mul * v;
        if (y > hi) y = hi;
        if (y < lo) y = lo;
        return y;
    }
};
// The long way of verticalScale: a log axis, or limits or a multiplier to repair.
VerticalScale repairedVerticalScale();
// Read for every line: a plain axis whose limits and multiplier are numbers
// (the multiplier not 0) is taken as it is, with nothing to repair. Worked
// out where it is asked for, the scale is written straight into the line
// that keeps it, not into a returned copy that is read back at once.
inline VerticalScale verticalScale() {
    const PlotState& p = Plot();
    if (!p.logY && p.AMax.isNumber() && p.AMin.isNumber() && p.AMul.isNumber()) {
        const double mul = p.AMul.toNumber();
        if (mul != 0) {
            VerticalScale s;
            s.hi = p.AMax.toNumber();
            s.lo = p.AMin.toNumber();
            s.mul = mul;
            s.divide = p.plotMode == 0;
            return s;
        }
    }
    return repairedVerticalScale();
}
