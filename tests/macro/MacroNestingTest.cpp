#include "datalines/DataLinesFixture.h"
#include "macro/MacroFixture.h"
#include <gtest/gtest.h>

namespace {

// Routines that call routines, with the controller's data lines waiting
// behind them.
class MacroNesting : public DataLinesFixture {
protected:
    void SetUp() override {
        DataLinesFixture::SetUp();
        session().AppPath = program_.path();
        QDir(program_.path()).mkpath("Macro");
        main().mnuSavDat->setChecked(true);
        clock_.advance(1.23);
    }
    void writeMacro(const QString& name, const QString& text) {
        writeMacroFile(program_.path() + "/Macro/" + name + ".zmc", text);
    }
    int tooDeep() const { return int(logged().filter("Macro nesting too deep").size()); }
    int stoppedLoops() const { return int(logged().filter("Macro loop stopped after 10000 runs").size()); }

    QTemporaryDir program_;
};

TEST_F(MacroNesting, SelfCallingChainsStopOnceEachAndTheControllerLinesRun) {
    struct Case { const char* call; const char* reported; };
    const Case cases[] = {{"!MACR self.R", "Macro loop stopped after 10000 runs: self.R"},
                          {"!MACR self.A", "Macro loop stopped after 10000 runs: self.A"}};
    writeMacro("self", "R:\n!MACR self.R\nEndMac\nA:\n8000,1\n!MACR self.B\nEndMac\nB:\n!MACR self.A\nEndMac\n");
    int n = 8100;
    int chains = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        QStringList expected = dataLog();
        expected.removeAll("1.230, ,8000,1");
        feed(QString(c.call) + QString("\r%1,42,.5\r%2,42,.5\r").arg(n).arg(n + 1));
        QStringList rows = dataLog();
        rows.removeAll("1.230, ,8000,1");
        expected << QString("1.230, ,%1,42,.5").arg(n) << QString("1.230, ,%1,42,.5").arg(n + 1);
        EXPECT_EQ(rows, expected);
        EXPECT_EQ(stoppedLoops(), ++chains);
        EXPECT_TRUE(logged().contains(c.reported));
        EXPECT_TRUE(session().rawdatain.isEmpty());
        n += 2;
    }
}

// A button file that loads itself is a routine that calls itself: again
// before its end or on its last line, it is stopped as one, and the
// controller's lines behind it run.
TEST_F(MacroNesting, ButtonFilesLoadingThemselvesStopAsRoutinesDo) {
    struct Case { const char* name; const char* text; const char* reported; };
    const Case cases[] = {{"NEST", "!BUTL nest\n8000,1\n", "Macro nesting too deep: NEST.btn"},
                          {"LOOP", "8000,1\n!BUTL loop\n", "Macro loop stopped after 10000 runs: LOOP.btn"}};
    int n = 8100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeMacroFile(program_.path() + "/Macro/" + c.name + ".btn", c.text);
        feed(QStringLiteral("!BUTL %1\r%2,42,.5\r").arg(c.name).arg(n));
        EXPECT_TRUE(dataLog().contains(QString("1.230, ,%1,42,.5").arg(n)));
        EXPECT_TRUE(logged().contains(c.reported));
        EXPECT_TRUE(session().rawdatain.isEmpty());
        ++n;
    }
}

TEST_F(MacroNesting, CallsOneAfterAnotherAreNoNesting) {
    writeMacro("seq", "S:\n" + QString("!MACR seq.ONE\n").repeated(100) + "EndMac\nONE:\n8200,1\nEndMac\n");
    feed("!MACR seq.S\r8300,2\r");
    const QStringList rows = dataLog();
    EXPECT_EQ(rows.count("1.230, ,8200,1"), 100);
    EXPECT_EQ(rows.value(rows.size() - 1), "1.230, ,8300,2");
    EXPECT_EQ(tooDeep(), 0);
}
} // namespace

namespace {

// A chain of routines, each logging its depth, calling the next and logging
// again once it returns: one that ends below the limit runs whole, a deeper
// one stops at the limit and loses the rest of the chain.
TEST_F(MacroNesting, FiniteChainsRunWholeBelowTheLimit) {
    struct Case { int depth; int rows; int tooDeep; };
    const Case cases[] = {{60, 60, 0}, {64, 64, 0}, {70, 64, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        QString text;
        for (int k = 1; k <= c.depth; ++k) {
            text += QString("R%1:\n8400,%1\n").arg(k);
            if (k < c.depth) text += QString("!MACR deep%1.R%2\n").arg(c.depth).arg(k + 1);
            text += QString("8401,%1\nEndMac\n").arg(k);
        }
        writeMacro(QString("deep%1").arg(c.depth), text);
        const QStringList before = dataLog();
        const int errors = tooDeep();
        feed(QString("!MACR deep%1.R1\r8500,%1\r").arg(c.depth));
        QStringList expected;
        for (int k = 1; k <= c.rows; ++k) expected << QString("1.230, ,8400,%1").arg(k);
        if (c.tooDeep == 0)
            for (int k = c.rows; k >= 1; --k) expected << QString("1.230, ,8401,%1").arg(k);
        expected << QString("1.230, ,8500,%1").arg(c.depth);
        EXPECT_EQ(dataLog().mid(before.size()), expected);
        EXPECT_EQ(tooDeep() - errors, c.tooDeep);
    }
}

// A routine that calls the next one, or itself, as its last line is done
// with: a counted loop of any length and a long chain run whole.
TEST_F(MacroNesting, CallsOnTheLastLineAreLoopsNotNesting) {
    writeMacro("loop", "L:\n!MATH %m1 = %m1, +, 1\n8600,%m1\n!IFTH %m1,<,200,!MACR loop.L\nEndMac\n");
    QString chain;
    for (int k = 1; k <= 150; ++k)
        chain += QString("C%1:\n8700,%1\n%2EndMac\n").arg(k).arg(k < 150 ? QString("!MACR chain.C%1\n").arg(k + 1) : "");
    writeMacro("chain", chain);
    const QStringList before = dataLog();
    feed("!MATH %m1 = 0\r!MACR loop.L\r8800,1\r!MACR chain.C1\r8800,2\r");
    QStringList expected;
    for (int k = 1; k <= 200; ++k) expected << QString("1.230, ,8600,%1").arg(k);
    expected << "1.230, ,8800,1";
    for (int k = 1; k <= 150; ++k) expected << QString("1.230, ,8700,%1").arg(k);
    expected << "1.230, ,8800,2";
    EXPECT_EQ(dataLog().mid(before.size()), expected);
    EXPECT_EQ(tooDeep() + stoppedLoops(), 0);
}
} // namespace
