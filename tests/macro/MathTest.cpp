/*
 * Tests the !MATH instruction and the inline bracket evaluator through table-driven gtest suites.
 * A result row sets up the global math variables through its optional given callback, runs the
 * instruction through macMath with a carriage return added, and compares the text stored in one
 * variable. A failure row expects a RuntimeError and checks that neither the destination nor the
 * other watched slots changed. Fixture tests check the error context left in session().ErrText,
 * the log entries written for comparisons and for the step trace, and that the trace of a
 * self-doubling variable stays short. Each test starts from a started program with timers held and
 * an empty log list, so logged() sees only what the test itself wrote.
 */
#include "ProgramFixture.h"
#include "core/ErrorLog.h"
#include "macro/MathEvaluator.h"
#include "windows/frmLog.h"
#include <functional>

namespace {

// Writes a text Value straight into a MathVars slot without running the interpreter, so a row's
// setup does not itself go through math evaluation.
void setVar(int n, const QString& v) { G().MathVars[std::size_t(n)] = Value(v); }

class MathFixture : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        start();
        holdTimers();
        // Cleared after start(), so entries written while starting do not reach logged() and break
        // the tests that expect an empty log.
        LogForm().lstLog->clear();
    }
    // Reads the slot back as text, so a numeric result is compared in its printed form: 2.5 * 4
    // compares as "10".
    static QString var(int n) { return G().MathVars[std::size_t(n)].read().toText(); }
    // The line end is added here because macMath throws on an instruction without one, as the
    // NoLineEnd failure row shows.
    static void run(const QString& instruction) { macMath(instruction + "\r"); }
    static QStringList logged() { return LogForm().entries(); }
};

// ---------------------------------------------------------------- results

struct Row {
    const char* id;
    QString instruction;  // without its line end
    // Index of the MathVars slot that is read after the instruction has run.
    int variable;
    QString expected;
    // Defaults to a lambda that does nothing, so rows that need no setup can leave this field out.
    std::function<void()> given = [] {};
};

// gtest calls this to print a parameter in failure output, so the row's id is shown instead of the
// raw bytes of the struct.
void PrintTo(const Row& row, std::ostream* os) { *os << row.id; }

class MathResults : public MathFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(MathResults, StoreTheResult) {
    // The setup runs before the instruction, so preset variables and names are in place when the
    // evaluator reads them.
    GetParam().given();
    run(GetParam().instruction);
    EXPECT_EQ(var(GetParam().variable), GetParam().expected);
}

