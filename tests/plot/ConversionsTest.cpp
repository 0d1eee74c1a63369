#include "PlotFixture.h"
#include "core/ErrorLog.h"
#include "plot/Conversions.h"
#include "plot/PlainDecimal.h"
#include <cmath>
#include <cstring>

namespace {

class ConversionsTest : public PlotFixture {
protected:
    void SetUp() override {
        PlotFixture::SetUp();
        PlotState& p = Plot();
        p.TMin = 0;
        p.TMax = 100;
        p.AMin = 0;
        p.AMax = 10;
        p.AMul = 1;
        p.ALines = 10;
    }
    static double x(QString text) { return AconvertX(text).toNumber(); }
    static double y(QString text) { return AconvertY(text).toNumber(); }
    static double r(QString text) { return AconvertR(text).toNumber(); }
    static QString t(QString text) { return TConvert(text); }
};

TEST_F(ConversionsTest, PlainFieldPassesUnchanged) {
    QString field = "12.5,";
    QString converted = TConvert(field);
    EXPECT_EQ(converted, "12.5,");
    const Value v = AconvertX(converted);
    EXPECT_EQ(v.toText(), "12.5,");
    EXPECT_EQ(v.toNumber(), 12.5);
}

TEST_F(ConversionsTest, TimeSlotsKeepAndGiveBackTheLineTime) {
    session().lineTime = 42.17;
    EXPECT_EQ(t("t3"), " 42.17,");
    EXPECT_EQ(Plot().timeSlots[3], 42.17);
    session().lineTime = 50;
    EXPECT_EQ(t("L3"), " 42.17,");
    EXPECT_EQ(t("T12"), "T12"); // three characters: no slot form
    EXPECT_EQ(x("T12"), 0);
}

TEST_F(ConversionsTest, EmptySlotGivesTheCurrentTimeOrTheLinesOwnTime) {
    // The plot started at 10:00:00; five and a quarter seconds later:
    clock_.set(QDateTime(QDate(2024, 3, 5), QTime(10, 0, 5, 250)));
    EXPECT_EQ(t("L5"), " 5.25,");
    session().hisdLine = kTrue;
    session().lineTime = 7.5;
    EXPECT_EQ(t("L5"), " 7.5,");
}

TEST_F(ConversionsTest, ClockTimesCountFromThePlotStart) {
    EXPECT_NEAR(textValue(t("10:30:15")), 1815, 0.01);
    // A plot started at 23:50:00 whose current line is 1200 s old: 00:05:00 is the next day.
    clock_.set(QDateTime(QDate(2024, 3, 5), QTime(23, 50, 0)));
    ResetPlot();
    session().lineTime = 1200;
    EXPECT_NEAR(textValue(t("00:05:00")), 900, 0.01);
    EXPECT_THROW(t("99:99:zz"), RuntimeError);
}

struct FormCase {
    const char* text;
    double tMin, tMax, coorX1, coorX2;
    double expected;
};

class XForms : public ConversionsTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(XForms, GraduatedArea) {
    const FormCase c = GetParam();
    Plot().TMin = c.tMin;
    Plot().TMax = c.tMax;
    Plot().coorX1 = QString::number(c.coorX1);
    Plot().coorX2 = QString::number(c.coorX2);
    EXPECT_DOUBLE_EQ(x(c.text), c.expected) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Forms, XForms,
                         ::testing::Values(FormCase{"50A", 0, 100, 0, 20, 50}, FormCase{"-10A", 0, 100, 0, 20, -10},
                                           FormCase{"25F", 0, 100, 20, 20, 45}, FormCase{"25f,", 10, 110, 20, 20, 45},
                                           FormCase{"50P", 0, 100, 20, 60, 40}, FormCase{"50P", 0, 100, 60, 20, 80},
                                           FormCase{"+5", 0, 100, 0, 20, 5}));

struct YCase {
    const char* text;
    bool logY;
    double aMin, aMax;
    double expected;
};

class YForms : public ConversionsTest, public ::testing::WithParamInterface<YCase> {};

TEST_P(YForms, LinearAndLogarithmic) {
    const YCase c = GetParam();
    Plot().logY = c.logY;
    Plot().AMin = c.aMin;
    Plot().AMax = c.aMax;
    EXPECT_NEAR(y(c.text), c.expected, 1e-12) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Forms, YForms,
                         ::testing::Values(YCase{"50A", false, 0, 10, 5}, YCase{"D0", false, 0, 10, 9.7},
                                           YCase{"D2", false, 0, 10, 7.7}, YCase{"D12", false, 0, 10, 8.7},
                                           YCase{"d3", false, 0, 10, 0}, YCase{"+5", false, 0, 10, 5},
                                           YCase{"50A", true, 1, 1000, 1.5}, YCase{"100", true, 1, 1000, 2},
                                           YCase{"D1", true, 1, 1000, 3 - 1.3 * 3 / 16.0}));

TEST_F(ConversionsTest, MultiplierDividesAndZeroBecomesTiny) {
    Plot().AMul = 2;
    EXPECT_DOUBLE_EQ(y("8"), 4);
    EXPECT_DOUBLE_EQ(y("50A"), 2.5);
    Plot().AMul = 0;
    EXPECT_DOUBLE_EQ(y("1"), 10000);
    EXPECT_DOUBLE_EQ(Plot().AMul.toNumber(), 0.0001);
}

TEST_F(ConversionsTest, FullAreaUsesPageZeroScale) {
    Plot().plotMode = 1;
    Page& p0 = *pages().PicData;
    p0.setScaleLeft(0);
    p0.setScaleWidth(100);
    p0.setScaleTop(0);
    p0.setScaleHeight(255);
    EXPECT_NEAR(x("128A"), 50.196, 0.001);
    EXPECT_DOUBLE_EQ(y("0A"), 0);
    Plot().topGap = kTrue;
    EXPECT_DOUBLE_EQ(y("0A"), 70); // 70/255 of the height below the top
    EXPECT_DOUBLE_EQ(r("51A"), 20);
}

TEST_F(ConversionsTest, WidthIsALengthWithoutTheMinimum) {
    Plot().TMin = 0;
    Plot().TMax = 50;
    EXPECT_DOUBLE_EQ(r("10A"), 5);
    Plot().TMin = 20;
    Plot().TMax = 70;
    EXPECT_DOUBLE_EQ(r("10A"), 5);
    Plot().coorX1 = "10";
    Plot().coorX2 = "30";
    EXPECT_DOUBLE_EQ(r("50P"), 10);
}

TEST_F(ConversionsTest, LogarithmRepairsNonPositiveLimits) {
    Plot().logY = true;
    Plot().AMin = -5;
    Plot().AMax = 100;
    y("1");
    EXPECT_DOUBLE_EQ(Plot().AMin.toNumber(), 0.000001);
    EXPECT_DOUBLE_EQ(LogC(-4), -6); // the logarithm of AMin
    Plot().AMax = 0;
    y("1");
    EXPECT_DOUBLE_EQ(Plot().AMax.toNumber(), 0.000001);
}

TEST_F(ConversionsTest, RowFormWithoutRowsFails) {
    Plot().ALines = 0;
    EXPECT_THROW(y("D1"), RuntimeError);
}

// A reference point written in a form that refers to the reference points
// would convert itself without end; it takes the error path instead.
TEST_F(ConversionsTest, SelfReferringReferencePointFails) {
    for (const char* point : {"5F", "50P", "10f,"}) {
        Plot().coorX1 = point;
        EXPECT_THROW(x("25F"), RuntimeError) << point;
        Plot().coorY1 = point;
        EXPECT_THROW(y("25P"), RuntimeError) << point;
    }
    Plot().coorX1 = "50A"; // a form that needs no reference point is fine
    EXPECT_DOUBLE_EQ(x("10F"), 60);
}

TEST_F(ConversionsTest, ReferencePointMustBeANumber) {
    Plot().coorX1 = "";
    EXPECT_THROW(x("10F"), RuntimeError);
    Plot().coorX1 = "abc";
    EXPECT_THROW(x("10F"), RuntimeError);
    Plot().coorX1 = "12,"; // as the reference-point codes store it
    EXPECT_DOUBLE_EQ(x("10F"), 22);
    EXPECT_DOUBLE_EQ(x("10"), 10); // plain fields never look at the points
}

TEST_F(ConversionsTest, ReferencePercentOnTheValueAxisUsesTheUnitMultiplier) {
    Plot().coorY1 = "2";
    Plot().coorY2 = "6";
    Plot().AMul = 2;
    EXPECT_DOUBLE_EQ(y("50P"), 2); // (2 + 4 * 0.5) / 2
}

TEST_F(ConversionsTest, RealTimeLabels) {
    EXPECT_EQ(CRealT(12.5), "12.50");
    EXPECT_EQ(CRealT(-3), "-3.00");
    Plot().realTime = true;
    EXPECT_EQ(CRealT(-3), "-3.00");
    EXPECT_EQ(CRealT(3725.25), "11:02:05.25"); // plot started at 10:00:00
    // Rounded once to hundredths, carried into the seconds.
    EXPECT_EQ(CRealT(7.999), "10:00:08.00");
    EXPECT_EQ(CRealT(39.995), "10:00:40.00");
    EXPECT_EQ(CRealT(59.994), "10:00:59.99");
}

// Before the start (a history plot) the hundredths are those of the instant
// the label stands for, as after it: 0.8 s before 10:00:00 is 09:59:59.20.
TEST_F(ConversionsTest, ClockTimesBeforeTheStartKeepTheirHundredths) {
    const QDateTime start(QDate(2024, 3, 5), QTime(10, 0, 0));
    const struct {
        double t;
        const char* label;
    } cases[] = {{-0.8, "09:59:59.20"},  {-12.3, "09:59:47.70"}, {-47.8, "09:59:12.20"},
                 {-1, "09:59:59.00"},    {-0.005, "09:59:59.99"}, {-0.004, "10:00:00.00"},
                 {-59.999, "09:59:00.00"}, {12.3, "10:00:12.30"}};
    for (const auto& c : cases) {
        const ClockReading r = clockReading(start, c.t);
        EXPECT_EQ(r.text, QString(c.label)) << c.t;
        EXPECT_EQ(formatDateTime(r.at, "hh:mm:ss"), QString(c.label).left(8)) << c.t;
    }
}

} // namespace

