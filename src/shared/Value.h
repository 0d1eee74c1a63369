#pragma once
// The program's dynamic value: empty, a number or a text, converted on use.
// Every room converts through these functions; nobody re-parses numbers by hand.
#include <QString>
#include <QDateTime>
#include <concepts>
#include <cstdint>
#include <optional>

// -1 / 0 flags, as stored in the program's 16-bit switches.
using Flag = std::int16_t;
constexpr Flag kTrue = -1;
constexpr Flag kFalse = 0;
inline Flag toFlag(bool b) { return b ? kTrue : kFalse; }

// The number at the start of a text: blanks, tabs and line feeds anywhere are
// ignored ("1 2" reads 12), reading stops at the first character that cannot
// continue the number, "." is always the decimal point, "&H"/"&O" start
// hexadecimal/octal digits, an exponent is allowed; no number gives 0.
double textValue(const QString& text);

// "0" to "9" and nothing else: the digits every number reader takes.
constexpr bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
inline bool isAsciiDigit(QChar c) { return isAsciiDigit(c.unicode()); }

// True when the whole text (blanks around it allowed) is one number.
bool isNumericText(const QString& text);

// Whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
std::int64_t roundHalfEven(double v);

// The same whole number for a number read from a file or a line, whose range
// is tested before it is converted: nothing for a number no 64-bit whole
// number holds (1e300, infinity) or for no number at all (NaN), so that the
// reader gives its own error or default instead of a saturated value.
std::optional<std::int64_t> checkedWhole(double v);

// The same number in single precision, for a number read from a line:
// nothing for one beyond what single precision holds (or no number at all), so
// that the reader gives its overflow instead of keeping an endless value.
std::optional<float> checkedSingle(double v);

// Switch parameter: on when the upper-cased text contains "ON" anywhere or its
// value is exactly 1; off otherwise.
bool switchOn(const QString& param);

// General number text: "0.5", "-12.25", "10", up to 15 significant digits,
// exponent form ("1E+20", "1E-07") for very large and very small magnitudes.
QString numberText(double v);

// Single-precision general text: as numberText with at most 7 significant digits.
QString singleText(double v);

// Short form: a blank before a number that is not negative, no zero before the
// point for magnitudes below 1: " .5", "-.25", " 12", " 0".
QString shortText(double v);

// Short form without its leading blank (the data log's form): ".5", "-.25", "12".
QString bareShortText(double v);

// Formats with the number patterns the program quotes: "0.00", ".00", "0.0",
// "0", "#.##", "0.000" ... (digits after the point fixed by the count of 0/#,
// '0' before the point keeps the leading zero, '#' drops it and trailing zeros).
QString formatNumber(double v, const QString& pattern);
// The same, or nothing for a number beyond the range of numbers, given or
// made so by the pattern's percent signs (1E307 with "0%"), so that the
// caller can fail as an overflow instead of keeping an endless text.
std::optional<QString> formatFiniteNumber(double v, const QString& pattern);

// Date/time with the program's patterns: "mm/dd/yy hh:mm:ss", "hh:mm:ss",
// "mm/dd/yy", "yyyy", "hh:mm", "nn" minutes, ".00" hundredths ... In these
// patterns "mm" right after "hh:" means minutes, elsewhere months.
QString formatDateTime(const QDateTime& when, const QString& pattern);

class Value {
public:
    enum class Kind { Empty, Number, Text };

    Value() = default;
    Value(double n) : kind_(Kind::Number), num_(n) {}
    Value(int n) : kind_(Kind::Number), num_(n) {}
    Value(std::int64_t n) : kind_(Kind::Number), num_(static_cast<double>(n)) {}
    Value(const QString& t) : kind_(Kind::Text), text_(t) {}
    Value(const char* t) : kind_(Kind::Text), text_(QString::fromUtf8(t)) {}
    Value(const Value&) = default;
    Value(Value&&) noexcept = default;
    Value& operator=(Value&&) noexcept = default;
    // A value copied where it already is (a kept colour written value after
    // value) leaves its text's storage as it is.
    Value& operator=(const Value& o) {
        kind_ = o.kind_;
        num_ = o.num_;
        if (!sameText(o.text_)) text_ = o.text_;
        return *this;
    }
    // A number kept where a value was: the common case on the data path, so
    // it costs no temporary and leaves a text's storage only when there was one.
    // Doubles alone: "v = {}" still empties and other numbers convert as before.
    template <typename D>
        requires std::same_as<D, double>
    Value& operator=(D n) {
        kind_ = Kind::Number;
        num_ = n;
        if (!text_.isNull()) text_ = QString();
        return *this;
    }
    // A text kept where a value was; a text it already shares (a line's stamp
    // kept value after value) is left as it is.
    template <typename S>
        requires std::same_as<S, QString>
    Value& operator=(const S& t) {
        kind_ = Kind::Text;
        num_ = 0.0;
        if (!sameText(t)) text_ = t;
        return *this;
    }

    Kind kind() const { return kind_; }
    bool isEmpty() const { return kind_ == Kind::Empty; }
    bool isNumber() const { return kind_ == Kind::Number; }
    bool isText() const { return kind_ == Kind::Text; }
    // A number, or a text that is one number.
    bool isNumeric() const;

    // Number: itself; text: textValue; empty: 0.
    double toNumber() const { return kind_ == Kind::Number ? num_ : otherNumber(); }
    // Whole number with halves to even.
    std::int64_t toWhole() const { return roundHalfEven(toNumber()); }
    // Text: itself; number: numberText; empty: "".
    QString toText() const;
    // Non-zero number (a text by its value) is true; empty is false.
    bool toBool() const { return toNumber() != 0.0; }

    // Numbers compare as numbers when both sides are numeric, else as texts;
    // two texts always compare as texts, exactly ("3" differs from "3.0").
    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

private:
    double otherNumber() const;
    bool sameText(const QString& t) const {
        return text_.isSharedWith(t) && text_.constData() == t.constData() && text_.size() == t.size();
    }

    Kind kind_ = Kind::Empty;
    double num_ = 0.0;
    QString text_;
};
