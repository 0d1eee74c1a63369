#include "plot/Conversions.h"
#include "core/ErrorLog.h"
#include "core/LineTime.h"
#include "platform/Clock.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include "plot/PlainDecimal.h"
#include "core/PlotState.h"
#include "state/Session.h"
#include <array>
#include <bit>
#include <cmath>

namespace {

inline int digitOf(QChar c) { return isAsciiDigit(c) ? c.unicode() - u'0' : 0; }

// The leading number of a field, as textValue reads it. The plain decimals
// that fill every stored segment are read directly; anything else (blanks
// inside, exponents, "&H") goes to textValue.
double leadingNumber(const QString& s) {
    const QChar* p = s.constData();
    const QChar* const end = p + s.size();
    double n = 0;
    const QChar* point = nullptr;
    if (!readPlainDecimal(p, end, n, point)) return textValue(s);
    if (p < end) {
        switch (p->unicode()) {
        case u' ': case u'\t': case u'\n': case u'e': case u'E': case u'd': case u'D': case u'.':
            return textValue(s); // the number may go on
        default: break;
        }
    }
    return n;
}

// What the position conversions need to know of a field, found in one pass:
// the first character that is not a blank and which form letters it holds
// (the forms are tested on the upper-cased text).
struct Shape {
    QChar first;
    qsizetype firstAt = -1;
    bool hasA = false, hasF = false, hasP = false;
};

Shape shapeOf(const QString& s) {
    Shape sh;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (sh.firstAt < 0 && c != u' ') { sh.first = c; sh.firstAt = i; }
        switch (c.unicode()) {
        case u'A': case u'a': sh.hasA = true; break;
        case u'F': case u'f': sh.hasF = true; break;
        case u'P': case u'p': sh.hasP = true; break;
        default: break;
        }
    }
    return sh;
}

// A result: a number, or the (upper-cased) field, whose leading number counts.
struct Result {
    double num = 0;
    bool isText = false;
};

Result textResult(const QString& upper) { return {leadingNumber(upper), true}; }
Result textResult(double n) { return {n, true}; }

// A reference point takes part in arithmetic: a text result must be a number
// (the comma that the storing codes keep after it is allowed).
double referenceNumber(const Result& r, const QString& text) {
    if (!r.isText) return r.num;
    QString t = text.trimmed();
    while (t.endsWith(u',')) t.chop(1);
    if (!isNumericText(t)) throw RuntimeError("Type mismatch");
    return r.num;
}

PlotState& P() { return Plot(); }
double num(const Value& v) { return v.toNumber(); }

Page& page0() {
    Page* p = pages().PicData;
    if (!p) throw RuntimeError("Object required");
    return *p;
}

// Reference points are converted one level deep: a reference point written
// in a form that itself refers to the reference points would never end.
[[noreturn]] void circularReference() { throw RuntimeError("Reference point refers to a reference point"); }

Result convX(const QString& s, int depth);
Result convY(const QString& s, int depth, bool unitMul);

// The points are converted to numbers: no text of theirs goes on.
double refX(const Tagged<Value>& point, int depth) {
    const QString t = point.withOrigin().value.toText();
    return referenceNumber(convX(t, depth + 1), t);
}

double refY(const Tagged<Value>& point, int depth, bool unitMul) {
    const QString t = point.withOrigin().value.toText();
    return referenceNumber(convY(t, depth + 1, unitMul), t);
}

Result convX(const QString& s, int depth) {
    const Shape sh = shapeOf(s);
    if (sh.firstAt < 0 || !(isAsciiDigit(sh.first) || sh.first == u'-')) return textResult(s);
    if ((sh.hasF || sh.hasP) && !sh.hasA && depth > 0) circularReference();
    const double n = leadingNumber(s);
    PlotState& p = P();
    if (sh.hasA) {
        if (p.plotMode == 0) return {num(p.TMin) + n * (num(p.TMax) - num(p.TMin)) / 100, false};
        Page& pg = page0();
        return {pg.ScaleLeft() + pg.ScaleWidth() * n / 255, false};
    }
    if (sh.hasF) {
        const double x1 = refX(p.coorX1, depth);
        if (p.plotMode == 0) return {x1 + n * (num(p.TMax) - num(p.TMin)) / 100, false};
        return {x1 + page0().ScaleWidth() * n / 255, false};
    }
    if (sh.hasP) {
        const double x1 = refX(p.coorX1, depth), x2 = refX(p.coorX2, depth);
        return {x1 + std::abs(x2 - x1) * n / 100, false};
    }
    return textResult(n);
}

