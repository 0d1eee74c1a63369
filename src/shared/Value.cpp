/*
 * Reads numbers from text, writes numbers as text in fixed forms and through number and date
 * patterns, and compares Value objects by number or by text. Reading goes through a Cursor that
 * skips blanks and hands off to a radix reader or a decimal reader; the decimal reader gathers
 * digits into a char buffer and lets std::from_chars finish. Writing rests on std::to_chars:
 * generalText and shortForm give the plain forms, and Digits rounds a number to the digits a
 * pattern asks for. formatPattern picks a named pattern or a section and hands it to
 * formatSection, which tokenizes once and then emits; formatNumber first tries the hundredths
 * shortcut. formatDateTime walks its pattern token by token and remembers whether the last token
 * was an hour.
 */
#include "shared/Value.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// ---------------------------------------------------------------- reading

inline bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n'; }

// A digit's value in base 8, 10 or 16, or -1. Hexadecimal letters count in either case, and a
// digit at or past the base is refused, such as 8 in octal or 'a' in decimal.
int digitIn(char16_t c, int base) {
    int d = -1;
    if (isAsciiDigit(c)) d = c - u'0';
    else if (c >= u'a' && c <= u'f') d = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F') d = c - u'A' + 10;
    return d < base ? d : -1;
}

// Walks a text the way the value reader sees it: blanks, tabs and line
// feeds do not exist for it.
struct Cursor {
    const char16_t* p;
    const char16_t* end;
    // Skips blanks before answering, so blanks inside a number are passed over too: "1 000" reads
    // as 1000. At the end it answers NUL, which no reader takes as a digit or mark.
    char16_t peek() {
        while (p < end && isBlank(*p)) ++p;
        return p < end ? *p : u'\0';
    }
};

// "&H"/"&O" digits, kept to 32 bits and read as a signed 32-bit number, so
// eight hexadecimal digits wrap (&HFFFFFFFF is -1) and shorter ones stay positive.
double radixValue(Cursor& c, int base) {
    std::uint32_t acc = 0;
    // Unsigned arithmetic wraps modulo 2^32 instead of overflowing, so a longer digit run keeps
    // only its low 32 bits.
    for (int d; (d = digitIn(c.peek(), base)) >= 0; ++c.p) acc = acc * std::uint32_t(base) + std::uint32_t(d);
    return static_cast<std::int32_t>(acc);
}

bool isExponentMark(char16_t c) { return c == u'e' || c == u'E' || c == u'd' || c == u'D'; }

// Gathers at most 40 significant digits into buf, leading zeros dropped, and tracks the decimal
// point as a power of ten in exp10; from_chars then turns "digits e exp10" into the nearest
// double. Example: "1.5e3" gives buf "15", exp10 -1 from the fraction and +3 from the mark, so
// "15e2", which is 1500.
double decimalValue(Cursor& c) {
    constexpr int kMaxDigits = 40;  // more than a double can tell apart
    char buf[kMaxDigits + 24];
    int n = 0;
    long exp10 = 0;
    bool any = false;
    char16_t ch = c.peek();
    const bool neg = ch == u'-';
    if (ch == u'-' || ch == u'+') { ++c.p; ch = c.peek(); }
    for (; isAsciiDigit(ch); ++c.p, ch = c.peek()) {
        any = true;
        // Leading zeros add nothing; integer digits beyond the 40 kept only scale the number by
        // ten each.
        if (n == 0 && ch == u'0') continue;
        if (n < kMaxDigits) buf[n++] = char(ch);
        else ++exp10;
    }
    if (ch == u'.') {
        for (++c.p, ch = c.peek(); isAsciiDigit(ch); ++c.p, ch = c.peek()) {
            any = true;
            // In the fraction a leading zero still moves the point: "0.05" keeps "5" with exp10
            // -2.
            if (n == 0 && ch == u'0') { --exp10; continue; }
            if (n < kMaxDigits) { buf[n++] = char(ch); --exp10; }
        }
    }
    // With no digit at all ("", "-", ".") the value is zero and the cursor stays where it stopped.
    if (!any) return 0.0;
    if (isExponentMark(ch)) {
        const char16_t* mark = c.p;
        ++c.p;
        ch = c.peek();
        const bool eneg = ch == u'-';
        if (ch == u'-' || ch == u'+') { ++c.p; ch = c.peek(); }
        if (isAsciiDigit(ch)) {
            long e = 0;
            // The exponent is capped at 100000, far past any double's range, so a long digit run
            // cannot overflow e and from_chars still reports the range.
            for (; isAsciiDigit(ch); ++c.p, ch = c.peek()) e = std::min(e * 10 + (ch - u'0'), 100000L);
            exp10 += eneg ? -e : e;
        } else {
            c.p = mark;  // "1e" is 1: the mark cannot continue the number
        }
    }
    // Only zeros were seen, so the value is zero whatever the exponent.
    if (n == 0) return 0.0;
    buf[n++] = 'e';
    char* last = std::to_chars(buf + n, buf + sizeof buf, exp10).ptr;
    double v = 0.0;
    const auto r = std::from_chars(buf, last, v);
    // Past the range, a positive exponent means overflow to infinity and a negative one underflow
    // to zero; the sign is added afterwards.
    if (r.ec == std::errc::result_out_of_range)
        v = exp10 > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return neg ? -v : v;
}

