/*
 * Checks how the value layer reads numbers from text, rounds halves to even, reads switch words,
 * writes numbers and dates as text, decides whether a text is numeric, and converts, compares and
 * assigns Value objects. Most tests are table-driven: each row pairs an input with its expected
 * result, and SCOPED_TRACE tags each failure with the row that caused it. A few single checks
 * after a loop cover cases a table row cannot hold, such as infinity, NaN or a null date. The
 * tests share nothing but the helper that turns a QString into std::string.
 */
#include "shared/Value.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// Converting to std::string lets EXPECT_EQ print both sides as readable text when a row fails.
std::string s(const QString& q) { return q.toStdString(); }

// One row for textValue: the input text and the number its leading part should yield.
struct TextCase {
    const char* text;
    double value;
};

// textValue reads only the leading number and ignores the rest: "12abc" gives 12, and "3.4.5"
// stops at the second point with 3.4. Spaces, tabs and line feeds are skipped even between digits
// ("1 2" gives 12, "&H 1 F" gives 31), but a leading carriage return stops the read ("\r5" gives
// 0). Eight-digit hex reads as signed 32-bit, so &HFFFFFFFF is -1 and &H80000000 is -2147483648.
// An exponent with no digits is dropped ("1e+" gives 1), and D works like E ("1d2" gives 100).
TEST(ValueText, NumberAtTheStartOfAText) {
    const std::vector<TextCase> rows = {
        {"12abc", 12},       {" 1 2", 12},       {"\t3.5", 3.5},     {"1\n2", 12},
        {"&H1F", 31},        {"&hff", 255},      {"&O17", 15},       {"&o17", 15},
        {"&H00FF00", 65280}, {"&HFFFF", 65535},  {"&HFFFFFFFF", -1}, {"&H7FFFFFFF", 2147483647},
        {"&H80000000", -2147483648.0},           {"&H", 0},          {"&X12", 0},
        {"&H 1 F", 31},      {"&H1G", 1},        {"1e3", 1000},      {"1.5E-2", 0.015},
        {"1E+2", 100},       {"1d2", 100},       {"1e", 1},          {"1e+", 1},
        {"1ex", 1},          {"-.5", -0.5},      {"+4", 4},          {"- 4", -4},
        {"abc", 0},          {"", 0},            {"1,5", 1},         {"3.4.5", 3.4},
        {"--1", 0},          {".", 0},           {"-.", 0},          {"0.05", 0.05},
        {"007", 7},          {"12.", 12},        {".25x", 0.25},     {"1 e 3", 1000},
        {"\r5", 0},          {"0.1", 0.1},       {"123456789012345678", 123456789012345678.0},
        {"0000000000000000000000000000000000000000000000000123", 123},
        {"1234567890123456789012345678901234567890123456789", 1.234567890123456789e48},
        {"1e-400", 0},
    };
    for (const TextCase& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_DOUBLE_EQ(textValue(QString::fromUtf8(r.text)), r.value);
    }
    // An exponent past the double range overflows to infinity, while 1e-400 in the table
    // underflows to 0.
    EXPECT_TRUE(std::isinf(textValue(QStringLiteral("1e400"))));
    // Negative zero text comes back as plain zero with its sign bit cleared.
    EXPECT_FALSE(std::signbit(textValue(QStringLiteral("-0"))));
}

// Exact halves go to the even whole number: 2.5 to 2, 3.5 to 4, -2.5 to -2. Any value off the half
// goes to the nearest whole, so 2.5001 gives 3. 1e10 + 0.5 is still an exact half in a double, so
// it rounds down to the even 10000000000.
TEST(ValueRounding, HalvesGoToTheEvenNeighbour) {
    const std::vector<std::pair<double, std::int64_t>> rows = {
        {2.5, 2},   {3.5, 4},  {-2.5, -2}, {-3.5, -4},  {0.5, 0},          {1.5, 2},
        {2.4999, 2}, {2.5001, 3}, {-0.4, 0}, {-0.6, -1}, {1e10, 10000000000}, {1e10 + 0.5, 10000000000},
        {0, 0},     {7, 7},
    };
    for (const auto& [v, want] : rows) {
        SCOPED_TRACE(v);
        EXPECT_EQ(roundHalfEven(v), want);
    }
    // NaN becomes 0, and a value beyond the int64 range saturates at the largest int64.
    EXPECT_EQ(roundHalfEven(std::nan("")), 0);
    EXPECT_EQ(roundHalfEven(1e300), std::numeric_limits<std::int64_t>::max());
    // Text converts to a whole number by the same rule, so "2.5" becomes 2, not 3.
    EXPECT_EQ(Value(QStringLiteral("2.5")).toWhole(), 2);
}