double mulOf(bool unitMul) {
    PlotState& p = P();
    if (num(p.AMul) == 0) p.AMul = 0.0001;
    return unitMul ? 1.0 : num(p.AMul);
}

Result convY(const QString& s, int depth, bool unitMul) {
    const Shape sh = shapeOf(s);
    if (sh.firstAt < 0 || !(isAsciiDigit(sh.first) || sh.first == u'-' || sh.first == u'D')) return textResult(s);
    PlotState& p = P();
    const double H = LogC(p.AMax), L = LogC(p.AMin), R = H - L;
    const double mul = mulOf(unitMul);
    const double n = leadingNumber(s);
    const bool rowForm = sh.first == u'D';
    if (!sh.hasA && !rowForm && (sh.hasF || sh.hasP) && depth > 0) circularReference();
    if (p.plotMode == 0) {
        if (sh.hasA) {
            double y = L + n * R / 100;
            if (!p.logY) y /= mul;
            return {y, false};
        }
    } else if (sh.hasA) {
        const double at = p.topGap ? n + 70 : n;
        Page& pg = page0();
        return {pg.ScaleTop() + pg.ScaleHeight() * at / 255 / mul, false};
    }
    if (rowForm) {
        const double rows = p.logY ? 16 : num(p.ALines);
        if (rows == 0) throw RuntimeError("Division by zero");
        const int d = sh.firstAt + 1 < s.size() ? digitOf(s[sh.firstAt + 1]) : 0;
        return {(H - (d + 0.3) * R / rows) / mul, false};
    }
    if (sh.hasF) {
        // The offset of n "A" units from the first reference point.
        const double y1 = refY(p.coorY1, depth, unitMul);
        if (p.plotMode == 0) return {y1 + n * R / 100 / (p.logY ? 1.0 : mul), false};
        return {y1 + page0().ScaleHeight() * n / 255 / mul, false};
    }
    if (sh.hasP) {
        if (p.plotMode == 0) {
            const double y1 = refY(p.coorY1, depth, true), y2 = refY(p.coorY2, depth, true);
            return {(y1 + std::abs(y2 - y1) * n / 100) / mul, false};
        }
        const double y1 = refY(p.coorY1, depth, unitMul), y2 = refY(p.coorY2, depth, unitMul);
        return {y1 + std::abs(y2 - y1) * n / 100, false};
    }
    return {p.plotMode == 0 ? LogC(n / mul) : LogC(n), false};
}

Result convR(const QString& s) {
    const Shape sh = shapeOf(s);
    const double n = leadingNumber(s);
    PlotState& p = P();
    if (sh.hasA) {
        if (p.plotMode == 0) return {n * (num(p.TMax) - num(p.TMin)) / 100, false};
        return {page0().ScaleWidth() * n / 255, false};
    }
    if (sh.hasP) {
        const double x1 = refX(p.coorX1, 0), x2 = refX(p.coorX2, 0);
        return {std::abs(x1 - x2) * n / 100, false};
    }
    return textResult(n);
}

Value toValue(const Result& r, const QString& upper) { return r.isText ? Value(upper) : Value(r.num); }

// The values of a line share their line time and the time before, so the
// last few time texts are kept.
QString signedText(double v) {
    struct Kept {
        std::uint64_t bits = 0;
        QString text;
    };
    static std::array<Kept, 4> kept;
    static size_t next = 0;
    const auto bits = std::bit_cast<std::uint64_t>(v);
    for (const Kept& k : kept)
        if (!k.text.isNull() && k.bits == bits) return k.text;
    Kept& k = kept[next];
    next = (next + 1) % kept.size();
    k = {bits, shortText(v) + u','};
    return k.text;
}

