/*
 * Tests the conditional (!IFTH), loop (!FORP) and region (!IFXY) instructions by what they put at
 * the front of the interpreter's queue, ahead of a line already waiting there. Flow seeds that
 * waiting line and the AMax and %m4 values the rows substitute, and queued() strips the waiting
 * text again. FlowRows runs each table row through run() and compares the visible prefix. The
 * other tests feed whole lines through the interpreter and check variables, the log, or what a spy
 * instruction registered as SPYX receives. Region sets plot ranges and a mark position so the
 * region tests know where the mark lies.
 */
#include "MacroFixture.h"
#include "TestSupport.h"
#include "core/PlotState.h"
#include "state/Settings.h"

namespace {

class Flow : public MacroFixture {
protected:
    void SetUp() override {
        MacroFixture::SetUp();
        // The waiting line lets each test see that new text goes in front of what was queued, not
        // after it.
        session().rawdatain.setText("waiting\r");
        Plot().AMax = 0.5;            // read as (AMAX) by the rows
        G().MathVars[4] = Value("2"); // read as %m4 by the rows
    }
    // What the instruction put in front of what was waiting.
    QString queued() {
        QString q = queue();
        // 8 is the length of "waiting\r"; if the waiting line were not last, nothing is chopped
        // and the comparison fails on it.
        if (q.endsWith("waiting\r")) q.chop(8);
        return testsupport::visible(q);
    }
};

struct Row {
    const char* id;
    QString line;
    QString queued;  // without the waiting text
};

// Makes gtest print a failing row by its id.
void PrintTo(const Row& row, std::ostream* os) { *os << row.id; }

class FlowRows : public Flow, public ::testing::WithParamInterface<Row> {};

TEST_P(FlowRows, QueueInFront) {
    run(GetParam().line);
    EXPECT_EQ(queued(), testsupport::visible(GetParam().queued));
    // The first check looks only at the front, so this one proves the waiting line is still at the
    // end.
    EXPECT_TRUE(queue().endsWith("waiting\r"));
}

std::vector<Row> rows() {
    // FractionalCounter traced: the counter goes .5, then 1.5, and stops because 2.5 passes the
    // end 2. HugeLoopQueuesNothing queues nothing at all rather than a partial loop.
    return {
        {"NumbersCompareAsNumbers", "!IFTH 10,>,9,!BELL", "!BELL\r"},
        {"EqualIsCaseSensitive", "!IFTH Yes,=,YES,T", ""},
        {"TildeIgnoresCase", "!IFTH Yes,~,YES,T", "T\r"},
        {"TextsByCharacterCodes", "!IFTH abc,<,abd,T", "T\r"},
        {"Contains", "!IFTH hello world,@,world,T", "T\r"},
        {"EmptyIsContainedEverywhere", "!IFTH abc,@,,T", "T\r"},
        {"TildeNeverOnNumbers", "!IFTH 5,~,5,T", ""},
        {"BlankInOperatorMatchesNothing", "!IFTH 5, =,5,T", ""},
        {"UnknownOperator", "!IFTH 5,=>,5,T", ""},
        {"ThenTextKeepsItsCommas", "!IFTH 1,=,1,!ADDQ a,b", "!ADDQ a,b\r"},
        {"DoubleEqual", "!IFTH 2,==,2.0,T", "T\r"},
        {"NotEqualBang", "!IFTH 2,!,3,T", "T\r"},
        {"NotEqualAngles", "!IFTH 2,<>,2,T", ""},
        {"LessOrEqual", "!IFTH 2,<=,2,T", "T\r"},
        {"SubstitutedBeforeTheTest", "!IFTH (AMAX),=,.5,v=(AMAX)", "v=.5\r"},
        {"TextsWithColonsCompareAsWritten", "!IFTH Status: OK,=,Status: OK,T", "T\r"},
        {"TextWithColonContains", "!IFTH Temp: 20,@,Temp:,T", "T\r"},
        {"TimesCompareAsTimes", "!IFTH 9:00:00,<,13:00:00,T", "T\r"},
        {"LoopInConditionQueuedAsWritten", "!IFTH 1,=,1,!FORP 1,%m4,x%m4&", "!FORP 1,%m4,x%m4&\r"},
        {"MathDestinationKeptAsWritten", "!IFTH %m4,=,2,!MATH %m4 = %m4, +, 1", "!MATH %m4 = 2, +, 1\r"},
        {"LoopCountsUp", "!FORP 1,3,!AMAX &", "!AMAX 1\r!AMAX 2\r!AMAX 3\r"},
        {"LoopCountsDown", "!FORP 3,1,x&", "x3\rx2\rx1\r"},
        {"LoopOnce", "!FORP 2,2,x&", "x2\r"},
        {"FractionalEndNotPassed", "!FORP 1,2.5,x&", "x1\rx2\r"},
        {"FractionalCounter", "!FORP .5,2,x&", "x.5\rx1.5\r"},
        {"BodyKeepsCommasAndEveryAmpersand", "!FORP 1,1,a&,b&", "a1,b1\r"},
        {"BoundsSubstituted", "!FORP 1,%m4,x&", "x1\rx2\r"},
        {"HugeLoopQueuesNothing", "!FORP 1,1e9,x&", ""},
        {"BoundThatIsNoNumber", "!FORP a,3,x&", ""},
        {"TooFewFields", "!FORP 1,3", ""},
        // A text ending in "(;)" (a substituted value's) carries on into nothing of its own.
        {"ThenTextEndingInACarryOnEndsItsLine", "!IFTH 1,=,1,T(;)", "T\r"},
        {"LoopBodyEndingInACarryOnEndsEachCopy", "!FORP 1,2,x&(;)", "x1\rx2\r"},
    };
}

// Each row's id becomes its test name, so ids must be unique and usable as names.
INSTANTIATE_TEST_SUITE_P(Instructions, FlowRows, ::testing::ValuesIn(rows()),
                         [](const auto& info) { return std::string(info.param.id); });


TEST_F(Flow, FramedLineModeFramesQueuedText) {
    // In this mode every queued line is wrapped in braces. The loop runs second, so its lines land
    // in front of the !BELL line.
    session().bracecheck = kTrue;
    run("!IFTH 1,=,1,!BELL");
    run("!FORP 1,2,x&");
    EXPECT_EQ(queued(), testsupport::visible("{x1}\r{x2}\r{!BELL}\r"));
}

// The variable a condition sets is the one written, also when it is named
// and also when it is the one tested.
TEST_F(Flow, ConditionSetsTheVariableItNames) {
    // Without the waiting line, feed() stops once the fed lines are worked off.
    session().rawdatain.clear();
    feed("!MVAR first=1\r!MVAR count=5\r!IFTH count,>,3,!MATH count = 0\r!IFTH %m7,<,1,!MATH %m7 = %m7, +, 2\r");
    EXPECT_EQ(var(0), "1");
    EXPECT_EQ(var(1), "0");
    EXPECT_EQ(var(7), "2");
}

TEST_F(Flow, LoopInAConditionAddsUpAsOutsideIt) {
    session().rawdatain.clear();
    // 10 is above 5, so the loop adds 1, 2 and 3: 10+1+2+3 = 16.
    feed("!MATH %m1 = 10\r!IFTH %m1,>,5,!FORP 1,3,!MATH %m1 = %m1, +, &\r");
    EXPECT_EQ(var(1), "16");
}

TEST_F(Flow, HugeLoopIsReported) {
    run("!FORP 1,1e9,x&");
    EXPECT_TRUE(loggedContaining("Loop too large"));
}

TEST_F(Flow, NestedLoopRunsWithTheOuterCounter) {
    std::vector<QString> seen;
    findInstruction("SPYX");
    registerInstruction("SPYX", [&](const Instruction& ins) { seen.push_back(ins.P); });
    session().rawdatain.clear();
    // The outer counter replaces every & on the line, including the inner loop's. Outer 1 gives
    // "!FORP 1,2,!SPYX 1", seen twice. Outer 2 gives "!FORP 2,2,!SPYX 2", seen once. P keeps its
    // leading blank.
    feed("!FORP 1,2,!FORP &,2,!SPYX &\r");
    std::vector<QString> expected = {" 1", " 1", " 2"};
    EXPECT_EQ(seen, expected);
}

// A loop's own copies are no controller outrunning the queue: with a small
// queue size, the queue guards neither empty the queue nor lower DTR.
TEST_F(Flow, LoopLongerThanTheQueueSizeRunsWhole) {
    int seen = 0;
    findInstruction("SPYX");
    registerInstruction("SPYX", [&](const Instruction&) { ++seen; });
    settings().txtBuffer.set("3000");
    settings().chkDTR.set(1);
    settings().mnuPlotData.set(false);
    session().rawdatain.clear();
    // Each copy is several characters, so 600 of them go well past the 3000 queue size.
    feed("!FORP 1,600,!SPYX &\r");
    EXPECT_EQ(seen, 600);
    EXPECT_FALSE(loggedContaining("Queue over size"));
}

class Region : public Flow {
protected:
    void SetUp() override {
        Flow::SetUp();
        PlotState& p = Plot();
        p.AMin = 0;
        p.AMax = 100;
        // With a factor of 1 and ranges of 0 to 100, plot units match page units except that y is
        // flipped.
        p.AMul = 1;
        p.TMin = 0;
        p.TMax = 100;
        session().markX = 50;
        session().markY = 60;  // 40 in plot units: the page's y runs downwards
    }
};

TEST_F(Region, InsideQueuesTheAction) {
    run("!IFXY 40,30,60,50,!BELL");
    EXPECT_EQ(queued(), testsupport::visible("!BELL\r"));
}

TEST_F(Region, RightEdgeCountsUpperEdgeDoesNot) {
    // For "a" the mark's x of 50 lies on the right edge and counts. For "b" its y of 40 lies on
    // the upper edge, which does not count.
    run("!IFXY 40,30,50,41,a");
    run("!IFXY 40,30,60,40,b");
    EXPECT_EQ(queued(), testsupport::visible("a\r"));
}

TEST_F(Region, OutsideQueuesNothing) {
    // The region starts at x 51, past the mark's 50.
    run("!IFXY 51,30,60,50,!BELL");
    EXPECT_EQ(queued(), "");
}

} // namespace