// ---------------------------------------------------------------- writing

// printf "%.<prec>G" in the C locale: "0.5", "1E+20", "1.5E-07".
int generalChars(char* buf, double v, int prec) {
    // Only the exponent letter differs from %G, so it is raised to upper case after to_chars.
    char* last = std::to_chars(buf, buf + 40, v, std::chars_format::general, prec).ptr;
    for (char* q = buf; q < last; ++q)
        if (*q == 'e') *q = 'E';
    return int(last - buf);
}

// Not-a-number gives "-1.#IND" whatever its sign; infinities keep theirs.
QString specialText(double v) {
    if (std::isnan(v)) return QStringLiteral("-1.#IND");
    return v < 0 ? QStringLiteral("-1.#INF") : QStringLiteral("1.#INF");
}

QString generalText(double v, int prec) {
    // Zero is written on its own, so a negative zero also shows as "0".
    if (v == 0.0) return QStringLiteral("0");
    if (!std::isfinite(v)) return specialText(v);
    char buf[48];
    return QString::fromLatin1(buf, generalChars(buf, v, prec));
}

// The short form: no zero before the point, optionally a blank for a sign.
QString shortForm(double v, bool blank) {
    // The blank goes only before a positive infinity, since a negative one already starts with its
    // sign.
    if (!std::isfinite(v)) return (blank && v > 0 ? QStringLiteral(" ") : QString()) + specialText(v);
    char buf[48];
    // Starting at buf + 1 leaves room in front for the blank added last.
    char* p = buf + 1;
    int len = v == 0.0 ? (p[0] = '0', 1) : generalChars(p, v, 15);
    const int zeroAt = p[0] == '-' ? 1 : 0;
    // 0.5 becomes ".5" and -0.25 becomes "-.25"; a lone "0" stays, since len must be longer than
    // the zero.
    if (len > zeroAt + 1 && p[zeroAt] == '0' && p[zeroAt + 1] == '.') {
        std::memmove(p + zeroAt, p + zeroAt + 1, std::size_t(len - zeroAt - 1));
        --len;
    }
    // With blank set, a positive number or zero is led by a space so that it lines up with
    // negative ones: " .5", " 0".
    if (blank && p[0] != '-') { *--p = ' '; ++len; }
    return QString::fromLatin1(p, len);
}

// A non-negative number as at most 15 significant decimal digits:
// value = 0.d[0]d[1]...d[n-1] x 10^point; n == 0 is zero.
struct Digits {
    char d[20];
    int n = 0;
    int point = 0;

    // to_chars in scientific form with 14 decimals gives 15 significant digits as "d.dddd...e+XX".
    // The point is dropped, and the exponent plus one becomes point. Example: 123.45 gives digits
    // 12345 after trim and point 3, that is 0.12345 x 10^3.
    explicit Digits(double a) {
        if (a == 0.0) return;
        char buf[40];
        char* last = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 14).ptr;
        const char* e = static_cast<const char*>(std::memchr(buf, 'e', std::size_t(last - buf)));
        for (const char* q = buf; q < e; ++q)
            if (*q != '.') d[n++] = *q;
        int x = 0;
        std::from_chars(e + 1 + (e[1] == '+'), last, x);
        point = x + 1;
        trim();
    }
    void trim() {
        while (n > 0 && d[n - 1] == '0') --n;
    }
    // Keeps the first `keep` digits, a dropped half rounding away from zero.
    void keepDigits(int keep) {
        if (keep >= n) return;
        if (keep < 0) { n = 0; return; }
        // Example: digits 9995 kept to 3 round up through the nines to "1", and point grows by
        // one, so 0.9995 becomes 1. A negative keep drops every digit, so the number reads as
        // zero.
        const bool up = d[keep] >= '5';
        n = keep;
        if (up) {
            int i = keep - 1;
            while (i >= 0 && d[i] == '9') --i;
            if (i < 0) { d[0] = '1'; n = 1; ++point; }
            else { ++d[i]; n = i + 1; }
        }
        trim();
    }
    // Before the first stored digit or past the last one the digit is '0', so callers can index by
    // offsets from point at will.
    char at(int i) const { return i >= 0 && i < n ? d[i] : '0'; }
};