// The clock time of a plot time, counted from the plot's start.
QDateTime clockOf(double plotTime) {
    return Plot().plotStartDate.addMSecs(static_cast<qint64>(std::llround(plotTime * 1000.0)));
}

// The date of the current line, put before a clock time that has none.
QString lineDate() {
    PlotState& p = P();
    const double lt = session().lineTime;
    const QDateTime when = session().historyMode ? dateFromValue(p.plotStartTimer + lt / 86400.0) : clockOf(lt);
    return formatDateTime(when, "mm/dd/yy");
}

// The time of a slot form: "T" and digit d stores the line time in slot d
// and gives it; "L" and d gives the kept time, or the current time while the
// slot is empty (the line's own time on a line that carries one).
double slotTime(QChar form, int d) {
    PlotState& p = P();
    auto& slot = p.timeSlots[static_cast<size_t>(d)];
    if (form == u'T') return slot = session().lineTime;
    if (slot != -1) return slot;
    if (session().hisdLine) return session().lineTime;
    const double t = static_cast<float>(appClock().timer());
    return std::floor((t + p.midnightSecs - p.plotStartTimer) * 100) / 100;
}

QString convertTime(const QString& original, const QString& compact) {
    const QChar first = compact[0];
    if (first == u'T' || first == u'L') {
        const qsizetype at = compact.indexOf(first) + 1;
        return signedText(slotTime(first, at < compact.size() ? digitOf(compact[at]) : 0));
    }
    if (compact.contains(u':')) {
        PlotState& p = P();
        const QString text = compact.contains(u'/') ? compact : lineDate() + u' ' + compact;
        QDateTime when;
        if (!dateTimeFromText(text, when) || !p.plotStartDate.isValid()) throw RuntimeError("Type mismatch");
        return numberText(double(p.plotStartDate.msecsTo(when)) / 1000.0) + u',';
    }
    return original;
}

// The field as TConvert sees it: upper-cased, no commas, no blanks unless it holds ":".
QString compactOf(const QString& s) {
    QString t = s.toUpper();
    t.remove(u',');
    if (!t.contains(u':')) t.remove(u' ');
    return t;
}

// A slot form without ":" ("T3", "l5," ...): its letter, upper-cased, and digit.
bool slotForm(const QString& s, QChar& form, int& d) {
    int count = 0;
    QChar first, second;
    for (const QChar c : s) {
        if (c == u':') return false;
        if (c == u',' || c == u' ') continue;
        if (++count == 1) first = c;
        else if (count == 2) second = c;
    }
    const char16_t f = first.unicode();
    if (count != 2 || !isAsciiDigit(second) || !(f == u'T' || f == u't' || f == u'L' || f == u'l')) return false;
    form = f == u't' || f == u'T' ? QChar(u'T') : QChar(u'L');
    d = digitOf(second);
    return true;
}

// Whether TConvert has anything to do with the field: a ":" anywhere, or a
// slot form; any other field comes back as it was.
bool isTimeForm(const QString& s) {
    QChar form;
    int d = 0;
    return s.contains(u':') || slotForm(s, form, d);
}

} // namespace

// ---------------------------------------------------------------- public

QString timeFieldText(const QString& field) {
    if (!isTimeForm(field)) return field;
    return convertTime(field, compactOf(field));
}

QString TConvert(QString& Tstr) {
    const QString original = Tstr;
    Tstr = compactOf(Tstr);
    if (!isTimeForm(original)) return original;
    return convertTime(original, Tstr);
}

double fieldNumber(const QString& field) { return leadingNumber(field); }

double slotTimeValue(QChar form, int d) { return slotTime(form, d); }

bool slotField(const QString& field, QString& text, double& value) {
    QChar form;
    int d = 0;
    if (!slotForm(field, form, d)) return false;
    value = slotTime(form, d);
    text = signedText(value);
    return true;
}

Value AconvertX(QString& Astr) {
    const Shape sh = shapeOf(Astr);
    if (sh.firstAt < 0 || !(isAsciiDigit(sh.first) || sh.first == u'-')) return Value(Astr);
    Astr = Astr.toUpper();
    return toValue(convX(Astr, 0), Astr);
}

