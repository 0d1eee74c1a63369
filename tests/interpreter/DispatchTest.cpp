/*
 * Tests how ProcessData sorts and dispatches queued lines. It covers the completeness of the code
 * table, the parsing of code and parameter, reports for unknown, short or failing instructions,
 * and a handler stopping the pump. It also covers how drawing lines are stored as points while
 * plotting, the capacity of the constant drawing list, and the logging of comments, data and
 * messages. Most tests feed raw text through the fixture and read back the log, session().points
 * or G().drawings. spyOn records the instructions that reach a handler in seen_.
 */
#include "InterpreterFixture.h"
#include "core/ErrorLog.h"
#include "core/FieldSplit.h"
#include "core/PlotState.h"

// Registers the handlers that report an instruction as not yet available.
void registerPendingInstructions();

namespace {
// Every code the instruction families answer to.
const char* const kChain =
    "GETX GETY GETT CLXY MACS REQD PPER APER ASPC WAIT MREQ MRYN INFO GRAB SPLT MVAR CVAR ADDQ QADD DBUG "
    "SECR LOCK EZMT SREG GREG FORP SETD CLRD LBLD GETD READ SEND SRAW BSND QUEU PARS PCHR UMSG USEM IFTH "
    "IFXY ECHO SRTS SDTR QSIZ FONT HISS CLRC REFR NEWP ASCL PNTR MACR FTPC TMPL ACHN LINE FREC RECT CIRC "
    "FCIR DPIE FPIE IMGP IMGA IMGO IMGX JPGQ APDT FORM PORT SPAN DELL AWTH WAVS PSND COLR SSET GSET AMAX "
    "YMAX AMIN YMIN TMAX XMAX XLBL TDIV YLBL TMIN XMIN AMUL ACLR ASHW CCLR AMTH ASET DSET PLOT SHOW HIDE "
    "VISP RSET PNTS MAXS MAXR MAXT MAXP SQRD PLOG HLOG ASAV ASNP ERRT DEFS DEFM DEFP TBAR SBAR MENU USER "
    "USEP USED USEA USEB NUMB CSUM LOGD LOGR USEC USET INTT BUTC BUTL AUTT AUTP AMSK POBJ SAVP SNAP CLMM "
    "CLRQ CMMR USRS STAT SHFT TITL CLRM NAMM SAVM NAMD NAMS NAMA SAVD OPND OPNM LIMD LIMM TSMP DELM DELD "
    "BELL MATH APRN PRNT PSIZ MPRN DPRN FLSH FAMT SAMT PAMT SFTU SFTD SFTL SFTR DBLT DBLA HLVT HLVA DBLX "
    "DBLY HLVX HLVY CONN RTIM GRID LOGY MOFF PMOD RGAP TGAP DISP BIMG PIMG APPA APPE APPS DUMP";

using DispatchTest = InterpreterFixture;

TEST_F(DispatchTest, EveryInstructionCodeHasAHandler) {
    const QStringList codes = QString::fromLatin1(kChain).split(' ');
    ASSERT_EQ(codes.size(), 198);
    for (const QString& code : codes) EXPECT_NE(findInstruction(code), nullptr) << code.toStdString();
}

// Only the code is upper-cased. The parameter keeps its leading blank, and the line is kept as
// received, carriage return included.
TEST_F(DispatchTest, CodeIsUpperCasedAndParameterKeepsItsBlank) {
    spyOn("AMAX");
    feed("!amax 100\r");
    ASSERT_EQ(seen_.size(), 1u);
    EXPECT_EQ(seen_[0].code, "AMAX");
    EXPECT_EQ(seen_[0].P, " 100");
    EXPECT_EQ(seen_[0].line, "!amax 100\r");
}

// Even while plotting, an unknown code is only reported: it is stored neither as a point nor in
// the drawing list.
TEST_F(DispatchTest, UnknownCodeIsDrawnOnceAndNotKept) {
    setPlotData(true);
    session().points.reset(100);
    feed("!XYZW 1\r");
    EXPECT_TRUE(logged().contains("XYZW -- Invalid Instruction or Drawing Code"));
    EXPECT_EQ(session().points.DatPointer, 0);
    EXPECT_EQ(G().drawings.DrawCount, 0);
}

TEST_F(DispatchTest, UnbuiltFamilyReportsItsInstruction) {
    findInstruction("DUMP"); // the table filled first, so that the families do not replace what follows
    registerPendingInstructions();
    feed("!DUMP 1\r");
    ASSERT_EQ(logged().size(), 1);
    EXPECT_TRUE(logged().first().endsWith("DUMP -- instruction not yet available"));
}

// The exception text is logged as it stands, both later lines still reach their handler, and the
// pump timer is left running.
TEST_F(DispatchTest, FailingHandlerIsReportedAndLaterLinesRun) {
    findInstruction("AMAX");
    registerInstruction("AMAX", [](const Instruction&) { throw RuntimeError("Division by zero"); });
    spyOn("ZZZZ");
    // Worked off as the pump would, which the fixture's feed() holds afterwards.
    session().rawdatain.append(QString("!AMAX 1\r!ZZZZ 2\r!ZZZZ 3\r"));
    while (firstLineEnd(session().rawdatain.view()) >= 0) ProcessData();
    EXPECT_EQ(logged(), QStringList{"Division by zero"});
    EXPECT_EQ(seen_.size(), 2u);
    EXPECT_TRUE(pump().Timer3.isActive());
}

TEST_F(DispatchTest, HandlerCanEndTheCallWithThePumpOff) {
    findInstruction("APER");
    // Leaving from inside a handler drops the rest of this call's lines and turns the pump timer
    // off.
    registerInstruction("APER", [](const Instruction&) { leaveProcessData(); });
    spyOn("ZZZZ");
    session().rawdatain.append(QString("!APER 100\r!ZZZZ 1\r!ZZZZ 2\r"));
    ProcessData();
    EXPECT_TRUE(seen_.empty());
    EXPECT_FALSE(pump().Timer3.isActive());
}

TEST_F(DispatchTest, ShortInstructionIsReportedThenRouted) {
    feed("!AB\r");
    ASSERT_FALSE(logged().isEmpty());
    // A two-letter code first reports an invalid call.
    EXPECT_EQ(logged().first(), "Invalid procedure call or argument");
}

TEST_F(DispatchTest, ControlListingLeavesOutMathAndObjects) {
    // With control listing on, instruction lines are logged with their "!", but MATH and POBJ
    // lines are not.
    LogForm().ChkControl->setChecked(true);
    spyOn("ZZZZ");
    spyOn("POBJ");
    feed("!ZZZZ 1\r!MATH %m1 = 1\r!POBJ a.X=1\r");
    // The math evaluator writes its own trace lines; only instruction lines count here.
    QStringList instructions;
    for (const QString& entry : logged())
        if (entry.startsWith('!')) instructions << entry;
    EXPECT_EQ(instructions, QStringList{"!ZZZZ 1"});
}

// A line to feed, with the kind and channel expected in the first point-store entry.
struct StoredCase {
    const char* line;
    const char* kind;
    int chan;
};

// Lets gtest show each parameter by its line.
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.line; }