// switchOn is true when the text contains ON in any case, which makes NONE and BUTTON count. It is
// also true when the text's number is exactly 1 ("1.0", "1e0", " 1 "). The texts 0.99, -1, 2 and
// yes are all off.
TEST(ValueSwitch, OnWhenTheTextHoldsOnOrIsOne) {
    const std::vector<std::pair<const char*, bool>> rows = {
        {"ON", true},  {" on", true},  {"NONE", true}, {"BUTTON", true}, {"1", true},
        {" 1 ", true}, {"1.0", true},  {"1e0", true},  {"0", false},     {"", false},
        {"OFF", false}, {"2", false},  {"yes", false}, {"0.99", false},  {"-1", false},
    };
    for (const auto& [text, on] : rows) {
        SCOPED_TRACE(text);
        EXPECT_EQ(switchOn(QString::fromUtf8(text)), on);
    }
}

// One row for the plain number writers: the input number and its expected text.
struct NumberCase {
    double v;
    const char* text;
};

// numberText keeps up to 15 significant digits, so 0.1 + 0.2 prints 0.3 and 1/3 prints fifteen 3s.
// It switches to exponent form, with at least two exponent digits, from 1E+15 up and for small
// values such as 1.5E-07, while 0.0001 stays plain. singleText keeps 7 digits, so 16777217 becomes
// 1.677722E+07. shortText drops the 0 before the point and puts a space where a minus sign would
// go. bareShortText drops the 0 the same way but adds no space.
TEST(ValueNumberText, GeneralSingleShortAndBareShort) {
    const std::vector<NumberCase> general = {
        {0.5, "0.5"},   {-12.25, "-12.25"}, {10, "10"},           {0, "0"},        {-0.0, "0"},
        {1e20, "1E+20"}, {1.5e-7, "1.5E-07"}, {123456789012345678.0, "1.23456789012346E+17"},
        {0.1 + 0.2, "0.3"}, {123456789012345.0, "123456789012345"}, {1e15, "1E+15"},
        {0.0001, "0.0001"}, {-1e-20, "-1E-20"}, {1.0 / 3, "0.333333333333333"},
    };
    for (const NumberCase& r : general) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(s(numberText(r.v)), r.text);
    }
    const std::vector<NumberCase> single = {
        {2.5, "2.5"}, {100, "100"}, {-123456, "-123456"}, {1 / 3.0, "0.3333333"},
        {0, "0"},     {1e7, "1E+07"}, {0.1, "0.1"},        {16777217, "1.677722E+07"},
    };
    for (const NumberCase& r : single) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(s(singleText(r.v)), r.text);
    }
    const std::vector<NumberCase> shortForm = {
        {0.5, " .5"}, {-0.25, "-.25"}, {12, " 12"}, {0, " 0"}, {-0.0, " 0"}, {-3, "-3"},
        {1e20, " 1E+20"}, {1.5e-7, " 1.5E-07"}, {10.5, " 10.5"},
    };
    for (const NumberCase& r : shortForm) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(s(shortText(r.v)), r.text);
    }
    const std::vector<NumberCase> bare = {
        {0.5, ".5"}, {-0.25, "-.25"}, {16, "16"}, {0, "0"}, {-7.5, "-7.5"}, {1e20, "1E+20"},
    };
    for (const NumberCase& r : bare) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(s(bareShortText(r.v)), r.text);
    }
}

// isNumericText needs the whole text, apart from surrounding blanks (including tabs, CR and LF),
// to be one number. Unlike textValue, it rejects trailing letters ("5a"), inner spaces ("1 2"), a
// bare sign or point, an exponent without digits, and a hex prefix without digits.
TEST(ValueNumeric, WholeTextIsOneNumber) {
    const std::vector<std::pair<const char*, bool>> rows = {
        {" 5 ", true},  {"5", true},    {"-5", true},  {"+5", true},  {".5", true},  {"5.", true},
        {"1e3", true},  {"1.5E-2", true}, {"&H1F", true}, {"&O17", true}, {"\t7\r\n", true},
        {"5a", false},  {"", false},    {" ", false},  {".", false},  {"-", false},  {"1e", false},
        {"1 2", false}, {"1,5", false}, {"&H", false}, {"&HG", false}, {"abc", false}, {"1e+", false},
    };
    for (const auto& [text, numeric] : rows) {
        SCOPED_TRACE(text);
        EXPECT_EQ(isNumericText(QString::fromUtf8(text)), numeric);
    }
}

