#include "macro/MathOperations.h"
#include "core/ErrorLog.h"
#include "shared/MacroDates.h"
#include "shared/MacroText.h"
#include <QHash>
#include <cmath>
#include <functional>
#include <limits>

namespace {

constexpr double kPi = 3.14159265358979;

[[noreturn]] void fail(const char* description) { throw RuntimeError(QString::fromLatin1(description)); }
[[noreturn]] void overflow() { fail("Overflow"); }
[[noreturn]] void invalidCall() { fail("Invalid procedure call or argument"); }
[[noreturn]] void typeMismatch() { fail("Type mismatch"); }

double finite(double v) {
    if (!std::isfinite(v)) overflow();
    return v;
}

// A written number beyond the range of a double ("1E400") is an overflow,
// not an endless value that would be stored as text and read back as 1.
double num(const Value& v) { return finite(v.toNumber()); }
QString text(const Value& v) { return v.toText(); }

MathOutcome store(Value v, int consumed) {
    MathOutcome o;
    o.result = std::move(v);
    o.consumed = consumed;
    return o;
}

// A date-time operand; an operand the step never set counts as day 0.
double dateOf(const Value& v) {
    if (v.isEmpty()) return 0;
    const std::optional<double> d = readDateTime(text(v));
    if (!d) typeMismatch();
    return *d;
}

qint64 dateMs(const Value& v) { return std::llround(dateOf(v) * 86400000.0); }

QString dateSumText(double days, const QString& a) {
    return formatDateTime(dateFromNumber(days), a.contains(u'/') ? QStringLiteral("mm/dd/yy hh:mm:ss")
                                                                 : QStringLiteral("hh:mm:ss"));
}

// A text that holds ":" or "/" without being a date or time, such as a
// path or the message "Temp: 20", is joined or cut as a text.
bool isDateText(const QString& a) { return (a.contains(u':') || a.contains(u'/')) && readDateTime(a); }

// A count written straight in the expression (field i), not trimmed and not
// looked up: it must be a number.
std::int32_t rawCount(const MathStep& s, int i) {
    const QString field = i < s.fields->size() ? s.fields->at(i) : QString();
    if (!isNumericText(field)) typeMismatch();
    return wholeNumber(Value(field));
}

// 2 to the power p as a 32-bit mask; from bit 31 up an overflow.
std::int32_t bitMask(double p) {
    const std::int64_t m = roundHalfEven(std::pow(2.0, p));
    if (m > std::numeric_limits<std::int32_t>::max()) overflow();
    return std::int32_t(m);
}

// Whether A is a whole number with bit `p` set.
bool hasBit(const Value& A, double p) {
    const std::int32_t mask = bitMask(p);
    return num(A) == double(wholeNumber(A) | mask);
}

// ---------------------------------------------------------------- operations

using Operation = std::function<MathOutcome(const MathStep&)>;

MathOutcome assign(const MathStep& s) {
    if (macrotext::trimBlanks(text(s.A)) == u"&") return store(s.D, 2);
    if (s.A.isNumeric()) return store(num(s.A), 2);
    return store(s.A, 2);
}

MathOutcome plus(const MathStep& s) {
    const QString a = text(s.A);
    if (isDateText(a)) return store(dateSumText(dateOf(s.A) + dateOf(s.B), a), 3);
    if (s.A.isNumeric()) return store(finite(num(s.A) + num(s.B)), 3);
    return store(a + text(s.B), 3);
}

MathOutcome minus(const MathStep& s) {
    const QString a = text(s.A);
    if (isDateText(a)) return store(dateSumText(dateOf(s.A) - dateOf(s.B), a), 3);
    if (s.A.isNumeric()) return store(finite(num(s.A) - num(s.B)), 3);
    return store(macrotext::replaceAll(a, text(s.B), QString()), 3);
}

MathOutcome power(const MathStep& s) {
    const double a = num(s.A), b = num(s.B);
    if ((a == 0 && b < 0) || (a < 0 && b != std::floor(b))) invalidCall();
    return store(finite(std::pow(a, b)), 3);
}

double naturalLog(double v) {
    if (v <= 0) invalidCall();
    return std::log(v);
}

MathOutcome logarithm(const MathStep& s) {
    if (s.B.isNumeric()) {
        const double base = naturalLog(num(s.B));
        if (base == 0) fail("Division by zero");
        return store(finite(naturalLog(num(s.A)) / base), 3);
    }
    MathOutcome o = store(naturalLog(num(s.A)) / std::log(10.0), 2);
    // The field after LOG is the next operation, so the text after this step
    // may look like one already met.
    o.forgetPrevious = !text(s.B).isEmpty();
    return o;
}

Operation oneNumber(double (*f)(double), double scaleIn = 1, double scaleOut = 1) {
    return [=](const MathStep& s) { return store(finite(f(num(s.A) * scaleIn) * scaleOut), 2); };
}

MathOutcome leftOrRight(const MathStep& s, bool left) {
    const std::int32_t n = rawCount(s, 2);
    if (n < 0) invalidCall();
    const QString a = text(s.A);
    return store(left ? a.left(n) : a.right(n), 3);
}

MathOutcome middle(const MathStep& s) {
    const std::int32_t start = rawCount(s, 2);
    const std::int32_t length = rawCount(s, 3);
    if (start < 1 || length < 0) invalidCall();
    return store(text(s.A).mid(start - 1, length), 4);
}

MathOutcome position(const MathStep& s) {
    const QString a = macrotext::trimBlanks(text(s.A));
    const std::int32_t place = wholeNumber(s.B);
    if (place < 0) invalidCall();
    if (double(a.size()) < num(s.B)) return store(QStringLiteral("0"), 3);
    return store(a.mid(a.size() - place, 1), 3);
}

MathOutcome instr(const MathStep& s) {
    const QString a = text(s.A), b = text(s.B);
    if (b.isEmpty()) return store(a.isEmpty() ? 0 : 1, 3);
    return store(int(a.indexOf(b) + 1), 3);
}

MathOutcome character(const MathStep& s) {
    const std::int32_t code = wholeNumber(s.A);
    if (code < 0 || code > 255) invalidCall();
    return store(QString(QChar(char16_t(code))), 2);
}

MathOutcome characterCode(const MathStep& s) {
    const QString a = text(s.A);
    if (a.isEmpty()) invalidCall();
    const char16_t c = a.at(0).unicode();
    return store(int(c > 255 ? u'?' : c), 2);
}

MathOutcome bitwise(const MathStep& s, std::int32_t (*f)(std::int32_t, std::int32_t)) {
    return store(f(wholeNumber(s.A), wholeNumber(s.B)), 3);
}

MathOutcome toBinary(const MathStep& s) {
    double top = num(s.B) - 1;
    if (top == -1) top = 7;
    QString digits;
    for (double i = top; i >= 0; i -= 1) digits += hasBit(s.A, i) ? u'1' : u'0';
    return store(digits, s.B.isNumeric() ? 3 : 2);
}

MathOutcome toHex(const MathStep& s) {
    QString hex = QString::number(quint32(wholeNumber(s.A)), 16).toUpper();
    if (!s.B.isNumeric()) return store(hex, 2);
    const std::int32_t places = wholeNumber(s.B);
    if (places < 0) invalidCall();
    return store((QStringLiteral("0000000000") + hex).right(places), 3);
}

MathOutcome fromHex(const MathStep& s) {
    const QString a = macrotext::trimBlanks(text(s.A));
    quint64 acc = 0;
    for (QChar c : a) {
        const int d = c.isDigit() ? c.digitValue() : (c.toUpper() >= u'A' && c.toUpper() <= u'F') ? c.toUpper().unicode() - u'A' + 10 : -1;
        if (d < 0) break;
        acc = acc * 16 + quint64(d);
        if (acc > 0xFFFFFFFFull) overflow();
    }
    return store(std::int32_t(quint32(acc)), 2);
}

MathOutcome fromBinary(const MathStep& s) {
    const QString a = text(s.A);
    if (a.isEmpty()) return store(QString(), 2);
    double sum = 0;
    for (qsizetype i = 0; i < a.size(); ++i) sum += textValue(QString(a.at(i))) * std::pow(2.0, double(a.size() - 1 - i));
    return store(finite(sum), 2);
}

// Comparisons, and every operation text that names nothing else.
MathOutcome compare(const MathStep& s) {
    MathOutcome o;
    o.comparison = true;
    o.consumed = 3;
    const QString op = text(s.OP);
    auto holds = [&](auto a, auto b) -> std::optional<bool> {
        if (op == u"==") return a == b;
        if (op == u">=") return a >= b;
        if (op == u">") return a > b;
        if (op == u"<=") return a <= b;
        if (op == u"<") return a < b;
        if (op == u"!" || op == u"<>") return a != b;
        return std::nullopt;
    };
    // A first operand that holds ":" without being a time, such as the
    // message "Temp: 20", is compared as a text, as it is without the ":";
    // a time compared with what is no time still fails.
    std::optional<bool> r;
    if (text(s.A).contains(u':') && readDateTime(text(s.A))) {
        r = holds(dateMs(s.A), dateMs(s.B));
    } else if (s.A.isNumeric() && s.B.isNumeric()) {
        r = holds(num(s.A), num(s.B));
    } else {
        const QString a = macrotext::trimBlanks(text(s.A)), b = macrotext::trimBlanks(text(s.B));
        if (op == u"~") r = a.toUpper() == b.toUpper();
        else if (op == u"@") r = !a.isEmpty() && a.contains(b);
        else r = holds(a.compare(b), 0);
    }
    if (r) o.result = Value(QString::fromLatin1(*r ? "1" : "0"));
    return o;
}

const QHash<QString, Operation>& operations() {
    static const QHash<QString, Operation> table = [] {
        QHash<QString, Operation> t;
        t.insert("=", assign);
        t.insert("*", [](const MathStep& s) { return store(finite(num(s.A) * num(s.B)), 3); });
        t.insert("/", [](const MathStep& s) {
            if (num(s.B) == 0) fail("Division by zero");
            return store(finite(num(s.A) / num(s.B)), 3);
        });
        t.insert("+", plus);
        t.insert("-", minus);
        t.insert("++", [](const MathStep& s) { return store(finite(num(s.A) + 1), 2); });
        t.insert("--", [](const MathStep& s) { return store(finite(num(s.A) - 1), 2); });
        t.insert("POW", power);
        t.insert("INT", [](const MathStep& s) { return store(std::floor(num(s.A)), 2); });
        t.insert("MOD", [](const MathStep& s) {
            const std::int64_t a = wholeNumber(s.A), b = wholeNumber(s.B);
            if (b == 0) fail("Division by zero");
            return store(a % b, 3);
        });
        t.insert("MIN", [](const MathStep& s) { return store(num(s.B) > num(s.A) ? num(s.B) : num(s.A), 3); });
        t.insert("MAX", [](const MathStep& s) { return store(num(s.B) < num(s.A) ? num(s.B) : num(s.A), 3); });

        t.insert("LN", [](const MathStep& s) { return store(naturalLog(num(s.A)), 2); });
        t.insert("LOG", logarithm);
        t.insert("SIN", oneNumber(std::sin, kPi / 180));
        t.insert("COS", oneNumber(std::cos, kPi / 180));
        t.insert("TAN", oneNumber(std::tan, kPi / 180));
        t.insert("ATN", oneNumber(std::atan, 1, 180 / kPi));
        t.insert("SINR", oneNumber(std::sin));
        t.insert("COSR", oneNumber(std::cos));
        t.insert("TANR", oneNumber(std::tan));
        t.insert("ATNR", oneNumber(std::atan));

        t.insert("+SPC", [](const MathStep& s) { return store(text(s.A) + u' ' + text(s.B), 3); });
        t.insert("LEN", [](const MathStep& s) { return store(int(text(s.A).size()), 2); });
        t.insert("INSTR", instr);
        t.insert("LEFT", [](const MathStep& s) { return leftOrRight(s, true); });
        t.insert("RIGHT", [](const MathStep& s) { return leftOrRight(s, false); });
        t.insert("MID", middle);
        t.insert("POS", position);
        t.insert("FORMAT", [](const MathStep& s) {
            // A percent pattern may carry a number in range past it (1E307 with "0%").
            const std::optional<QString> shown = formatFiniteNumber(num(s.A), text(s.B));
            if (!shown) overflow();
            return store(*shown, 3);
        });
        t.insert("CHR", character);
        t.insert("ASC", characterCode);

        t.insert("DT", [](const MathStep& s) {
            const double seconds = double(std::llround(dateOf(s.B) * 86400) - std::llround(dateOf(s.A) * 86400));
            return store(seconds, 3);
        });

        t.insert("AND", [](const MathStep& s) { return bitwise(s, [](std::int32_t a, std::int32_t b) { return a & b; }); });
        t.insert("OR", [](const MathStep& s) { return bitwise(s, [](std::int32_t a, std::int32_t b) { return a | b; }); });
        t.insert("XOR", [](const MathStep& s) { return bitwise(s, [](std::int32_t a, std::int32_t b) { return a ^ b; }); });
        t.insert("NOT", [](const MathStep& s) { return store(~wholeNumber(s.A), 2); });
        t.insert("INV", [](const MathStep& s) { return store(wholeNumber(s.A) ^ 1, 2); });
        t.insert("BIT", [](const MathStep& s) { return store(hasBit(s.A, num(s.B)) ? 1 : 0, 3); });
        t.insert("DEC2BIN", toBinary);
        t.insert("ADC", toBinary);
        t.insert("DEC2HEX", toHex);
        t.insert("HEX2DEC", fromHex);
        t.insert("BIN2DEC", fromBinary);
        t.insert("DAC", fromBinary);

        // Truth tables: the operation field is itself the expression. Only
        // that field is consumed, so the next step meets it again and the
        // evaluation ends there.
        const std::pair<const char*, int> truth[] = {
            {"0'", 1},  {"1'", 0},  {"0*0", 0}, {"0*1", 0}, {"1*0", 0}, {"1*1", 1}, {"0+0", 0},
            {"0+1", 1}, {"1+0", 1}, {"1+1", 1}, {"0^0", 0}, {"0^1", 1}, {"1^0", 1}, {"1^1", 0}};
        for (const auto& [name, value] : truth) {
            const int v = value;
            t.insert(QString::fromLatin1(name), [v](const MathStep&) { return store(v, 1); });
        }
        return t;
    }();
    return table;
}

} // namespace

std::int32_t wholeNumber(const Value& v) {
    const double n = v.toNumber();
    if (!std::isfinite(n)) overflow();
    const std::int64_t w = roundHalfEven(n);
    if (w < std::numeric_limits<std::int32_t>::min() || w > std::numeric_limits<std::int32_t>::max()) overflow();
    return std::int32_t(w);
}

MathOutcome applyMathOperation(const MathStep& step) {
    const auto& table = operations();
    const auto op = table.constFind(step.OP.toText().toUpper());
    return op == table.constEnd() ? compare(step) : (*op)(step);
}