class StoredDrawingTest : public InterpreterFixture, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredDrawingTest, KeptWithThePointsWhilePlotting) {
    setPlotData(true);
    session().points.reset(100);
    // 43200 s is 12 h. With the clock at 12:00:01.250 the point's time is 1.25, and its stamp ends
    // "12:00:01.25".
    Plot().plotStartTimer = 43200; // the clock reads 12:00:00.000 -> line time 0
    clock_.set(QDateTime(QDate(2024, 1, 1), QTime(12, 0, 1, 250)));
    feed(QString::fromUtf8(GetParam().line) + '\r');
    const PointStore& s = session().points;
    ASSERT_EQ(s.DatPointer, 1);
    EXPECT_EQ(s.kind(0), QString::fromUtf8(GetParam().kind));
    EXPECT_EQ(s.chan(0), GetParam().chan);
    EXPECT_DOUBLE_EQ(s.time(0), 1.25);
    EXPECT_TRUE(s.stamp(0).endsWith("12:00:01.25"));
    EXPECT_TRUE(s.text(0).endsWith(' '));
}

TEST_P(StoredDrawingTest, IgnoredWhileNotPlotting) {
    setPlotData(false);
    session().points.reset(100);
    feed(QString::fromUtf8(GetParam().line) + '\r');
    EXPECT_EQ(session().points.DatPointer, 0);
    EXPECT_TRUE(session().points.kind(0).isEmpty());
}

// ACHN stores kind "A" plus its channel and chan as the channel plus one. LINE, a lower-case imgx
// and a POBJ Draw store "AL", and ^RECT stores "R". These all store chan 1. A POBJ DRAW followed
// by an ACHN takes that ACHN's kind.
INSTANTIATE_TEST_SUITE_P(Lines, StoredDrawingTest,
                         ::testing::Values(StoredCase{"!ACHN 3,1.5", "A3", 4},
                                           StoredCase{"^ACHN 12,1.5", "A12", 13},
                                           StoredCase{"!LINE 0,0,10,10", "AL", 1},
                                           StoredCase{"!imgx 1,1,pic.jpg", "AL", 1},
                                           StoredCase{"^RECT 1,1,2,2", "R", 1},
                                           StoredCase{"!POBJ b.Draw=1", "AL", 1},
                                           StoredCase{"!POBJ b.DRAW ACHN 5,1", "A5", 6}));