// Steps run strictly left to right with no precedence: "2, *, 3, +, 4" gives (2*3)+4 = 10. In "2,
// +, 3, *, %m1" with %m1 = 5, %m1 is read at its own step, before the destination is written,
// giving (2+3)*5 = 25.
std::vector<Row> resultRows() {
    return {
        // the evaluator
        {"PlainAssignment", "!MATH %m1 = 5", 1, "5"},
        {"BlanksAsSeparators", "!MATH %m1 = 5 + 3", 1, "8"},
        {"LeftToRight", "!MATH %m1 = 2, *, 3, +, 4", 1, "10"},
        {"OwnNumber", "!MATH %m5 = &", 5, "5"},
        {"VariableReadAtItsStep", "!MATH %m1 = 2, +, 3, *, %m1", 1, "25", [] { setVar(1, "5"); }},
        {"NamedVariable", "!MATH speed = speed, ++", 0, "5",
         [] {
             G().MathVarNames[0] = "speed";
             G().MathVarCount = 1;
             setVar(0, "4");
         }},
        {"NameInsideReferenceEnds", "!MATH m = 1, +, 2", 0, "3",
         [] {
             G().MathVarNames[0] = "m";
             G().MathVarCount = 1;
         }},
        {"OperationFromVariable", "!MATH %m1 = 5, %m2, 3", 1, "8", [] { setVar(2, "+"); }},
        {"UpperCaseDestination", "!MATH %M1 = 5", 1, "5"},
        {"ComparisonStores", "!MATH %m2 = 5, >, 3", 2, "1"},
        {"TimesCompareAsTimes", "!MATH %m2 = 9:00:00, <, 13:00:00", 2, "1"},
        {"ColonTextContains", "!MATH %m2 = Temp: 20, @, Temp", 2, "1"},
        {"ColonTextsEqual", "!MATH %m2 = Status: OK, ==, Status: OK", 2, "1"},
        {"UnknownOperationKeepsValue", "!MATH %m1 = 5, FOO, 3", 1, "7", [] { setVar(1, "7"); }},
        {"CommasBecomePoints", "!MATH %m1 = %m2", 1, "1.5", [] { setVar(2, "1,5"); }},
        {"NumericTextBecomesNumber", "!MATH %m1 = 0101", 1, "101"},
        {"PlainTextStays", "!MATH %m1 = hel", 1, "hel"},
        // arithmetic
        {"Multiply", "!MATH %m1 = 2.5, *, 4", 1, "10"},
        {"Divide", "!MATH %m1 = 7, /, 2", 1, "3.5"},
        {"Mod", "!MATH %m1 = 7, MOD, 2", 1, "1"},
        {"ModKeepsSign", "!MATH %m1 = -7, MOD, 2", 1, "-1"},
        {"IntTowardsMinusInfinity", "!MATH %m1 = -2.5, INT", 1, "-3"},
        {"Increment", "!MATH %m1 = 4, ++", 1, "5"},
        {"Decrement", "!MATH %m1 = 4, --", 1, "3"},
        {"Power", "!MATH %m1 = 2, POW, 10", 1, "1024"},
        {"MinKeepsAtOrAbove", "!MATH %m1 = 5, MIN, 10", 1, "10"},
        {"MaxKeepsAtOrBelow", "!MATH %m1 = 5, MAX, 3", 1, "3"},
        {"SumOfNumbers", "!MATH %m1 = 1.5, +, 2", 1, "3.5"},
        {"JoinTexts", "!MATH %m1 = abc, +, def", 1, "abcdef"},
        {"RemoveText", "!MATH %m1 = banana, -, an", 1, "ba"},
        {"TimeSum", "!MATH %m1 = 10:15:00, +, 0:30:00", 1, "10:45:00"},
        {"PathJoined", "!MATH %m1 = C:\\logs\\, +, run.txt", 1, "C:\\logs\\run.txt"},
        {"SlashTextJoined", "!MATH %m1 = on/off, +, x", 1, "on/offx"},
        {"ColonTextRemoval", "!MATH %m1 = Temp: 20C, -, C", 1, "Temp: 20"},
        {"DateTimeDifference", "!MATH %m1 = 06/30/24 10:00:00, -, 1:30:00", 1, "06/30/24 08:30:00"},
        // logarithms and angles
        {"NaturalLog", "!MATH %m1 = 1, LN", 1, "0"},
        {"LogBaseTen", "!MATH %m1 = 100, LOG", 1, "2"},
        {"LogBaseTwo", "!MATH %m1 = 8, LOG, 2", 1, "3"},
        {"LogThenNextOperation", "!MATH %m1 = 100, LOG, +, 1", 1, "3"},
        {"SineDegrees", "!MATH %m1 = 90, SIN", 1, "1"},
        {"CosineDegrees", "!MATH %m1 = 0, COS", 1, "1"},
        {"TangentDegrees", "!MATH %m1 = 0, TAN", 1, "0"},
        {"ArcTangentDegrees", "!MATH %m1 = 1, ATN", 1, "45"},
        {"SineRadians", "!MATH %m1 = 0, SINR", 1, "0"},
        {"CosineRadians", "!MATH %m1 = 0, COSR", 1, "1"},
        {"TangentRadians", "!MATH %m1 = 0, TANR", 1, "0"},
        {"ArcTangentRadians", "!MATH %m1 = 1, ATNR", 1, "0.785398163397448"},
        // texts
        {"Left", "!MATH %m1 = hello, LEFT, 3", 1, "hel"},
        {"Right", "!MATH %m1 = hello, RIGHT, 2", 1, "lo"},
        {"Mid", "!MATH %m1 = hello, MID, 2, 3", 1, "ell"},
        {"LeftThenSpaceJoin", "!MATH %m1 = hello, LEFT, 3, +SPC, you", 1, "hel you"},
        {"Length", "!MATH %m1 = hello, LEN", 1, "5"},
        {"InStr", "!MATH %m1 = hello, INSTR, ll", 1, "3"},
        {"InStrAbsent", "!MATH %m1 = hello, INSTR, z", 1, "0"},
        {"PositionFromRight", "!MATH %m1 = 12345, POS, 2", 1, "4"},
        {"PositionBeyond", "!MATH %m1 = 12, POS, 5", 1, "0"},
        {"Format", "!MATH %m1 = 3.14159, FORMAT, 0.00", 1, "3.14"},
        {"Character", "!MATH %m1 = 65, CHR", 1, "A"},
        {"CharacterCode", "!MATH %m1 = A, ASC", 1, "65"},
        // dates
        {"SecondsBetween", "!MATH %m1 = 12:00:00, DT, 12:01:30", 1, "90"},
        {"SecondsBack", "!MATH %m1 = 06/30/24 00:00:10, DT, 06/29/24 23:59:50", 1, "-20"},
        // bits and bases
        {"And", "!MATH %m1 = 12, AND, 10", 1, "8"},
        {"Or", "!MATH %m1 = 12, OR, 10", 1, "14"},
        {"Xor", "!MATH %m1 = 12, XOR, 10", 1, "6"},
        {"Not", "!MATH %m1 = 0, NOT", 1, "-1"},
        {"InvertThenAdd", "!MATH %m1 = 1, INV, +, 5", 1, "5"},
        {"BitSet", "!MATH %m1 = 5, BIT, 2", 1, "1"},
        {"BitClear", "!MATH %m1 = 5, BIT, 1", 1, "0"},
        {"BinaryBecomesNumber", "!MATH %m1 = 5, DEC2BIN", 1, "101"},
        {"BinaryOtherName", "!MATH %m1 = 6, ADC", 1, "110"},
        {"HexPadded", "!MATH %m1 = 255, DEC2HEX, 4", 1, "00FF"},
        {"HexPaddedBecomesNumber", "!MATH %m1 = 8, DEC2HEX, 4", 1, "8"},
        {"HexOfNegative", "!MATH %m1 = -1, DEC2HEX", 1, "FFFFFFFF"},
        {"FromHex", "!MATH %m1 = FF, HEX2DEC", 1, "255"},
        {"FromHexNegative", "!MATH %m1 = FFFFFFFE, HEX2DEC", 1, "-2"},
        {"FromHexWithPrefixIsZero", "!MATH %m1 = &HFF, HEX2DEC", 1, "0"},
        {"FromBinary", "!MATH %m1 = 101, BIN2DEC", 1, "5"},
        {"FromBinaryOtherName", "!MATH %m1 = 110, DAC", 1, "6"},
        // truth tables end the evaluation
        {"TruthTableEnds", "!MATH %m1 = x, 1*1, +, 5", 1, "1"},
        {"TruthNot", "!MATH %m1 = x, 0'", 1, "1"},
        {"TruthXor", "!MATH %m1 = x, 1^1", 1, "0"},
    };
}