// Fields of every awkward shape: those read as plain decimals must be read
// exactly as the general reader reads them, with their point where it
// stands; all others are left to the general reader.
TEST(PlainFieldNumber, ReadsPlainDecimalsAsTheGeneralReaderDoes) {
    struct Case { QString field; bool plain; qsizetype point; };
    const QString longDigits(5000, u'7');
    const Case cases[] = {
        {"0", true, -1}, {"-0", true, -1}, {"5", true, -1}, {"-5", true, -1},
        {"007", true, -1}, {"-007", true, -1}, {"00.00", true, 2},
        {".5", true, 0}, {"-.5", true, 1}, {"5.", true, 1}, {"-5.", true, 2},
        {"0.1", true, 1}, {"0.3", true, 1}, {"42.17", true, 2}, {"-0.25", true, 2},
        {"123456789012345", true, -1}, {"-999999999999999", true, -1},
        {"12345678.9012345", true, 8}, {".000000000000001", true, 0}, {"0.00000000000001", true, 1},
        {"1234567890123456", false, -1}, {"0.000000000000001", false, -1}, {"9007199254740993", false, -1},
        {"1.7976931348623157", false, -1}, {"00000000000000001", false, -1}, {longDigits, false, -1},
        {longDigits + ".5", false, -1}, {"0." + longDigits, false, -1},
        {"", false, -1}, {"-", false, -1}, {".", false, -1}, {"-.", false, -1}, {"--5", false, -1},
        {"+5", false, -1}, {"5-", false, -1}, {"5.5.5", false, -1}, {"1..2", false, -1}, {"..5", false, -1},
        {" 5", false, -1}, {"5 ", false, -1}, {"5,", false, -1}, {"\t5", false, -1}, {"5\r", false, -1},
        {"1e5", false, -1}, {"1E-5", false, -1}, {"1d3", false, -1}, {"&H10", false, -1}, {"5x", false, -1},
        {"/5", false, -1}, {":5", false, -1}, {QString(QChar(0x0663)), false, -1}, {QString(QChar(0xFF15)), false, -1},
        {QString("5") + QChar(0), false, -1}, {QChar(0xFFFF) + QString("5"), false, -1},
    };
    for (const Case& c : cases) {
        double n = 12345;
        qsizetype point = -7;
        const bool plain = plainFieldNumber(c.field.constData(), c.field.size(), n, point);
        const std::string shown = c.field.left(40).toStdString();
        EXPECT_EQ(plain, c.plain) << shown;
        if (!plain || !c.plain) continue;
        EXPECT_EQ(point, c.point) << shown;
        const double general = textValue(c.field);
        EXPECT_EQ(n, general) << shown;
        EXPECT_EQ(std::signbit(n), c.field.startsWith(u'-')) << shown;
        double alone = 0;
        EXPECT_TRUE(plainFieldNumber(c.field.constData(), c.field.size(), alone)) << shown;
        EXPECT_EQ(alone, n) << shown;
    }
}

