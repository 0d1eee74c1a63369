#pragma once
// The reader of plain decimals, the form nearly every data field and stored
// segment takes. It is inline because it runs for every field of every line:
// a call apiece would cost as much as the reading.
#include <QChar>
#include <cstddef>
#include <cstdint>

namespace plaindecimal {
// The reading itself. With lookAtEnd false the text must hold, before end,
// a character that ends every number (a line's CR): reading stops there at
// the latest, so no character needs a look at where the text ends.
// With judge set, general is also said: whether the text read is the very
// text numberText writes for the number (no sign on a zero, no leading
// zero but a lone one, no trailing zero or bare point, no exponent needed),
// judged from what the reading has in hand; and bare: whether it is general
// with no zero before a point, the form the data log writes ("0.5" is
// general, not bare; ".5" is neither).
template <bool lookAtEnd, bool judge = false>
inline bool read(const QChar*& p, const QChar* end, double& n, const QChar*& point, bool* general = nullptr,
                 bool* bare = nullptr) {
    static constexpr double kTens[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char16_t* q = reinterpret_cast<const char16_t*>(p);
    const char16_t* const e = reinterpret_cast<const char16_t*>(end);
    const auto inside = [e](const char16_t* at) { return !lookAtEnd || at < e; };
    const bool neg = inside(q) && *q == u'-';
    q += neg;
    // The whole part and the fraction are each one run of digits: reading
    // them apart needs no flag for the point, and their lengths count the
    // digits. The mantissa may wrap on a run of more than 15 digits, which
    // is refused below.
    std::uint64_t mantissa = 0;
    const char16_t* const whole = q;
    // The character that ends the whole part is known by its distance from
    // "0" as well: a point is two below it.
    unsigned d = 0;
    for (; inside(q) && (d = unsigned(*q) - u'0') <= 9; ++q) mantissa = mantissa * 10 + d;
    std::ptrdiff_t digits = q - whole, fraction = 0;
    point = nullptr;
    if (inside(q) && d == unsigned(u'.') - u'0') {
        point = reinterpret_cast<const QChar*>(q);
        const char16_t* const part = ++q;
        for (unsigned d; inside(q) && (d = unsigned(*q) - u'0') <= 9; ++q) mantissa = mantissa * 10 + d;
        fraction = q - part;
        digits += fraction;
    }
    p = reinterpret_cast<const QChar*>(q);
    // One unsigned comparison refuses both no digits and too many.
    if (std::size_t(digits) - 1 >= 15) return false;
    // A zero mantissa needs no case of its own: 0 over any power of ten is 0.
    const double v = double(std::int64_t(mantissa)) / kTens[fraction];
    n = neg ? -v : v;
    if constexpr (judge) {
        // The usual number is settled by two characters: its first digit, and
        // after a point its last one, each to be other than zero.
        const auto nonZeroDigit = [](char16_t c) { return unsigned(c) - u'1' <= 8; };
        if (nonZeroDigit(*whole)) {
            *general = *bare = !point || nonZeroDigit(q[-1]);
        } else if (*whole != u'0' || digits - fraction > 1) {
            *general = *bare = false; // ".5", "05"
        } else if (!point) {
            *general = *bare = !neg; // "0", but not "-0"
        } else {
            // "0." and digits: the mantissa is the fraction's own digits, so
            // at most three zeros follow the point (0.0001 and up) when it
            // is at least ten to the power fraction - 4.
            *general = nonZeroDigit(q[-1]) && (fraction < 4 || mantissa >= std::uint64_t(kTens[fraction - 4]));
            *bare = false;
        }
    }
    return true;
}
} // namespace plaindecimal

// A plain decimal at p: an optional "-", at most 15 digits and at most one
// point. Reading stops at the first other character, where p is left, and
// point is left at the point (null without one). Such a number is read
// exactly as textValue reads it (a whole mantissa over a power of ten is one
// correctly rounded division); false when there is none. On false, n and
// point say nothing and p stands somewhere past the number's start.
inline bool readPlainDecimal(const QChar*& p, const QChar* end, double& n, const QChar*& point) {
    return plaindecimal::read<true>(p, end, n, point);
}

// readPlainDecimal in a line that ends in its CR before end, as data lines
// do, that also says whether the field is written exactly as its number's
// general number text, so that it can stand for itself wherever that text is
// asked for, and whether it is also bare, as the data log writes it. The CR
// ends every number in the line, so the reading looks at each character only
// once.
inline bool readPlainFieldBeforeCr(const QChar*& p, const QChar* end, double& n, bool& general, bool& bare) {
    const QChar* point = nullptr;
    return plaindecimal::read<false, true>(p, end, n, point, &general, &bare);
}

// The same where the text need not end in a CR.
inline bool readPlainField(const QChar*& p, const QChar* end, double& n, bool& general, bool& bare) {
    const QChar* point = nullptr;
    return plaindecimal::read<true, true>(p, end, n, point, &general, &bare);
}