// Test names are built from the row ids, so each id must be unique and made only of the characters
// gtest allows in a name.
INSTANTIATE_TEST_SUITE_P(Rows, MathResults, ::testing::ValuesIn(resultRows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.id); });

// ---------------------------------------------------------------- inline math

struct InlineRow {
    const char* id;
    QString text;
    // The text that macMathIn must return once every complete bracket has been replaced.
    QString expected;
};

void PrintTo(const InlineRow& row, std::ostream* os) { *os << row.id; }

class InlineMath : public MathFixture, public ::testing::WithParamInterface<InlineRow> {};

TEST_P(InlineMath, ReplacesBrackets) {
    // Slot 100 is preset for every inline row. The TildeOnNumbersStoresNothing row expects exactly
    // this preset text back, so a bracket's output is read from slot 100, and "~" applied to two
    // numbers leaves that slot untouched.
    setVar(100, "old");
    EXPECT_EQ(macMathIn(GetParam().text), GetParam().expected);
    // Inline evaluation must log nothing, not even for comparisons; the joined entries are printed
    // if it does.
    EXPECT_TRUE(logged().isEmpty()) << logged().join("|").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, InlineMath,
    ::testing::Values(InlineRow{"NoBracket", "a (AMAX) b", "a (AMAX) b"},
                      InlineRow{"Comparison", "[5,>,3]", "1"},
                      InlineRow{"ComparisonWithEquals", "[5,>=,6]", "0"},
                      InlineRow{"NotEqual", "[3,<>,3]", "0"},
                      InlineRow{"TextsCompared", "[b,>,a]", "1"},
                      InlineRow{"TimesCompared", "[12:00:00,<,13:00:00]", "1"},
                      InlineRow{"EqualIgnoringCase", "[abc,~,ABC]", "1"},
                      InlineRow{"Contains", "[hello,@,ell]", "1"},
                      InlineRow{"TildeOnNumbersStoresNothing", "[5,~,5]", "old"},
                      InlineRow{"InsideText", "x [2,*,3] y", "x 6 y"},
                      InlineRow{"Nested", "[[1,+,1],*,3]", "6"},
                      InlineRow{"EqualBracketsBoth", "a [1,+,1] b [1,+,1]", "a 2 b 2"},
                      InlineRow{"EightBinaryDigits", "[5,DEC2BIN]", "00000101"},
                      InlineRow{"FourBinaryDigits", "[5,DEC2BIN,4]", "0101"},
                      InlineRow{"HexKeepsItsZeros", "[8,DEC2HEX,4]", "0008"},
                      InlineRow{"AssignmentGivesName", "v=[%m3=5]", "v=%m3"},
                      InlineRow{"UnclosedStaysLeft", "[1,+,1] [2", "[1,+,1] [2"}),
    [](const ::testing::TestParamInfo<InlineRow>& info) { return std::string(info.param.id); });