QString fromChar16(const char16_t* s, int len) { return QString(reinterpret_cast<const QChar*>(s), len); }

// ---------------------------------------------------------------- number patterns

struct Tok {
    enum Kind : char { Lit, IntPh, Point, FracPh, Exp, ExpPh } kind;
    int pos;   // Lit: first character in the section; placeholders: the character
    int len;   // Lit: length; Exp: 1 when "+" is asked for
};

// endless is set when the pattern's percent signs carry the number past the
// range of numbers; the text then shows it as endless.
QString formatSection(double v, bool neg, const char16_t* s, int len, bool& endless) {
    // Tokenizes the section once, counting integer (ni), fraction (nf) and exponent (ne)
    // placeholders. It then rounds the magnitude and emits the tokens in pattern order. v is not
    // negative here; neg only asks for a leading minus.
    std::vector<Tok> toks;
    toks.reserve(std::size_t(len));
    int ni = 0, nf = 0, ne = 0, percents = 0, scaleCommas = 0;
    int firstIntZero = -1, lastFracZero = -1, expZeros = 0;
    bool grouping = false, seenPoint = false, seenExp = false;
    int pendingCommas = 0;  // commas after the last integer placeholder so far
    auto literal = [&](int pos, int n) { toks.push_back({Tok::Lit, pos, n}); };
    for (int i = 0; i < len; ++i) {
        const char16_t c = s[i];
        // A backslash makes the next character literal; a quoted run is literal without its
        // quotes, and an unclosed quote runs to the end of the section.
        if (c == u'\\' && i + 1 < len) { literal(++i, 1); continue; }
        if (c == u'"') {
            int j = i + 1;
            while (j < len && s[j] != u'"') ++j;
            literal(i + 1, j - i - 1);
            i = j;
            continue;
        }
        if ((c == u'0' || c == u'#') && !seenExp) {
            if (seenPoint) {
                if (c == u'0') lastFracZero = nf;
                toks.push_back({Tok::FracPh, i, 0});
                ++nf;
            } else {
                // A comma between two integer placeholders turns on thousands grouping. Commas
                // right before the point or at the section's end each divide the number by 1000
                // instead: "0," shows 12345 as "12".
                if (pendingCommas) grouping = true;
                pendingCommas = 0;
                if (c == u'0' && firstIntZero < 0) firstIntZero = ni;
                toks.push_back({Tok::IntPh, i, 0});
                ++ni;
            }
            continue;
        }
        if ((c == u'0' || c == u'#') && seenExp) {
            if (c == u'0') ++expZeros;
            toks.push_back({Tok::ExpPh, i, 0});
            ++ne;
            continue;
        }
        if (c == u'.' && !seenPoint && !seenExp) {
            seenPoint = true;
            scaleCommas += pendingCommas;
            pendingCommas = 0;
            toks.push_back({Tok::Point, i, 0});
            continue;
        }
        if (c == u',' && !seenPoint && !seenExp && ni > 0) { ++pendingCommas; continue; }
        // E+ or E- counts as an exponent only when a placeholder follows the sign; otherwise the
        // letter is plain text.
        if ((c == u'E' || c == u'e') && !seenExp && i + 2 < len && (s[i + 1] == u'+' || s[i + 1] == u'-')
            && (s[i + 2] == u'0' || s[i + 2] == u'#')) {
            seenExp = true;
            toks.push_back({Tok::Exp, i, s[i + 1] == u'+' ? 1 : 0});
            ++i;
            continue;
        }
        // Each percent sign, wherever it stands, multiplies the number by 100 and is shown as
        // itself.
        if (c == u'%') ++percents;
        literal(i, 1);
    }
    if (!seenPoint) scaleCommas += pendingCommas;

    QString out;
    // With no digit placeholders the section's text is shown as written and the number is ignored;
    // an exponent token keeps its two characters.
    if (ni + nf == 0) {  // no digits asked for: the pattern's own text
        for (const Tok& t : toks)
            out += fromChar16(s + t.pos, t.kind == Tok::Lit ? t.len : t.kind == Tok::Exp ? 2 : 1);
        return out;
    }

    for (int k = 0; k < percents; ++k) v *= 100.0;
    for (int k = 0; k < scaleCommas; ++k) v /= 1000.0;
    if (!std::isfinite(v)) {
        endless = true;
        return (neg ? QStringLiteral("-") : QString()) + specialText(v);
    }

    Digits dg(v);
    int exponent = 0;
    // In scientific form every placeholder's digit is kept, and the exponent shifts so that
    // exactly ni digits come before the point. Example: "0.00E+00" with 12345 keeps digits 123
    // with point 5, so the exponent is 5 - 1 = 4 and the text is "1.23E+04".
    if (seenExp) {
        if (dg.n > 0) {
            dg.keepDigits(std::max(ni + nf, 1));
            exponent = dg.point - ni;
            dg.point = ni;
        }
    } else {
        // In fixed form the number is rounded to nf digits after the point: 3.14159 in "0.00" has
        // point 1, so 3 digits are kept, giving "3.14".
        dg.keepDigits(dg.point + nf);
    }

    // Integer digits, padded to the placeholders from the first "0" on.
    const int minInt = firstIntZero < 0 ? 0 : ni - firstIntZero;
    // Only digits before the point are integer digits, so a number below one has none, and the
    // zeros from the first "0" placeholder stand in: "#0.0" shows 0.25 as "0.3".
    const int intLen = dg.n > 0 ? std::max(dg.point, 0) : 0;
    QString intStr(std::max(intLen, minInt), QChar(u'0'));
    for (int k = 0; k < intLen; ++k) intStr[intStr.size() - intLen + k] = QChar(dg.at(k));
    // Commas go every three digits from the right, over padding zeros too.
    if (grouping)
        for (qsizetype at = intStr.size() - 3; at > 0; at -= 3) intStr.insert(at, QChar(u','));

    // Trailing zero digits are hidden only for "#" places after the last "0" place: "0.0#" shows
    // 1.5 as "1.5" and 1.25 as "1.25".
    int shownFrac = nf;
    while (shownFrac > lastFracZero + 1 && dg.at(dg.point + shownFrac - 1) == '0') --shownFrac;

    QString expStr;
    if (seenExp) {
        // The exponent's digits are padded with zeros to the count of "0" places after the mark,
        // so "E+00" with 4 shows "04".
        expStr = QString::number(std::abs(exponent));
        if (expStr.size() < expZeros) expStr.prepend(QString(expZeros - expStr.size(), QChar(u'0')));
    }

    out.reserve(len + intStr.size() + 8);
    if (neg) out += QChar(u'-');
    int intSeen = 0, fracSeen = 0;
    bool intDone = false, expDone = false;
    auto emitInt = [&]() {
        if (!intDone) out += intStr;
        intDone = true;
    };
    for (const Tok& t : toks) {
        switch (t.kind) {
        case Tok::Lit: out += fromChar16(s + t.pos, t.len); break;
        case Tok::IntPh: {
            // Right-aligned: the first placeholder also takes every extra digit.
            if (grouping) { emitInt(); break; }
            // idx is the digit this placeholder takes when digits are aligned to the last
            // placeholder. Example: "00" with "123" gives the first placeholder left(2) = "12" and
            // the second "3"; "#00" with 5 gives "05", the "#" taking nothing.
            const qsizetype idx = intStr.size() - (ni - intSeen);
            if (intSeen == 0) out += intStr.left(std::max<qsizetype>(idx + 1, 0));
            else if (idx >= 0) out += intStr[idx];
            if (++intSeen == ni) intDone = true;
            break;
        }
        // The point, an exponent mark or grouping put out all integer digits once; intDone keeps
        // later placeholders from repeating them.
        case Tok::Point: emitInt(); out += QChar(u'.'); break;
        case Tok::FracPh:
            // Fraction places past shownFrac print nothing.
            if (fracSeen < shownFrac) out += QChar(dg.at(dg.point + fracSeen));
            ++fracSeen;
            break;
        case Tok::Exp:
            emitInt();
            out += QChar(s[t.pos]);
            // The exponent gets "-" when negative, and "+" only when the pattern asked for E+.
            if (exponent < 0) out += QChar(u'-');
            else if (t.len) out += QChar(u'+');
            break;
        case Tok::ExpPh:
            if (!expDone) out += expStr;
            expDone = true;
            break;
        }
    }
    return out;
}

