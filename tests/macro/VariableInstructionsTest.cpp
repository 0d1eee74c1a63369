/*
 * Tests for the !MVAR and !CVAR instructions, run through the macro fixture. Each test defines
 * variables and then checks the slot names, the slot values and the count kept in G(). Some tests
 * also check how replaceData expands names and %m references in later lines, or what goes to the
 * log. Together they cover blanks around the value, the & value, a missing value, a failing value,
 * running out of slots, clearing, and names spelt like references.
 */
#include "MacroFixture.h"
#include "macro/Substitution.h"

namespace {

class Variables : public MacroFixture {
protected:
    QString expand(QString line) { return replaceData(line, kFalse); }
};

TEST_F(Variables, NamedValueReachesLaterLines) {
    run("!MVAR speed=12");
    EXPECT_EQ(G().MathVarNames[0].read(), "speed");
    EXPECT_EQ(G().MathVarCount, 1);
    EXPECT_EQ(expand("go speed\r"), "go 12\r");
}

TEST_F(Variables, ValueIsLookedUpWithoutItsBlanks) {
    run("!MVAR a = 5");
    EXPECT_EQ(G().MathVarNames[0].read(), "a");
    EXPECT_EQ(var(0), "5");
}

TEST_F(Variables, AmpersandStoresTheSlotNumber) {
    run("!MVAR a=1");
    run("!MVAR b=1");
    run("!MVAR idx=&");
    // a and b fill slots 0 and 1, so idx lands in slot 2 and & stores 2 there; %m2 then expands to
    // that stored number.
    EXPECT_EQ(expand("%m2\r"), "2\r");
}

TEST_F(Variables, NameWithoutValueKeepsTheValue) {
    G().MathVars[0] = Value("old");
    run("!MVAR total");
    EXPECT_EQ(G().MathVarNames[0].read(), "total");
    EXPECT_EQ(var(0), "old");
}

TEST_F(Variables, FailingValueIsReportedAndTheNameStillTakesItsSlot) {
    run("!MVAR far=AIN200");
    EXPECT_EQ(G().MathVarNames[0].read(), "far");
    EXPECT_EQ(G().MathVarCount, 1);
    EXPECT_TRUE(loggedContaining("Error returning macro value"));
}

TEST_F(Variables, OutOfSpaceReportedAtEveryFurtherDefinition) {
    for (int i = 0; i < 100; ++i) run(QString("!MVAR v%1=%1").arg(i));
    // The 100 definitions leave the count at 99 and log one out-of-space line.
    EXPECT_EQ(G().MathVarCount, 99);
    EXPECT_EQ(logged().count(" Out of variable space"), 1);
    run("!MVAR last=x");
    // The extra definition logs the message again and leaves "last" in slot 99, while slot 98
    // keeps v98.
    EXPECT_EQ(G().MathVarNames[99].read(), "last");
    EXPECT_EQ(G().MathVarNames[98].read(), "v98");
    EXPECT_EQ(logged().count(" Out of variable space"), 2);
}

TEST_F(Variables, ClearedNamesStayPlainText) {
    run("!MVAR speed=12");
    run("!CVAR");
    EXPECT_EQ(G().MathVarCount, 0);
    EXPECT_EQ(expand("go speed\r"), "go speed\r");
    run("!MVAR rate=3");
    EXPECT_EQ(G().MathVarNames[0].read(), "rate");
}

// A name spelt like the inside of a reference ("m1" for motor 1) is not put
// in again inside the references the line holds or that other names gave it.
TEST_F(Variables, NameLikeAReferenceKeepsToItsOwnVariable) {
    run("!MVAR a=0");
    run("!MVAR m1=5");
    // m1 is slot 1, so the sum 5+1 lands there and slot 0 (a) stays 0.
    expand("!MATH m1 = m1, +, 1\r");
    EXPECT_EQ(var(1), "6");
    EXPECT_EQ(var(0), "0");
    // Both the bracketed math (6*2=12) and %m1 read slot 1's value of 6.
    EXPECT_EQ(expand("[m1,*,2] %m1\r"), "12 6\r");
    EXPECT_EQ(var(0), "0");
}

TEST_F(Variables, NameInsideAnEarlierNamesReferenceStaysOut) {
    for (int i = 0; i < 10; ++i) run(QString("!MVAR v%1=%1").arg(i));
    run("!MVAR a=10");   // becomes %m10
    run("!MVAR m1=11");  // would turn that %m10 into %%m110
    EXPECT_EQ(expand("a m1\r"), "10 11\r");
}

} // namespace