TEST_F(MathFixture, AssignmentBracketSetsTheVariable) {
    // An assignment bracket is replaced by its destination text up to the equals sign, with the
    // blank before it kept, and the result 2*4 = 8 goes into %m3.
    EXPECT_EQ(macMathIn("[%m3 = 2, *, 4]"), "%m3 ");
    EXPECT_EQ(var(3), "8");
}

// ---------------------------------------------------------------- failures

struct FailRow {
    const char* id;
    // Lines are kept as written: the NoLineEnd row depends on the missing carriage return, and
    // run() would otherwise add one.
    QString instruction;  // with or without its line end, as written
};

void PrintTo(const FailRow& row, std::ostream* os) { *os << row.id; }

class MathFailures : public MathFixture, public ::testing::WithParamInterface<FailRow> {};

TEST_P(MathFailures, EndTheEvaluationStoringNothing) {
    // %m1 is given a value so the test can tell an untouched destination apart from one that a
    // failing step cleared.
    setVar(1, "7");
    EXPECT_THROW(macMath(GetParam().instruction), RuntimeError);
    EXPECT_EQ(var(1), "7");
    // Slots 0, 2 and 100 must stay empty as well, slot 100 being the one that bracket results pass
    // through, so a failure writes nowhere else either.
    for (int n : {0, 2, 100}) EXPECT_EQ(var(n), "") << n;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MathFailures,
    ::testing::Values(FailRow{"NoLineEnd", "!MATH %m1 = 5"},
                      FailRow{"NoEquals", "!MATH 5, +, 3\r"},
                      FailRow{"DestinationAbove100", "!MATH %m101 = 1\r"},
                      FailRow{"OperandAbove100", "!MATH %m1 = %m200, +, 1\r"},
                      FailRow{"OperandBelow0", "!MATH %m1 = %m-1, +, 1\r"},
                      FailRow{"DivisionByZero", "!MATH %m1 = 10, /, 0, +, 1\r"},
                      FailRow{"ModByZero", "!MATH %m1 = 10, MOD, 0\r"},
                      FailRow{"MultiplyOverflow", "!MATH %m1 = 1E300, *, 1E300\r"},
                      FailRow{"NumberBeyondRange", "!MATH %m1 = 1E400\r"},
                      FailRow{"WholePartBeyondRange", "!MATH %m1 = -1E400, INT\r"},
                      FailRow{"LargerBeyondRange", "!MATH %m1 = 5, MIN, 1E400\r"},
                      FailRow{"FormatBeyondRange", "!MATH %m1 = 1E400, FORMAT, 0.00\r"},
                      FailRow{"PercentFormatBeyondRange", "!MATH %m1 = 1E307, FORMAT, 0%\r"},
                      FailRow{"NamedPercentBeyondRange", "!MATH %m1 = -1E307, FORMAT, Percent\r"},
                      FailRow{"ZeroToNegativePower", "!MATH %m1 = 0, POW, -1\r"},
                      FailRow{"NegativeToFractionalPower", "!MATH %m1 = -8, POW, 0.5\r"},
                      FailRow{"LogOfZero", "!MATH %m1 = 0, LN\r"},
                      FailRow{"LogOfNegative", "!MATH %m1 = -1, LOG\r"},
                      FailRow{"LogBaseOne", "!MATH %m1 = 8, LOG, 1\r"},
                      FailRow{"LeftCountNotNumeric", "!MATH %m1 = hello, LEFT, x\r"},
                      FailRow{"LeftCountNegative", "!MATH %m1 = hello, LEFT, -1\r"},
                      FailRow{"RightCountMissing", "!MATH %m1 = hello, RIGHT\r"},
                      FailRow{"MidStartBelowOne", "!MATH %m1 = hello, MID, 0, 2\r"},
                      FailRow{"MidLengthNegative", "!MATH %m1 = hello, MID, 1, -2\r"},
                      FailRow{"PositionNegative", "!MATH %m1 = 123, POS, -1\r"},
                      FailRow{"CharacterAbove255", "!MATH %m1 = 256, CHR\r"},
                      FailRow{"CodeOfEmptyText", "!MATH %m1 = %m2, ASC\r"},
                      FailRow{"SumWithBadTime", "!MATH %m1 = 10:15:00, +, soon\r"},
                      FailRow{"SecondsToBadDate", "!MATH %m1 = 12:00:00, DT, never\r"},
                      FailRow{"CompareBadTime", "!MATH %m1 = 12:00:00, <, later\r"},
                      FailRow{"AndOverflow", "!MATH %m1 = 5000000000, AND, 1\r"},
                      FailRow{"NotOverflow", "!MATH %m1 = 5000000000, NOT\r"},
                      FailRow{"BitFrom31", "!MATH %m1 = 5, BIT, 31\r"},
                      FailRow{"BinaryDigitsFrom32", "!MATH %m1 = 5, DEC2BIN, 33\r"},
                      FailRow{"HexOutside32Bits", "!MATH %m1 = 5000000000, DEC2HEX\r"},
                      FailRow{"HexPlacesNegative", "!MATH %m1 = 5, DEC2HEX, -1\r"},
                      FailRow{"HexTooLong", "!MATH %m1 = 123456789, HEX2DEC\r"}),
    [](const ::testing::TestParamInfo<FailRow>& info) { return std::string(info.param.id); });