QString formatPattern(double v, const QString& pattern, bool& endless);

// Names compare without regard to case; an unknown name gives a null text, so the caller reads the
// pattern as a number pattern instead.
QString namedNumberPattern(double v, const QString& p, bool& endless) {
    auto is = [&](const char* name) { return p.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    if (is("General Number")) return numberText(v);
    if (is("Currency")) return formatPattern(v, QStringLiteral("$#,##0.00;($#,##0.00)"), endless);
    if (is("Fixed")) return formatPattern(v, QStringLiteral("0.00"), endless);
    if (is("Standard")) return formatPattern(v, QStringLiteral("#,##0.00"), endless);
    if (is("Percent")) return formatPattern(v, QStringLiteral("0.00%"), endless);
    if (is("Scientific")) return formatPattern(v, QStringLiteral("0.00E+00"), endless);
    if (is("Yes/No")) return v != 0.0 ? QStringLiteral("Yes") : QStringLiteral("No");
    if (is("True/False")) return v != 0.0 ? QStringLiteral("True") : QStringLiteral("False");
    if (is("On/Off")) return v != 0.0 ? QStringLiteral("On") : QStringLiteral("Off");
    return {};
}

// ---------------------------------------------------------------- date patterns

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char* const kDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// Lowers ASCII letters only; other characters pass through.
inline char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }
inline bool isDateLetter(char16_t c) {
    c = lower(c);
    return c == u'd' || c == u'm' || c == u'y' || c == u'h' || c == u'n' || c == u's' || c == u'q' || c == u'w';
}