// A field is read the same wherever it stands: alone, at a line's end, or
// with a long line after it, and in a line ending in its CR as in one
// without (there read by the data fields' reader). The reading ends after
// its digits and at most one point, its point, where it is handed back, is
// where it stands, and its number is the one the general reader makes of
// what was read, to the bit.
TEST(PlainFieldNumber, ReadsAFieldTheSameWhateverFollowsIt) {
    const QString fields[] = {
        "0", "-0", "5", "-5", "007", "-007", "00.00", ".5", "-.5", "5.", "-5.", "0.1", "42.17", "-0.25",
        "50.12", "83.1", "10", "99.99", "1234567", "-1234567", "123456.7", "1.234567", "1234.567", ".1234567",
        "12345678", "1234567.", "1234567.8", "-12345678", "0.000001", "9999999", "99999999",
        "123456789012345", "-999999999999999", "12345678.9012345", ".000000000000001", "1234567890123456",
        "1.7976931348623157", "00000000000000001", "", "-", ".", "-.", "--5", "+5", "5-", "5.5.5", "1..2",
        "..5", " 5", "5 ", "1e5", "&H10", "5x", "/5", ":5", QString(QChar(0x0663)), QString(QChar(0xFF15)),
        QChar(0xFFFF) + QString("5"), QString("5") + QChar(0x8030), QString("5") + QChar(0x0130),
    };
    const QString followers[] = {"", ",", ",1234567", ",12345678,9", "\n", "x", "  12345678", "e+5", ".5"};
    for (const QString& field : fields) {
        for (const QString& follower : followers) {
            const QString line = field + follower;
            // The reading's own end: a sign, digits, at most one point and digits.
            qsizetype end = line.startsWith(u'-') ? 1 : 0, point = -1, digits = 0;
            for (; end < line.size(); ++end) {
                const QChar c = line[end];
                if (c >= u'0' && c <= u'9') ++digits;
                else if (c == u'.' && point < 0) point = end;
                else break;
            }
            // A "-" keeps its sign on a zero, as the general reader does not.
            const bool minus = line.startsWith(u'-');
            const double general = minus ? -textValue(line.mid(1, end - 1)) : textValue(line.left(end));
            const QString withCr = line + "\r";
            for (const bool endsInCr : {false, true}) {
                const QString& text = endsInCr ? withCr : line;
                const std::string shown = (field + "|" + follower + (endsInCr ? "|CR" : "")).toStdString();
                const QChar* p = text.constData();
                const QChar* at = nullptr;
                double n = 12345;
                const QChar* const stop = text.constData() + text.size();
                // A line that ends in its CR is read by the data fields' reader.
                bool isGeneral = false, bare = false;
                const bool read = endsInCr ? readPlainFieldBeforeCr(p, stop, n, isGeneral, bare) : readPlainDecimal(p, stop, n, at);
                EXPECT_EQ(read, digits >= 1 && digits <= 15) << shown;
                if (!read) continue;
                EXPECT_EQ(p - text.constData(), end) << shown;
                if (!endsInCr) {
                    EXPECT_EQ(at ? at - text.constData() : -1, point) << shown;
                }
                EXPECT_EQ(std::memcmp(&n, &general, sizeof n), 0) << shown << " " << n << " " << general;
            }
        }
    }
}