TEST_F(MathFixture, FailingStepLeavesItsExpressionAsContext) {
    setVar(1, "7");
    EXPECT_THROW(run("!MATH %m1 = 10, /, 0, +, 1"), RuntimeError);
    // The context is the whole normalised expression: the blanks around "=" are dropped and a
    // double blank follows "!MATH", even though only the division step failed.
    EXPECT_EQ(session().ErrText, "Math error occured-- !MATH  %m1=10, /, 0, +, 1");
    EXPECT_EQ(var(1), "7");
}

TEST_F(MathFixture, EarlierStepsKeepTheirResults) {
    // Each step that completes stores its result, so 4 + 1 = 5 stays in %m1 after the division by
    // zero throws.
    EXPECT_THROW(run("!MATH %m1 = 4, +, 1, /, 0"), RuntimeError);
    EXPECT_EQ(var(1), "5");
}

TEST_F(MathFixture, OtherLinesChangeNothingNotEvenTheContext) {
    session().ErrText = "Error in Channel instruction --";
    setVar(1, "3");
    // Neither line is a !MATH instruction, so both must leave the preset ErrText and %m1 = 3
    // untouched. "x=MATH" has no leading "!" at all.
    run("!AMAX 100");
    run("x=MATH");  // would not even normalise
    EXPECT_EQ(session().ErrText, "Error in Channel instruction --");
    EXPECT_EQ(var(1), "3");
}