void putNumber(QString& out, int v, int width) {
    // Width 2 pads a single digit with one zero; width 1 shows the number as it is.
    if (width == 2 && v < 10) out += QChar(u'0');
    out += QString::number(v);
}

// Matches "AM/PM", "A/P" or "AMPM" at s, any case; returns its length or 0.
int ampmAt(const char16_t* s, int left) {
    auto matches = [&](const char* w) {
        const int n = int(std::strlen(w));
        if (n > left) return false;
        for (int k = 0; k < n; ++k)
            if (lower(s[k]) != char16_t(w[k])) return false;
        return true;
    };
    for (const char* w : {"am/pm", "a/p", "ampm"})
        if (matches(w)) return int(std::strlen(w));
    return 0;
}

} // namespace

// ---------------------------------------------------------------- public functions

double textValue(const QString& text) {
    // Blanks are skipped before and within the number, and text after it is ignored: "12abc" is
    // 12. An ampersand must be followed by H or O, otherwise the value is 0: "&H1F" is 31, "&o17"
    // is 15.
    Cursor c{reinterpret_cast<const char16_t*>(text.constData()),
             reinterpret_cast<const char16_t*>(text.constData()) + text.size()};
    if (c.peek() == u'&') {
        ++c.p;
        const char16_t kind = lower(c.peek());
        if (kind != u'h' && kind != u'o') return 0.0;
        ++c.p;
        return radixValue(c, kind == u'h' ? 16 : 8);
    }
    return decimalValue(c);
}

// Stricter than textValue: blanks and carriage returns are allowed only at the two ends, and all
// the rest must be one number. "1e", "." and "&H" are not numeric here, though textValue reads
// them.
bool isNumericText(const QString& text) {
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* end = p + text.size();
    auto space = [](char16_t c) { return isBlank(c) || c == u'\r'; };
    while (p < end && space(*p)) ++p;
    while (end > p && space(end[-1])) --end;
    if (p == end) return false;
    if (*p == u'&') {
        // "&H" or "&O" needs at least one digit after it.
        if (end - p < 3) return false;
        const int base = lower(p[1]) == u'h' ? 16 : lower(p[1]) == u'o' ? 8 : 0;
        if (!base) return false;
        for (p += 2; p < end; ++p)
            if (digitIn(*p, base) < 0) return false;
        return true;
    }
    if (*p == u'-' || *p == u'+') ++p;
    int digits = 0;
    for (; p < end && isAsciiDigit(*p); ++p) ++digits;
    if (p < end && *p == u'.')
        for (++p; p < end && isAsciiDigit(*p); ++p) ++digits;
    if (digits == 0) return false;
    if (p < end && isExponentMark(*p)) {
        ++p;
        if (p < end && (*p == u'-' || *p == u'+')) ++p;
        if (p == end || !isAsciiDigit(*p)) return false;
        while (p < end && isAsciiDigit(*p)) ++p;
    }
    return p == end;
}