// One row for formatNumber: the number, the pattern and the expected text.
struct PatternCase {
    double v;
    const char* pattern;
    const char* text;
};

// Rounding is decimal and half up on the digits shown: 2.675 with 0.00 gives 2.68 and 0.125 gives
// 0.13, unlike roundHalfEven. In a pattern, 0 forces a digit and # shows one only when needed,
// keeping the point even with no decimals, as in "2.". A comma groups thousands, or divides by
// 1000 when it comes last. % multiplies by 100, and E+ or E- selects exponent form. Semicolons
// split the positive, negative and zero sections. An empty pattern falls back to general text, and
// named formats such as Fixed, Standard and Yes/No are recognised.
TEST(ValuePattern, NumberPatterns) {
    const std::vector<PatternCase> rows = {
        {3.14159, "0.00", "3.14"},   {0.5, ".00", ".50"},        {1.5, ".00", "1.50"},
        {0.456, "0.0", "0.5"},       {2.5, "0", "3"},            {0.125, "0.00", "0.13"},
        {2.675, "0.00", "2.68"},     {-0.5, "0.0", "-0.5"},      {0.5, "#.##", ".5"},
        {2, "#.##", "2."},           {12, "0.#", "12."},         {12.34, "0.#", "12.3"},
        {50, "0.#", "50."},          {12.34, "0.000", "12.340"}, {7, "000", "007"},
        {1234, "000", "1234"},       {99.96, "0.0", "100.0"},    {0.999, "0.00", "1.00"},
        {0, "0.00", "0.00"},         {0, "#", ""},               {1234567.891, "#,##0.00", "1,234,567.89"},
        {12, "#,##0", "12"},         {1234567, "#,##0,", "1,235"}, {0.256, "0%", "26%"},
        {12345, "0.00E+00", "1.23E+04"}, {0.00012, "0.00E+00", "1.20E-04"}, {5, "0.0E-0", "5.0E0"},
        {-3, "0;(0)", "(3)"},        {0, "0;(0);\"zero\"", "zero"}, {-3, "0;;\"zero\"", "-3"},
        {5, "abc", "abc"},           {5, "", "5"},               {0.5, "", "0.5"},
        {5, "$0.00", "$5.00"},       {-5, "$0.00", "-$5.00"},    {5, "\\#0", "#5"},
        {5, "\"n=\"0", "n=5"},       {12345, "00-00", "123-45"}, {1.25, "0.0#", "1.25"},
        {1.5, "0.0#", "1.5"},        {-0.001, "0.00", "-0.00"},  {1234.5, "Fixed", "1234.50"},
        {1234.5, "Standard", "1,234.50"}, {0, "Yes/No", "No"},   {-1, "On/Off", "On"},
        // plot times, whole hundredths of a second, and numbers near them
        {0.05, "0.000", "0.050"},    {-0.05, "0.000", "-0.050"}, {-0.0, "0.000", "0.000"},
        {0.29, "0.000", "0.290"},    {1234567.89, "0.000", "1234567.890"}, {99.99, "0.00", "99.99"},
        {-7.1, "0.0000", "-7.1000"}, {0.285, "0.000", "0.285"},  {0.2851, "0.00", "0.29"},
        {0.995, "0.00", "1.00"},     {9999999999.99, "0.000", "9999999999.990"},
        {123456789012.34, "0.000", "123456789012.340"}, {1e13, "0.000", "10000000000000.000"},
    };
    for (const PatternCase& r : rows) {
        // The trace names both the pattern and the number because many rows share one pattern.
        SCOPED_TRACE(std::string(r.pattern) + " on " + std::to_string(r.v));
        EXPECT_EQ(s(formatNumber(r.v, QString::fromUtf8(r.pattern))), r.text);
    }
}

// One row for formatDateTime: a pattern and the text it should give for the fixed moment below.
struct DateCase {
    const char* pattern;
    const char* text;
};