Value AconvertY(QString& Astr) {
    const Shape sh = shapeOf(Astr);
    if (sh.firstAt < 0 || !(isAsciiDigit(sh.first) || sh.first == u'-' || sh.first == u'D')) return Value(Astr);
    Astr = Astr.toUpper();
    return toValue(convY(Astr, 0, false), Astr);
}

Value AconvertR(QString& Astr) {
    Astr = Astr.toUpper();
    return toValue(convR(Astr), Astr);
}

bool plainFieldNumber(const QChar* text, qsizetype length, double& n) {
    qsizetype point = -1;
    return plainFieldNumber(text, length, n, point);
}

bool plainFieldNumber(const QChar* text, qsizetype length, double& n, qsizetype& point) {
    const QChar* p = text;
    const QChar* const end = text + length;
    const QChar* at = nullptr;
    double read = 0;
    if (!readPlainDecimal(p, end, read, at) || p != end) return false;
    n = read;
    point = at ? at - text : -1;
    return true;
}

double yPlainValue(double n) { return verticalScale().plain(n); }

namespace {
// The plot's vertical limits; on a log axis they are repaired here as by
// every vertical conversion, a plain axis (the usual one) takes them as they are.
VerticalScale limitsOf(PlotState& p) {
    VerticalScale s;
    s.logY = p.logY;
    s.hi = s.logY ? LogC(p.AMax) : p.AMax.toNumber();
    s.lo = s.logY ? LogC(p.AMin) : p.AMin.toNumber();
    return s;
}
} // namespace

VerticalScale repairedVerticalScale() {
    PlotState& p = P();
    VerticalScale s = limitsOf(p);
    s.mul = mulOf(false);
    s.divide = p.plotMode == 0;
    return s;
}


double convertedValue(const Value& v) { return v.isText() ? leadingNumber(v.toText()) : v.toNumber(); }

double xFieldValue(const QString& field) { return convX(field, 0).num; }
double yFieldValue(const QString& field) { return convY(field, 0, false).num; }
double rFieldValue(const QString& field) { return convR(field).num; }

double Log10(double& x) {
    if (x <= 0) x = 0.000001;
    return std::log(x) / std::log(10.0);
}

double LogC(Value& NumIn) {
    if (!P().logY) return NumIn.toNumber();
    if (NumIn.isText() && !isNumericText(NumIn.toText())) throw RuntimeError("Type mismatch");
    if (NumIn.toNumber() <= 0) NumIn = P().AMin;
    double x = NumIn.toNumber();
    const double before = x;
    const double r = Log10(x);
    if (x != before) NumIn = x;
    return r;
}

double decadeLimit(double v, double fallback) {
    if (!(v > 0)) return fallback;
    const double l = std::log10(v);
    return float(std::floor(l + 0.5)) == float(l) ? v : fallback;
}

double LogC(double NumIn) {
    if (!P().logY) return NumIn;
    Value v(NumIn);
    return LogC(v);
}

QString CRealT(double Timem) {
    if (Timem < 0 || !P().realTime) return formatNumber(Timem, "0.00");
    return clockReading(Plot().plotStartDate, Timem).text;
}

ClockReading clockReading(const QDateTime& start, double t) {
    // Rounded as the plain "0.00" texts round, so both readings agree.
    const qint64 hundredths = std::llround(textValue(formatNumber(std::abs(t), "0.00")) * 100.0);
    const QDateTime at = start.addMSecs((t < 0 ? -hundredths : hundredths) * 10);
    // Before the start the instant lies that much short of a whole second:
    // 0.8 s before 10:00:00 is 09:59:59 and 20 hundredths.
    const qint64 within = t < 0 ? (100 - hundredths % 100) % 100 : hundredths % 100;
    return {at, formatDateTime(at, "hh:mm:ss") + formatNumber(double(within) / 100.0, ".00")};
}

double pageY(double v) {
    PlotState& p = P();
    return LogC(p.AMax) + LogC(p.AMin) - num(p.AMul) * v;
}

double limitedPageY(double v) {
    PlotState& p = P();
    VerticalScale s = limitsOf(p);
    s.mul = num(p.AMul); // as it is: only the conversions repair it
    return s.limitedPage(v);
}