std::int64_t roundHalfEven(double v) {
    if (std::isnan(v)) return 0;
    // Example: 2.5 rounds to 3, 0.5 away from 2.5, so the result is 2 x round(1.25) = 2; -3.5
    // gives 2 x round(-1.75) = -4.
    double r = std::round(v);  // halves away from zero ...
    if (std::fabs(r - v) == 0.5) r = 2.0 * std::round(v / 2.0);  // ... then back to the even one
    // The double nearest 2^63-1 is 2^63 itself, so results at or past it clamp to the int64 bounds
    // instead of converting out of range.
    constexpr double kLimit = 9223372036854775807.0;
    if (r >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (r <= -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(r);
}

std::optional<std::int64_t> checkedWhole(double v) {
    // 2^63 is the first double past the largest whole number; the smallest,
    // -2^63, is one itself.
    constexpr double kBound = 9223372036854775808.0;
    // Written as a negated range test so that NaN, which fails every comparison, also gives no
    // value.
    if (!(v >= -kBound && v < kBound)) return std::nullopt;
    return roundHalfEven(v);
}

std::optional<float> checkedSingle(double v) {
    // Precision lost in the narrowing is accepted, so 0.1 passes as the nearest float; only a
    // result that is not finite gives no value.
    const float f = static_cast<float>(v);
    if (!std::isfinite(f)) return std::nullopt;
    return f;
}

bool switchOn(const QString& param) {
    // Any text holding the letters "on" in any case counts as on, as does any text that reads as
    // exactly 1, such as "1", " 1.0" or "&H1".
    return param.contains(QLatin1String("ON"), Qt::CaseInsensitive) || textValue(param) == 1.0;
}

QString numberText(double v) { return generalText(v, 15); }

// Narrowing to float and then showing 7 digits hides the float's noise: 0.1 becomes 0.100000001...
// as a float and shows as "0.1".
QString singleText(double v) {
    if (!std::isfinite(v)) return specialText(v);
    return generalText(static_cast<double>(static_cast<float>(v)), 7);
}

QString shortText(double v) { return shortForm(v, true); }

QString bareShortText(double v) { return shortForm(v, false); }

namespace {
QString formatPattern(double v, const QString& pattern, bool& endless) {
    // An empty pattern gives the general 15-digit form.
    if (pattern.isEmpty()) return numberText(v);
    if (pattern.front().isLetter()) {
        QString named = namedNumberPattern(v, pattern, endless);
        if (!named.isNull()) return named;
    }
    // Sections "positive;negative;zero": a negative section shows the
    // magnitude with its own signs; an empty one falls back to the first.
    const char16_t* s = reinterpret_cast<const char16_t*>(pattern.constData());
    const int len = int(pattern.size());
    int starts[4] = {0, -1, -1, -1}, ends[4] = {len, len, len, len};
    int count = 1;
    // Semicolons inside quotes or after a backslash do not split sections.
    for (int i = 0; i < len && count < 4; ++i) {
        if (s[i] == u'\\') { ++i; continue; }
        if (s[i] == u'"') { while (++i < len && s[i] != u'"') {} continue; }
        if (s[i] == u';') { ends[count - 1] = i; starts[count++] = i + 1; }
    }
    auto section = [&](int k) { return starts[k] >= 0 && ends[k] > starts[k] ? k : -1; };
    // Example: "0;(0)" shows -5 as "(5)", since the negative section gets the magnitude and no
    // minus. Without a usable negative section, the first section shows the minus itself.
    if (v < 0 && count > 1 && section(1) >= 0)
        return formatSection(-v, false, s + starts[1], ends[1] - starts[1], endless);
    if (v == 0 && count > 2 && section(2) >= 0)
        return formatSection(0.0, false, s + starts[2], ends[2] - starts[2], endless);
    return formatSection(std::fabs(v), v < 0, s, ends[0], endless);
}
} // namespace

namespace {
// A whole number of hundredths in a pattern "0.00", "0.000" ...: the plot's
// times are such numbers, and the data log writes one with every line. Its
// text is made at once; a null text for any other number or pattern. The
// number read back from at most fifteen digits is the number itself, so the
// general way would show exactly these digits.
QString hundredthsText(double v, const QString& pattern) {
    const qsizetype len = pattern.size();
    // Only "0.00" up to "0.000000" qualify: a zero, a point and two to six zeros.
    if (len < 4 || len > 8 || pattern[0] != u'0' || pattern[1] != u'.') return {};
    for (qsizetype i = 2; i < len; ++i)
        if (pattern[i] != u'0') return {};
    // Below 1e12, v x 100 stays under 1e14, so llround cannot overflow; NaN fails this test as
    // well.
    if (!(std::fabs(v) < 1e12)) return {};
    const long long n = std::llround(v * 100.0);
    // Only a value that is exactly its rounded hundredths goes on: 12.5 passes, 0.125 does not.
    if (static_cast<double>(n) / 100.0 != v) return {};
    char text[32];
    char* const end = text + sizeof text;
    char* p = end;
    // Built from the end: first the zeros past two decimals, then the two hundredths digits and
    // the point, then the whole part with at least one digit. Example: 12.5 with "0.000" gives n
    // 1250 and "12.500"; -0.05 gives "-0.05".
    for (qsizetype i = 4; i < len; ++i) *--p = '0';
    unsigned long long rest = static_cast<unsigned long long>(n < 0 ? -n : n);
    *--p = char('0' + rest % 10);
    *--p = char('0' + rest / 10 % 10);
    *--p = '.';
    rest /= 100;
    do {
        *--p = char('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (n < 0) *--p = '-';
    return QString::fromLatin1(p, end - p);
}
} // namespace

QString formatNumber(double v, const QString& pattern) {
    if (QString text = hundredthsText(v, pattern); !text.isNull()) return text;
    bool endless = false;
    return formatPattern(v, pattern, endless);
}

std::optional<QString> formatFiniteNumber(double v, const QString& pattern) {
    // endless starts true for a value that is not finite, and formatPattern sets it when percent
    // signs push the number out of range, so either case gives no text. This path never takes the
    // hundredths shortcut.
    bool endless = !std::isfinite(v);
    QString text = formatPattern(v, pattern, endless);
    if (endless) return std::nullopt;
    return text;
}

QString formatDateTime(const QDateTime& when, const QString& pattern) {
    if (!when.isValid()) return {};
    // An empty pattern means month/day/two-digit year with hours, minutes and seconds.
    if (pattern.isEmpty()) return formatDateTime(when, QStringLiteral("mm/dd/yy hh:nn:ss"));
    const QDate date = when.date();
    const QTime time = when.time();
    const char16_t* s = reinterpret_cast<const char16_t*>(pattern.constData());
    const int len = int(pattern.size());

    bool twelveHour = false;
    // Once any AM/PM marker appears anywhere in the pattern, every hour uses the 12-hour clock,
    // even an hour that comes before the marker.
    for (int i = 0; i < len && !twelveHour; ++i) twelveHour = ampmAt(s + i, len - i) > 0;

    QString out;
    out.reserve(len + 8);
    bool afterHour = false;
    for (int i = 0; i < len;) {
        const char16_t c = s[i];
        const char16_t lc = lower(c);
        int run = 1;
        while (i + run < len && lower(s[i + run]) == lc) ++run;
        if (c == u'\\' && i + 1 < len) { out += QChar(s[i + 1]); i += 2; continue; }
        if (c == u'"') {
            int j = i + 1;
            while (j < len && s[j] != u'"') out += QChar(s[j++]);
            i = j + 1;
            continue;
        }
        // A point followed by zeros shows fractions of a second from the milliseconds: at 123 ms,
        // ".00" gives ".12" and ".00000" gives ".12300".
        if (c == u'.' && i + 1 < len && s[i + 1] == u'0') {
            int zeros = 1;
            while (i + 1 + zeros < len && s[i + 1 + zeros] == u'0') ++zeros;
            QString frac = QStringLiteral("%1").arg(time.msec(), 3, 10, QChar(u'0'));
            frac = zeros <= 3 ? frac.left(zeros) : frac + QString(zeros - 3, QChar(u'0'));
            out += QChar(u'.') + frac;
            i += 1 + zeros;
            continue;
        }
        if (lc == u'a') {
            if (const int n = ampmAt(s + i, len - i)) {
                const bool pm = time.hour() >= 12;
                const bool shortForm = n == 3;  // "A/P"
                QString mark = QLatin1String(pm ? (shortForm ? "P" : "PM") : (shortForm ? "A" : "AM"));
                // A lower-case first letter asks for a lower-case marker; "ampm" (n = 4) gives the
                // two-letter form, as "AM/PM" does.
                if (s[i] == u'a') mark = mark.toLower();
                out += mark;
                i += n;
                continue;
            }
        }
        if (!isDateLetter(c)) { out += QChar(c); ++i; continue; }

        // Most letters use at most two of their run; the rest of a longer run starts a new token.
        int used = std::min(run, 2);
        bool hourToken = false;
        switch (lc) {
        case u'd':
            used = std::min(run, 4);
            // d and dd give the day number, ddd a three-letter day name, dddd the full name. Qt
            // counts Monday as day 1, which matches the order of kDays.
            if (used <= 2) putNumber(out, date.day(), used);
            else if (used == 3) out += QLatin1String(kDays[date.dayOfWeek() - 1], 3);
            else out += QLatin1String(kDays[date.dayOfWeek() - 1]);
            break;
        case u'm': {
            used = std::min(run, 4);
            // m or mm means minutes right after an hour token, or when the next date letter past
            // any literals is s; otherwise it means the month. Literals such as ':' leave
            // afterHour as it is, so "hh:mm" and "mm:ss" show minutes and "mm/dd" shows the month.
            bool minute = used <= 2 && afterHour;
            if (used <= 2 && !minute) {  // "mm" just before the seconds is minutes too
                int j = i + used;
                while (j < len && !isDateLetter(s[j]) && s[j] != u'"' && s[j] != u'\\') ++j;
                minute = j < len && lower(s[j]) == u's';
            }
            if (minute) putNumber(out, time.minute(), used);
            else if (used <= 2) putNumber(out, date.month(), used);
            else if (used == 3) out += QLatin1String(kMonths[date.month() - 1], 3);
            else out += QLatin1String(kMonths[date.month() - 1]);
            break;
        }
        case u'y':
            // yyyy and longer give a four-digit year, yy or yyy two digits, and a lone y the day
            // of the year.
            used = run >= 4 ? 4 : std::min(run, 2);
            if (used == 4) out += QStringLiteral("%1").arg(date.year(), 4, 10, QChar(u'0'));
            else if (used == 2) putNumber(out, ((date.year() % 100) + 100) % 100, 2);
            else out += QString::number(date.dayOfYear());
            break;
        case u'h': {
            int h = time.hour();
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            if (twelveHour) h = h % 12 == 0 ? 12 : h % 12;
            putNumber(out, h, used);
            hourToken = true;
            break;
        }
        case u'n': putNumber(out, time.minute(), used); break;
        case u's': putNumber(out, time.second(), used); break;
        // q is the quarter, month 5 giving 2. w counts Sunday as 1, so Monday (Qt's 1) is 2 and
        // Sunday (7) is 1.
        case u'q': used = 1; out += QString::number((date.month() + 2) / 3); break;
        case u'w': used = 1; out += QString::number(date.dayOfWeek() % 7 + 1); break;
        }
        // afterHour is set again by every date token, so only the token right after an hour can be
        // read as minutes through it.
        afterHour = hourToken;
        i += used;
    }
    return out;
}

// ---------------------------------------------------------------- Value

bool Value::isNumeric() const {
    // A text counts only when all of it is one number, though otherNumber still reads leading
    // digits from any text.
    return kind_ == Kind::Number || (kind_ == Kind::Text && isNumericText(text_));
}

// An empty value reads as 0.
double Value::otherNumber() const { return kind_ == Kind::Text ? textValue(text_) : 0.0; }

QString Value::toText() const {
    switch (kind_) {
    case Kind::Text: return text_;
    case Kind::Number: return numberText(num_);
    case Kind::Empty: break;
    }
    return {};
}

bool Value::operator==(const Value& o) const {
    // A number meets a number, an empty value or a numeric text by value;
    // everything else (two texts above all) compares as exact text.
    if (isNumber() || o.isNumber()) {
        // Example: the number 5 equals the text "5.0", the texts "5" and "5.0" differ, and the
        // number 5 and the text "abc" are compared as texts.
        auto numericSide = [](const Value& x) { return !x.isText() || isNumericText(x.text_); };
        if (numericSide(*this) && numericSide(o)) return toNumber() == o.toNumber();
    }
    return toText() == o.toText();
}