// The lines of one call share its pass: a line handed on to the drawing
// paths with a kind of its own leaves the next line its plain "R".
TEST_F(DispatchTest, HandedOnKindEndsWithItsLine) {
    setPlotData(true);
    session().points.reset(100);
    feed("!LINE 0,0,10,10\r^RECT 1,1,2,2\r!ACHN 3,1.5\r^RECT 1,1,2,2\r^RECT 1,1,2,2\r");
    const PointStore& s = session().points;
    ASSERT_EQ(s.DatPointer, 5);
    const QStringList kinds{s.kind(0), s.kind(1), s.kind(2), s.kind(3), s.kind(4)};
    // Only the line handed on keeps its own kind. Each ^RECT after it is "R" again.
    EXPECT_EQ(kinds, (QStringList{"AL", "R", "A3", "R", "R"}));
}

TEST_F(DispatchTest, ObjectActionCodeThatDrawsGoesToTheObjects) {
    setPlotData(true);
    session().points.reset(100);
    spyOn("POBJ");
    // Both POBJ lines contain drawing text but go only to the POBJ handler, so nothing is stored.
    feed("!POBJ b.Code=!POBJ c.DRAW\r!POBJ b.c=x.draw\r");
    EXPECT_EQ(seen_.size(), 2u);
    EXPECT_EQ(session().points.DatPointer, 0);
}

TEST_F(DispatchTest, ConstantDrawingsFillTheListUpToEntry501) {
    // 503 lines, each starting with "@".
    for (int i = 0; i < 503; ++i) session().rawdatain.append(QString("@X%1\r").arg(i));
    drain();
    const DrawListStore& d = G().drawings;
    // Slot 501 is the last one filled, and slot 502 stays empty.
    EXPECT_EQ(d.DrawCount, 501);
    EXPECT_TRUE(d.DrawList[501].endsWith(' '));
    EXPECT_TRUE(d.DrawList[502].isEmpty());
}

// A constant drawing beyond the full list is drawn once and lost at the next
// grid drawing: the first of them is reported, once until the list empties.
TEST_F(DispatchTest, ConstantDrawingsBeyondTheListAreReportedOnce) {
    const QString notice = "Constant drawing list full (501 lines): later \"@\" lines are drawn but not kept";
    // Each round overflows the list by four lines but adds only one notice. @CLRC empties the
    // list, so the second round reports again.
    for (int round = 0; round < 2; ++round) {
        QString lines;
        for (int i = 0; i < 505; ++i) lines += QString("@LINE %1,0,1,1,0\r").arg(i);
        feed(lines);
        EXPECT_EQ(logged().count(notice), round + 1) << logged().join('|').toStdString();
        feed("@CLRC\r");
    }
}

TEST_F(DispatchTest, CommentsAreListedOnlyWhenAsked) {
    feed("'quiet\r");
    EXPECT_TRUE(logged().isEmpty());
    LogForm().chkComments->setChecked(true);
    feed("'said\r");
    // The comment is logged without its carriage return.
    EXPECT_EQ(logged(), QStringList{"'said"});
}

TEST_F(DispatchTest, NumericLinesAreDataOnlyWhilePlotting) {
    LogForm().chkAnalog->setChecked(true);
    setPlotData(false);
    feed("1,2\r-3\r.5\r");
    EXPECT_TRUE(logged().isEmpty());
    setPlotData(true);
    feed("1,2\r");
    // Numeric lines are logged as analog data only while plotting.
    EXPECT_EQ(logged(), QStringList{"1,2"});
}

// The first character that is not a blank decides whether a line is data;
// the line's own first character whether it is a message, so a line with
// blanks in front of other text is neither.
TEST_F(DispatchTest, TheLeadingCharacterDecidesTheLineClass) {
    struct Case { QString line; const char* seen; };
    const Case cases[] = {
        {"5,6", "data"}, {"-5", "data"}, {"+5", "data"}, {".5", "data"}, {"  7", "data"},
        {"&H10", "message"}, {"e5", "message"}, {"x5", "message"}, {",5", "message"}, {"/5", "message"},
        {QString(QChar(0x0663)) + "5", "message"}, {QString(QChar(0xFF15)), "message"},
        {" x", "other"}, {"  'quiet", "other"}, {" %1", "other"}, {" !AMAX 5", "other"}, {" ~5", "other"},
        {"'said", "other"}, {"%10", "other"}, {"@L 1,1,2,2", "other"}, {"~L 1,1,2,2", "other"},
    };
    LogForm().chkAnalog->setChecked(true);
    setPlotData(true);
    for (const Case& c : cases) {
        // Resetting lastMessage stops an earlier line's message from counting for this one.
        session().lastMessage = "none";
        const qsizetype before = logged().size();
        feed(c.line + "\r");
        const bool data = logged().mid(before).contains(c.line.trimmed());
        // A line is data if its trimmed text appears in the new log entries, and a message if it
        // became lastMessage. Non-ASCII digits, "&H", "e" and "," all make messages. Only ASCII
        // digits, a sign or a point start data.
        const QString seen = data ? "data" : session().lastMessage.read() == c.line ? "message" : "other";
        EXPECT_EQ(seen.toStdString(), c.seen) << c.line.toStdString();
    }
}
} // namespace