// The letters mm mean the month, except after an hour or before seconds, where they mean minutes
// ("hh:mm", "mm:ss", "hh-mm-ss"); nn is always minutes. Pattern letters are case-insensitive.
// Zeros after a point give fractions of a second, truncated from the milliseconds, so 270 ms gives
// .27 and .2. AM/PM and a/p switch to a 12-hour clock, and q gives the quarter. Quoted text,
// backslash-escaped characters and other characters such as "_" are copied unchanged.
TEST(ValueDate, DateAndTimePatterns) {
    // The afternoon hour exercises the 12-hour conversion, and the 270 ms show that fractions are
    // truncated.
    const QDateTime when(QDate(2024, 6, 30), QTime(14, 5, 9, 270));
    const std::vector<DateCase> rows = {
        {"mm/dd/yy hh:mm:ss", "06/30/24 14:05:09"}, {"hh:mm:ss", "14:05:09"},
        {"mm/dd/yy", "06/30/24"},                   {"mm/dd/yyyy", "06/30/2024"},
        {"MM/DD/YY", "06/30/24"},                   {"yyyy", "2024"},
        {"hh:mm", "14:05"},                         {"nn", "05"},
        {"dd", "30"},                               {"ss", "09"},
        {"mm", "06"},                               {"mm:ss", "05:09"},
        {"hh:mm:ss.00", "14:05:09.27"},             {"mm/dd/yy hh:mm:ss.00", "06/30/24 14:05:09.27"},
        {".00", ".27"},                             {"ss.0", "09.2"},
        {"mm-dd", "06-30"},                         {"hh-mm-ss", "14-05-09"},
        {"mm-dd-yy", "06-30-24"},                   {"h:n:s", "14:5:9"},
        {"m/d/yyyy", "6/30/2024"},                  {"hh:mm AM/PM", "02:05 PM"},
        {"h a/p", "2 p"},                           {"mmm ddd", "Jun Sun"},
        {"mmmm dddd", "June Sunday"},               {"dd.mm.yy", "30.06.24"},
        {"\"at\" hh\\h", "at 14h"},                 {"q", "2"},
        {"x_hh", "x_14"},
    };
    for (const DateCase& r : rows) {
        SCOPED_TRACE(r.pattern);
        EXPECT_EQ(s(formatDateTime(when, QString::fromUtf8(r.pattern))), r.text);
    }
    // Hour 0 on a 12-hour clock prints as 12.
    EXPECT_EQ(s(formatDateTime(QDateTime(QDate(2024, 1, 2), QTime(0, 7, 0)), QStringLiteral("hh:mm AM/PM"))),
              "12:07 AM");
    // A null QDateTime formats to empty text.
    EXPECT_EQ(s(formatDateTime(QDateTime(), QStringLiteral("hh:mm"))), "");
}

// A default Value is empty: empty text, number 0, false and not numeric.
TEST(ValueConversion, ConversionsAndComparison) {
    const Value empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(s(empty.toText()), "");
    EXPECT_EQ(empty.toNumber(), 0.0);
    EXPECT_FALSE(empty.toBool());
    EXPECT_FALSE(empty.isNumeric());

    // The expected text, number, numeric flag and truth for one constructed Value.
    struct Row {
        Value v;
        const char* text;
        double number;
        bool numeric;
        bool truth;
    };
    // Text keeps its exact spelling, while its number comes from its leading part, so "12abc" is
    // 12 but not numeric. Truth follows the number, so "abc" is false and "5a" is true.
    const std::vector<Row> rows = {
        {Value(0.5), "0.5", 0.5, true, true},
        {Value(3), "3", 3, true, true},
        {Value(std::int64_t(-4)), "-4", -4, true, true},
        {Value(0.0), "0", 0, true, false},
        {Value("12abc"), "12abc", 12, false, true},
        {Value(QStringLiteral(" 5 ")), " 5 ", 5, true, true},
        {Value("5a"), "5a", 5, false, true},
        {Value("abc"), "abc", 0, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(s(r.v.toText()), r.text);
        EXPECT_DOUBLE_EQ(r.v.toNumber(), r.number);
        EXPECT_EQ(r.v.isNumeric(), r.numeric);
        EXPECT_EQ(r.v.toBool(), r.truth);
    }

    struct Cmp {
        Value a, b;
        bool equal;
    };
    // A number equals a text only when the text is numeric with the same value: "3" equals 3.0,
    // but "3a" does not. Two texts compare as text, case-sensitively, so "3" and "3.0" differ. An
    // empty Value equals 0 and blank text.
    const std::vector<Cmp> cmps = {
        {Value(3.0), Value("3"), true},      {Value("3"), Value(3), true},
        {Value(3.0), Value(" 3.0 "), true},  {Value("a"), Value("A"), false},
        {Value("a"), Value("a"), true},      {Value("3"), Value("3.0"), false},
        {Value(3.0), Value("3a"), false},    {Value(0.0), Value(), true},
        {Value(), Value(), true},            {Value(), Value(""), true},
        {Value(2.5), Value(2.5), true},      {Value(2), Value(3), false},
    };
    // The comparison rows have no names, so the trace uses the index.
    for (std::size_t i = 0; i < cmps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cmps[i].a == cmps[i].b, cmps[i].equal);
        EXPECT_EQ(cmps[i].a != cmps[i].b, !cmps[i].equal);
    }
}

} // namespace

