/*
 * Tests replaceData, which rewrites a macro line in place by expanding value tokens in round
 * brackets, %m variables, defined variable names, inline math in square brackets, data-log fields
 * and list lookups; fillPage applies the same expansion to template pages. Table rows set the
 * program state, expand one line and compare the visible forms of the result and the expected
 * text. Further tests check that substitutionMayChange agrees with a full expansion whatever hint
 * the caller gives, that runaway expansion throws and restores the line, and that list lookups
 * read a .ZMT file named after the default macro. The force flag lets kept codes such as BUTC be
 * expanded too.
 */
#include "MacroFixture.h"
#include "TestSupport.h"
#include "core/ErrorLog.h"
#include "macro/Substitution.h"
#include "core/PlotState.h"
#include "windows/frmOptions.h"
#include <QTemporaryDir>
#include <functional>

namespace {

class Substitution : public MacroFixture {
protected:
    // The line is taken by value, so the test's own string stays as it was; replaceData itself
    // rewrites its argument, as DataIsRewrittenInPlace shows.
    QString expand(QString line, Flag force = kFalse) { return replaceData(line, force); }
    void name(int slot, const QString& n, const QString& value) {
        G().MathVarNames[std::size_t(slot)] = n;
        G().MathVars[std::size_t(slot)] = Value(value);
        // The count becomes slot + 1, so this slot and every slot below it count as defined names.
        G().MathVarCount = std::int16_t(slot + 1);
    }
};

struct Row {
    const char* id;
    QString line;
    QString expected;
    std::function<void()> given = [] {};
    // kTrue expands tokens even in lines that carry a kept code such as BUTC.
    Flag force = kFalse;
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.id; }

void amax() { Plot().AMax = 0.5; }
void speedNamed() {
    G().MathVarNames[0] = "speed";
    G().MathVars[0] = Value("12");
    G().MathVarCount = 1;
}
void pointerAt7() {
    // The counter is set to 7 and slot 7 holds "42", so "%m&" expands to 42.
    session().pntrVal = 7;
    G().MathVars[7] = Value("42");
}

std::vector<Row> rows() {
    // An unknown last group stops the whole pass, so even the (AMAX) before (foo) is kept.
    // "[1,+,2]" inside a token is worked out first, giving (AIN3) and then channel 3's value 7.
    return {
        {"ValueToken", "a (AMAX) b\r", "a .5 b\r", amax},
        {"UnknownLastGroupStopsThePass", "(AMAX) (foo)\r", "(AMAX) (foo)\r", amax},
        {"ObjectValue", "!POBJ b1=(AMAX)\r", "!POBJ b1=.5\r", amax},
        {"ObjectCodeKept", "!POBJ b1.C=(AMAX)\r", "!POBJ b1.C=(AMAX)\r", amax},
        {"KeptCodeInAMessage", "say BUTC (AMAX)\r", "say BUTC (AMAX)\r", amax},
        {"KeptCodeForced", "say BUTC (AMAX)\r", "say BUTC .5\r", amax, kTrue},
        {"UpdateKept", "!POBJ x.UPDATE (AMAX)\r", "!POBJ x.UPDATE (AMAX)\r", amax},
        {"LastOpenWithoutCloseStops", "(AMAX) (b\r", "(AMAX) (b\r", amax},
        {"CounterVariable", "v=%m&\r", "v=42\r", pointerAt7},
        {"CounterToken", "v=(AIN&)\r", "v=42\r", [] {
             session().pntrVal = 12;
             // "AIN&" reads the channel named by the counter, here channel 12.
             G().chan.AinVal[12] = Value("42");
         }},
        {"BlanksInUnknownTokenKept", "x ( FOO )\r", "x ( FOO )\r"},
        {"CounterAndBlanksInUnknownTokenKept", "Tom ( & Jerry ) (AMAX)\r", "Tom ( & Jerry ) .5\r", [] {
             session().pntrVal = 7;
             Plot().AMax = 0.5;
         }},
        {"FolderX86Kept", "/opt/Files (x86)/m (AMAX)\r", "/opt/Files (x86)/m .5\r", amax},
        {"UpperX86Token", "(X86)\r", "(x86)\r"},
        {"PlaceholderCharacter", QString("a") + QChar(15) + "\r", "a(x86)\r"},
        {"InlineMathInToken", "(AIN[1,+,2])\r", "7\r", [] { G().chan.AinVal[3] = Value("7"); }},
        {"InlineMathTokenNoValueKeepsGroup", "([1,+,2])\r", "(3)\r"},
        {"TwoDigitVariableFirst", "%m12 %m1\r", "b a\r", [] {
             // %m12 must be matched before %m1; otherwise "%m12" would read as %m1 followed by
             // "2".
             G().MathVars[1] = Value("a");
             G().MathVars[12] = Value("b");
         }},
        {"VariableValueTrimmed", "x%m3\r", "x5\r", [] { G().MathVars[3] = Value(" 5 "); }},
        // Lines with nothing to expand, next to lines that differ from them by one mark.
        {"PlainDataLine", "1.5,-2,3.25\r", "1.5,-2,3.25\r", speedNamed},
        {"PlainLineWithAKeptCode", "BUTC 1,2\r", "BUTC 1,2\r"},
        {"DefinedNameInADataLine", "1.5,speed,3\r", "1.5,12,3\r", speedNamed},
        {"DefinedNameInAKeptLine", "BUTC speed\r", "BUTC speed\r", speedNamed},
        {"DefinedNameCaseMatters", "1,Speed\r", "1,Speed\r", speedNamed},
        {"EmptyDefinedName", "1,2\r", "1,2\r", [] { G().MathVarCount = 1; }},
        {"InlineMathInADataLine", "1,[2,*,3]\r", "1,6\r"},
        {"PercentWithoutVariable", "50%,%M3\r", "50%,%M3\r"},
        // A line break inside a group makes it no token, so nothing is joined.
        {"LineBreakInAGroupKept", "say (a(CR)b)\r", "say (a\rb)\r"},
    };
}

class SubstitutionRows : public Substitution, public ::testing::WithParamInterface<Row> {};

TEST_P(SubstitutionRows, ExpandTheLine) {
    GetParam().given();
    // visible() is applied to both sides so that carriage returns and control characters show in
    // any failure message.
    EXPECT_EQ(testsupport::visible(expand(GetParam().line, GetParam().force)),
              testsupport::visible(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Lines, SubstitutionRows, ::testing::ValuesIn(rows()),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(Substitution, DataIsRewrittenInPlace) {
    Plot().AMax = 0.5;
    QString line = "(AMAX)\r";
    const QString result = replaceData(line, kFalse);
    EXPECT_EQ(line, result);
    EXPECT_EQ(line, ".5\r");
}

TEST_F(Substitution, DefinedNamesBecomeTheirVariables) {
    name(0, "speed", "12");
    EXPECT_EQ(expand("go speed\r"), "go 12\r");
    // Names are not replaced in a !MVAR line. With the count set to 0 no name is defined, so
    // "speed" stays as written.
    EXPECT_EQ(expand("!MVAR speed=3\r"), "!MVAR speed=3\r");
    G().MathVarCount = 0;
    EXPECT_EQ(expand("go speed\r"), "go speed\r");
}

// What the intake finds missing from a line as it looks along it.
LookedAlong lookAlong(const QString& line) {
    // Mirrors the intake: No if any character is a substitution mark, otherwise NoMark if a "!" is
    // present, otherwise NoMarkNoBang.
    bool mark = false;
    bool bang = false;
    for (const QChar c : line) {
        mark = mark || substitutionMark(c.unicode());
        bang = bang || c == u'!';
    }
    return mark ? LookedAlong::No : bang ? LookedAlong::NoMark : LookedAlong::NoMarkNoBang;
}

// A caller that says what it found missing from a line gets the answer of
// one that said nothing, whether names are defined or not; a line said to
// stay as it is does.
TEST_F(Substitution, WhatTheCallerFoundLeavesTheAnswerAsItIs) {
    struct Case {
        QString line;
        // Whether the line may change while no name is defined, or only one with an empty name.
        bool withoutNames;  // may change while no name is defined
        bool withSpeed;     // ... while "speed" is
    };
    const std::vector<Case> cases{
        {"1.5,-2,3.25\r", false, false},
        {"1.5,speed,3\r", false, true},
        {"speedy 1\r", false, true},
        {"1,Speed\r", false, false},
        {"BUTC speed\r", false, true},
        {"\r", false, false},
        {"1,[2,*,3]\r", true, true},
        {"v=%m1\r", true, true},
        {"50%,%M3 speed\r", false, true},
        {"a (AMAX) b\r", true, true},
        {QString("a") + QChar(15) + "\r", true, true},
        {"  !math %M1 = 5\r", true, true},
        {"!MATH\r", true, true},
        {"x !MATH speed\r", false, true},
        {"!MVAR speed=3\r", false, false},
        {"!ZZZZ speed\r", false, true},
        {"!ZZZZ [1,+,2]\r", true, true},
    };
    const std::vector<std::pair<const char*, std::function<void()>>> states{
        {"no names", [] { G().MathVarCount = 0; }},
        {"empty name", [this] { name(0, "", "1"); }},
        {"speed", [this] { name(0, "speed", "12"); }},
        {"empty name, then speed", [this] {
             name(0, "", "1");
             name(1, "speed", "12");
         }},
    };
    for (const auto& [state, given] : states) {
        given();
        // The state label decides which expectation column applies.
        const bool speed = QString(state).contains("speed");
        for (const Case& c : cases) {
            SCOPED_TRACE(QString("%1: %2").arg(state, c.line).toStdString());
            const bool answer = substitutionMayChange(c.line);
            EXPECT_EQ(answer, speed ? c.withSpeed : c.withoutNames);
            // Passing the hint that lookAlong gives must not change the answer from the call
            // without a hint.
            EXPECT_EQ(substitutionMayChange(c.line, lookAlong(c.line)), answer);
            if (lookAlong(c.line) != LookedAlong::No) {
                // When the line really holds no mark, the weaker hint NoMark must also give the
                // same answer.
                EXPECT_EQ(substitutionMayChange(c.line, LookedAlong::NoMark), answer);
            }
            if (!answer) {
                // A line said not to change must come back from a full expansion exactly as it
                // was.
                EXPECT_EQ(expand(c.line), c.line);
            }
        }
    }
}

// A "!MATH" line is carried out even when nothing in it is expanded.
TEST_F(Substitution, MathLineWithoutMarksIsCarriedOut) {
    EXPECT_EQ(expand("  !math %M1 = 5\r"), "  !math %M1 = 5\r");
    EXPECT_EQ(var(1), "5");
}

TEST_F(Substitution, MathLineRunsOnceAndShowsTheNewValue) {
    G().MathVars[1] = Value("4");
    // The math runs once on the original line, and the variable is then replaced in the line, so
    // both references to %m1 show the new value 5.
    EXPECT_EQ(expand("!MATH %m1 = %m1, +, 1\r"), "!MATH 5 = 5, +, 1\r");
    EXPECT_EQ(var(1), "5");
}

// A value that holds its own token would grow the line for ever.
TEST_F(Substitution, RunawayValueIsStoppedAndTheLineKept) {
    // The message contains its own token, so each expansion brings the token back; the expansion
    // throws and the line is restored.
    session().lastMessage = "x (MESSAGE)";
    QString line = "say (MESSAGE)\r";
    EXPECT_THROW(replaceData(line, kFalse), RuntimeError);
    EXPECT_EQ(line, "say (MESSAGE)\r");
    EXPECT_TRUE(session().ErrText.startsWith("Value tokens keep expanding"));
}

TEST_F(Substitution, RunawayReportedOnceByTheInterpreter) {
    session().lastMessage = "x (MESSAGE)";
    feed("say (MESSAGE)\r");
    int reports = 0;
    // Counts the log entries that carry the runaway message; feeding the line through the
    // interpreter must produce exactly one.
    for (const QString& e : logged()) reports += e.contains("Value tokens keep expanding");
    EXPECT_EQ(reports, 1);
}

// Each variable holding two references to the one below it doubles the line
// with every variable put in.
void doublingVariables(int count) {
    G().MathVars[0] = Value("xy");
    // Slot k holds two references to slot k-1, so expanding %mk gives 2^k copies of "xy".
    for (int k = 1; k <= count; ++k) G().MathVars[std::size_t(k)] = Value(QString("%m%1%m%1").arg(k - 1));
}

TEST_F(Substitution, DoublingVariablesAreStoppedAndTheLineKept) {
    doublingVariables(3);
    // Three levels give 2^3 = 8 copies of "xy"; with forty levels the expansion is stopped, the
    // line is kept, and feeding it again alongside another line reports the runaway only once.
    EXPECT_EQ(expand("say %m3\r"), "say " + QString("xy").repeated(8) + "\r");
    doublingVariables(40);
    QString line = "say %m40\r";
    EXPECT_THROW(replaceData(line, kFalse), RuntimeError);
    EXPECT_EQ(line, "say %m40\r");
    EXPECT_TRUE(session().ErrText.startsWith("Math variables keep expanding"));
    feed("say %m40\rsay %m2\r");
    EXPECT_EQ(logged().filter("Math variables keep expanding").size(), 1);
}

// A result holding its own bracket is met again to the left and multiplies
// the line with every bracket there.
TEST_F(Substitution, InlineMathHoldingItsOwnBracketIsStoppedAndTheLineKept) {
    G().MathVars[5] = Value("[%m5][%m5]");
    // Each of the 14 brackets yields two new brackets that are met again to the left, so the line
    // multiplies with every bracket there.
    QString line = "say" + QString(" [%m5]").repeated(14) + "\r";
    const QString given = line;
    EXPECT_THROW(replaceData(line, kFalse), RuntimeError);
    EXPECT_EQ(line, given);
    EXPECT_TRUE(session().ErrText.startsWith("Inline math keeps expanding"));
}

TEST_F(Substitution, CarriageReturnValueSplitsTheLine) {
    std::vector<QString> seen;
    findInstruction("SPYX");
    // The test instruction records each line it receives, so the test can see how a (CR) value
    // splits one fed line into two instructions.
    registerInstruction("SPYX", [&](const Instruction& ins) { seen.push_back(ins.line); });
    session().rawdatain.setText("later\r");
    feed("!SPYX a(CR)!SPYX b\r");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], "!SPYX a\r");
    EXPECT_EQ(seen[1], "!SPYX b\r");
}

TEST_F(Substitution, DataLogField) {
    OptionsForm().txtDatFileName->setText("look.txt");
    write(G().DataPath + "look.txt", "0.5,1,2\n1.0,3,4\n");
    EXPECT_EQ(expand("v=(1#2)\r"), "v=4\r");
    QString beyond = "v=(5#1)\r";
    EXPECT_THROW(replaceData(beyond, kFalse), RuntimeError);
    EXPECT_EQ(beyond, "v=(5#1)\r");
}

// A line whose writing was cut short (no line end at the file's end, or the
// mark a log ends such a line with) gives no field: its last one may be a
// part of a number. A log outside the Data folder that no log opened since
// is read as it is.
TEST_F(Substitution, DataLogFieldOfACutLineFails) {
    QTemporaryDir elsewhere;
    const QString log = elsewhere.path() + "/log.txt";
    OptionsForm().txtDatFileName->setText(log);
    const struct {
        QByteArray file;
        const char* token;
        const char* value; // nullptr: the token fails
    } cases[] = {
        {"0.5,1,2\n1.0,3,-1089", "(1#2)", nullptr},
        {"0.5,1,2\n1.0,3,-1089", "(0#2)", "2"},
        {"0.5,1,2\r\n1.0,3,-10 ~line cut short~\r\n2.0,5,6\r\n", "(1#2)", nullptr},
        {"0.5,1,2\r\n1.0,3,-10 ~line cut short~\r\n2.0,5,6\r\n", "(2#2)", "6"},
        {"0.5,1,2\r\n1.0,3,4\r", "(1#2)", "4"},
    };
    // Each case rewrites the log file and then expands one token against it; a null value means
    // the token must throw with the cut-short description.
    for (const auto& c : cases) {
        write(log, QString::fromUtf8(c.file), false);
        QString line = QString("v=%1\r").arg(c.token);
        if (c.value) {
            EXPECT_EQ(expand(line), QString("v=%1\r").arg(c.value)) << c.file.constData();
            continue;
        }
        try {
            replaceData(line, kFalse);
            ADD_FAILURE() << c.file.constData();
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.description(), "Line 1 of the data log was cut short while it was written: " + log);
        }
    }
}

// A remark in round brackets running over two lines of a template page.
TEST_F(Substitution, PageKeepsAGroupOverTwoLines) {
    Plot().AMax = 0.5;
    // A group that runs over a line break is not a token, so "(see\nbelow)" and "(a\r\nb)" are
    // kept while (AMAX) is filled in.
    QString page = "max (AMAX) (see\nbelow) (a\r\nb)";
    EXPECT_EQ(testsupport::visible(fillPage(page)), testsupport::visible("max .5 (see\nbelow) (a\r\nb)"));
}

// A page's "#" in brackets that is no line and field number is text; a real
// reference is still filled from the data log.
TEST_F(Substitution, PageKeepsAHashRemark) {
    Plot().AMax = 0.5;
    OptionsForm().txtDatFileName->setText("look.txt");
    write(G().DataPath + "look.txt", "0.5,1,2\n1.0,3,4\n");
    QString page = "max (AMAX) (see note #3) (1#2)";
    EXPECT_EQ(fillPage(page), "max .5 (see note #3) 4");
}

TEST_F(Substitution, PageKeepsEmptyBrackets) {
    Plot().AMax = 0.5;
    G().DataVal[0] = Value("7");
    QString page = "init() ( ) (AMAX)";
    // Neither "()" nor "( )" is replaced, even though DataVal[0] holds 7; only (AMAX) is filled
    // in.
    EXPECT_EQ(fillPage(page), "init() ( ) .5");
}

class ListLookup : public Substitution {
protected:
    void SetUp() override {
        Substitution::SetUp();
        session().StartUpMac = "lists.zmc";
        // The list file takes the default macro's name with a .ZMT extension, in the macro folder.
        // Sections run from "name:" to ENDLIST, each entry being a key, a tab and a value.
        write(macroFolder() + "lists.ZMT",
              "colors:\n"
              "red\tFF0000\n"
              "no tab here\n"
              "ENDLIST\n"
              "sizes:\n"
              "big\t10\n"
              "ENDLIST\n"
              "COLORS:\n"
              "red\t\tFE0000 \n");
    }
};

TEST_F(ListLookup, KeyGivesValueAndValueGivesKey) {
    EXPECT_EQ(expand("(sizes::big)\r"), "10\r");
    EXPECT_EQ(expand("(sizes::10)\r"), "big\r");
    // A value also finds its key, and the key is matched after trimming and without regard to
    // case.
    EXPECT_EQ(expand("(sizes:: BIG )\r"), "10\r");
}

// The later "COLORS:" section is the one used, its name matching without regard to case, and the
// value after two tabs is trimmed to "FE0000".
TEST_F(ListLookup, LaterSectionOfTheSameNameWins) { EXPECT_EQ(expand("(colors::red)\r"), "FE0000\r"); }

TEST_F(ListLookup, NoMatchKeepsTheGroup) {
    // A key with no match and an empty key both keep the group, as does a default macro with no
    // list file beside it.
    EXPECT_EQ(expand("(sizes::huge)\r"), "(sizes::huge)\r");
    EXPECT_EQ(expand("(sizes:: )\r"), "(sizes:: )\r");
    session().StartUpMac = "none";
    EXPECT_EQ(expand("(sizes::big)\r"), "(sizes::big)\r");
}

TEST_F(ListLookup, ListOfADefaultMacroOutsideTheFoldersIsNotRead) {
    QTemporaryDir elsewhere;
    write(elsewhere.path() + "/x.ZMT", "sizes:\nbig\t10\n");
    session().StartUpMac = elsewhere.path() + "/x.zmc";
    // The .ZMT file beside a default macro outside the program's folders is not read, so the group
    // is kept.
    EXPECT_EQ(expand("(sizes::big)\r"), "(sizes::big)\r");
}

} // namespace