TEST_F(MathFixture, ComparisonIsReportedUnlessScratch) {
    // The clock is fixed so the time prefix of the log entry is known in advance.
    clock_.set(QDateTime(QDate(2024, 6, 30), QTime(9, 0, 0)));
    run("!MATH %m2 = 5, >, 3");
    EXPECT_EQ(logged(), QStringList{">09:00:00 Math instruction invalid-- %m2=5, >, 3"});
    LogForm().lstLog->clear();
    // A comparison stored into slot 100 logs nothing but still stores its result, 5 > 3 giving 1.
    run("!MATH %m100 = 5, >, 3");
    EXPECT_TRUE(logged().isEmpty());
    EXPECT_EQ(var(100), "1");
}

TEST_F(MathFixture, TraceListsEveryStepCarriedOut) {
    LogForm().ChkControl->setChecked(true);
    setVar(2, "4");
    // With the trace box ticked, each step logs "result=operands" and a final entry logs the
    // stored value: 4 + 3 gives "Math: 7=4 + 3", then "Math: 7=7".
    run("!MATH %m1=%m2,+,3");
    EXPECT_EQ(logged(), (QStringList{"Math: 7=4 + 3", "Math: 7=7"}));
}

// A value that would not end growing as the trace puts it in is shown as written.
TEST_F(MathFixture, TraceOfDoublingVariablesStaysShort) {
    LogForm().ChkControl->setChecked(true);
    setVar(0, "xy");
    // Slot k holds two references to slot k-1, so a full expansion of %m40 would double forty
    // times over the "xy" in slot 0.
    for (int k = 1; k <= 40; ++k) setVar(k, QString("%m%1%m%1").arg(k - 1));
    run("!MATH %m41=%m40,LEN");
    // LEN works on the stored text "%m39%m39", which has 8 characters, so the operand is not
    // expanded before the step.
    EXPECT_EQ(var(41), "8");
    ASSERT_FALSE(logged().isEmpty());
    EXPECT_EQ(logged().first().toStdString(), "Math: 8=%m40 LEN");
}

TEST_F(MathFixture, NoTraceWhenUnticked) {
    // Unticked, no step is logged, yet the result 2 + 3 = 5 is still stored.
    LogForm().ChkControl->setChecked(false);
    run("!MATH %m1 = 2, +, 3");
    EXPECT_TRUE(logged().isEmpty());
    EXPECT_EQ(var(1), "5");
}

} // namespace