// Values written over one another keep exactly what was written last: a
// number over a text, a text over a number, the same shared text again, and
// an empty value and other kinds of numbers as before.
TEST(ValueAssignment, LastWrittenKindAndContentHold) {
    // The stamp's leading number is 12, so every step that writes it expects toNumber to give 12.
    const QString stamp = QStringLiteral("12/13/26 10:00:00");
    const Value keptStamp(stamp);
    // Each step writes into the same Value, so every step also depends on the result of the one
    // before.
    struct Step {
        const char* name;
        std::function<void(Value&)> write;
        Value::Kind kind;
        const char* text;
        double number;
    };
    // Copying blank text keeps the Text kind, unlike an emptied value, although both read as empty
    // text and 0.
    const std::vector<Step> steps = {
        {"number over text", [](Value& v) { v = 2.5; }, Value::Kind::Number, "2.5", 2.5},
        {"text over number", [&](Value& v) { v = stamp; }, Value::Kind::Text, "12/13/26 10:00:00", 12},
        {"same text again", [&](Value& v) { v = stamp; }, Value::Kind::Text, "12/13/26 10:00:00", 12},
        {"other text", [](Value& v) { v = QStringLiteral("?"); }, Value::Kind::Text, "?", 0},
        {"whole number", [](Value& v) { v = 7; }, Value::Kind::Number, "7", 7},
        {"emptied", [](Value& v) { v = {}; }, Value::Kind::Empty, "", 0},
        {"text over empty", [](Value& v) { v = QStringLiteral("3.0"); }, Value::Kind::Text, "3.0", 3},
        {"number over empty text", [](Value& v) { v = -0.25; }, Value::Kind::Number, "-0.25", -0.25},
        {"text value copied", [&](Value& v) { v = keptStamp; }, Value::Kind::Text, "12/13/26 10:00:00", 12},
        {"same value copied again", [&](Value& v) { v = keptStamp; }, Value::Kind::Text, "12/13/26 10:00:00", 12},
        {"number value copied", [](Value& v) { const Value n(4.5); v = n; }, Value::Kind::Number, "4.5", 4.5},
        {"blank text value copied", [](Value& v) { const Value t(QStringLiteral("")); v = t; }, Value::Kind::Text, "", 0},
        {"empty value copied", [](Value& v) { const Value e; v = e; }, Value::Kind::Empty, "", 0},
    };
    // Starting as text makes the first step write a number over text.
    Value v(QStringLiteral("abc"));
    for (const Step& st : steps) {
        SCOPED_TRACE(st.name);
        st.write(v);
        EXPECT_EQ(v.kind(), st.kind);
        EXPECT_EQ(s(v.toText()), st.text);
        EXPECT_DOUBLE_EQ(v.toNumber(), st.number);
    }
    // A copy of a value keeps its text after the original is written over.
    Value kept = v = stamp;
    // Writing v after the chained assignment must leave kept, which was copied from v, unchanged.
    v = 1.0;
    EXPECT_EQ(s(kept.toText()), "12/13/26 10:00:00");
    EXPECT_EQ(v, Value(1.0));
    // And so does a value copied over another.
    Value copied;
    copied = kept;
    kept = QStringLiteral("other");
    EXPECT_EQ(s(copied.toText()), "12/13/26 10:00:00");
    // The copied text stays a non-null QString, so code that tells a null QString from an empty
    // one sees a real value.
    EXPECT_FALSE(copied.toText().isNull());
}