// A data field's reading also says whether the field is written exactly as
// numberText writes its number, and whether also as the data log writes it
// (no zero before a point): a large table of shapes (signs, leading and
// trailing zeros, bare points, zeros after the point, up to and past 15
// digits), each followed by what may end a field. Whatever the reading says,
// where it ends and the number are those of readPlainDecimal, to the bit.
TEST(PlainFieldNumber, SaysWhetherAFieldIsItsNumbersGeneralText) {
    const QString signs[] = {"", "-", "+"};
    const QString wholes[] = {"", "0", "00", "000", "1", "5", "10", "01", "050", "100", "99999", "123456789",
                              "1234567890123", "12345678901234", "123456789012345", "1234567890123456", "0123456789"};
    const QString fractions[] = {"", "0", "00", "5", "50", "05", "25", "001", "0001", "00001", "000001", "1000",
                                 "00010", "0001234", "00012345678901", "000123456789012", "1234567890123",
                                 "12345678901234", "123456789012345", "999999999999999"};
    const QString followers[] = {"", ",", ",7", "\r", ",5\r", "x", "e5", " "};
    int fields = 0, general = 0, bareFields = 0;
    for (const QString& sign : signs) {
        for (const QString& whole : wholes) {
            for (const bool point : {false, true}) {
                for (const QString& fraction : fractions) {
                    if (!point && !fraction.isEmpty()) continue;
                    const QString field = sign + whole + (point ? "." : "") + fraction;
                    for (const QString& follower : followers) {
                        const QString text = field + follower;
                        const bool endsInCr = text.endsWith(u'\r');
                        const std::string shown = (field + "|" + follower).toStdString();
                        const QChar* const start = text.constData();
                        const QChar* const stop = start + text.size();
                        const QChar* p = start;
                        const QChar* at = nullptr;
                        double n = 12345;
                        const bool read = readPlainDecimal(p, stop, n, at);
                        const QChar* q = start;
                        double m = 54321;
                        bool isGeneral = false, bare = false;
                        const bool fieldRead = endsInCr ? readPlainFieldBeforeCr(q, stop, m, isGeneral, bare)
                                                        : readPlainField(q, stop, m, isGeneral, bare);
                        ASSERT_EQ(fieldRead, read) << shown;
                        if (!read) continue;
                        ++fields;
                        EXPECT_EQ(q, p) << shown;
                        EXPECT_EQ(std::memcmp(&m, &n, sizeof n), 0) << shown;
                        const QString asRead(start, p - start);
                        EXPECT_EQ(isGeneral, numberText(m) == asRead) << shown << " " << numberText(m).toStdString();
                        // Bare: general, and as the data log writes it, with no zero before a point.
                        EXPECT_EQ(bare, isGeneral && !asRead.startsWith("0.") && !asRead.startsWith("-0.")) << shown;
                        general += isGeneral;
                        bareFields += bare;
                    }
                }
            }
        }
    }
    // The table holds both kinds in plenty.
    EXPECT_GT(fields, 2000);
    EXPECT_GT(general, 500);
    EXPECT_GT(bareFields, 300);
    EXPECT_LT(bareFields, general);
}
