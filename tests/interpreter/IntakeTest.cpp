#include "InterpreterFixture.h"
#include "TestSupport.h"
#include "commands/StatusBar.h"
#include "documents/DataLog.h"
#include "platform/SerialControl.h"
#include "state/Settings.h"
#include "windows/frmOptions.h"
#include <QFile>
#include <QThread>

using testsupport::visible;

namespace {
struct TerminalCase {
    const char* queue;
    QStringList listed;
};

void PrintTo(const TerminalCase& c, std::ostream* os) { *os << visible(QString::fromUtf8(c.queue)).toStdString(); }

class TerminalModeTest : public InterpreterFixture, public ::testing::WithParamInterface<TerminalCase> {};

TEST_P(TerminalModeTest, LinesAreOnlyListed) {
    LogForm().optmicro->setChecked(true);
    spyOn("BELL");
    feed(QString::fromUtf8(GetParam().queue));
    EXPECT_EQ(logged(), GetParam().listed);
    EXPECT_TRUE(seen_.empty());
    EXPECT_TRUE(session().rawdatain.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Queues, TerminalModeTest,
                         ::testing::Values(TerminalCase{"A(;)B\r", {"A", "B"}},
                                           TerminalCase{"A\tB\r", {"A", "B"}},
                                           TerminalCase{"A\r\r\rB\r", {"A", "B"}},
                                           TerminalCase{"A\r\nB\r\n", {"A", "B"}},
                                           TerminalCase{"  A\r", {"A"}},
                                           TerminalCase{"echo|Q|\r", {}},
                                           TerminalCase{"!BELL 1\r", {"!BELL 1"}}));


// Five data lines with one kind of line end, delivered in two pieces cut at
// every place: each line must be logged once with its own values, whichever
// delivery its line end comes with, and nothing that was never sent.
struct EndingCase {
    const char* name;
    const char* ending;
};

void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class LineEndingTest : public InterpreterFixture, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(LineEndingTest, EveryRowIsLoggedWithItsOwnValues) {
    setPlotData(true);
    main().mnuSavDat->setChecked(true);
    main().tbTimeStamp->setChecked(false);
    QString stream;
    QList<QStringList> sent;
    for (int i = 0; i < 5; ++i) {
        sent << QStringList{QString::number(8100 + i), QString::number(42 + i), ".5"};
        stream += sent.last().join(',') + QString::fromLatin1(GetParam().ending);
    }
    QList<QStringList> expected;
    for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
        feed(stream.left(cut));
        feed(stream.mid(cut));
        expected += sent;
    }
    EXPECT_TRUE(session().rawdatain.isEmpty()) << visible(session().rawdatain.text()).toStdString();
    QFile f(dataLogPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QStringList> rows;
    for (const QString& line : QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts))
        rows << line.split(',').mid(2); // after the time and the bits
    EXPECT_EQ(rows, expected);
}

INSTANTIATE_TEST_SUITE_P(Endings, LineEndingTest,
                         ::testing::Values(EndingCase{"LF", "\n"}, EndingCase{"CR_LF", "\r\n"},
                                           EndingCase{"LF_CR", "\n\r"}, EndingCase{"CR_CR", "\r\r"},
                                           EndingCase{"CR", "\r"}));

using IntakeTest = InterpreterFixture;

TEST_F(IntakeTest, LongTextWithoutLineEndIsDiscardedAndReported) {
    session().rawdatain.append(QString(3001, 'x'));
    ProcessData();
    EXPECT_TRUE(session().rawdatain.isEmpty());
    EXPECT_EQ(logged(), QStringList{"No ASCII 13 found in string"});
    EXPECT_TRUE(main().sbStatusBar->panelText(2).endsWith(":No ASCII 13 found in string"));
    EXPECT_TRUE(pump().Timer3.isActive());
}

TEST_F(IntakeTest, UnendedTextWaitsForItsLineEnd) {
    spyOn("ZZZZ");
    session().rawdatain.append(QString("!ZZZZ 1"));
    ProcessData();
    EXPECT_EQ(session().rawdatain.text(), "!ZZZZ 1");
    EXPECT_TRUE(seen_.empty());
    EXPECT_TRUE(pump().Timer3.isActive());
    feed("\r");
    EXPECT_EQ(seenLines(), QStringList{"!ZZZZ 1\r"});
}

TEST_F(IntakeTest, BlankQueueLeavesThePumpAsItWas) {
    session().rawdatain.append(QString("   "));
    ProcessData();
    EXPECT_FALSE(pump().Timer3.isActive());
    EXPECT_EQ(session().rawdatain.text(), "   ");
}

TEST_F(IntakeTest, EachCallLeavesTheLastCompleteLineForTheNextTick) {
    spyOn("ZZZZ");
    session().rawdatain.append(QString("!ZZZZ 1\r!ZZZZ 2\r!ZZZZ 3\r"));
    ProcessData();
    EXPECT_EQ(seen_.size(), 2u);
    EXPECT_EQ(session().rawdatain.text(), "!ZZZZ 3\r");
    EXPECT_TRUE(pump().Timer3.isActive());
}

// A run leaves the pump it finds running as it runs, to tick when it would
// have ticked, rather than stopping and starting it again; a run told to
// leave (the program ending) leaves it off.
TEST_F(IntakeTest, ARunKeepsTheRunningPumpAndALeavingOneStopsIt) {
    spyOn("ZZZZ");
    constexpr int kHour = 3600 * 1000;
    pump().Timer3.setTimerType(Qt::PreciseTimer);
    pump().Timer3.start(kHour);
    QThread::msleep(40);
    session().rawdatain.append(QString("!ZZZZ 1\r!ZZZZ 2\r"));
    ProcessData();
    EXPECT_EQ(seen_.size(), 1u);
    EXPECT_TRUE(pump().Timer3.isActive());
    EXPECT_LE(pump().Timer3.remainingTime(), kHour - 30);
    session().programEnding = true;
    ProcessData();
    session().programEnding = false;
    EXPECT_FALSE(pump().Timer3.isActive());
    EXPECT_EQ(session().rawdatain.text(), "!ZZZZ 2\r");
    pump().Timer3.setTimerType(Qt::CoarseTimer);
    pump().Timer3.setInterval(5);
}

TEST_F(IntakeTest, FiltersDropEchoesAndBlankLinesAndExpandShorthands) {
    spyOn("ZZZZ");
    spyOn("POBJ");
    feed("!ZZZZ 1|Q|\r      \r!o obj.X=1\r!ZZZZ a ~O b\r");
    EXPECT_EQ(seenLines(), (QStringList{"!POBJ obj.X=1\r", "!ZZZZ a ~POBJ b\r"}));
    EXPECT_TRUE(logged().isEmpty());
}

// A line that begins with a run of digits is looked at past the run: the
// echo marker behind it still drops the line, wherever the run ends.
TEST_F(IntakeTest, EchoMarkersBehindARunOfDigitsStillCount) {
    setPlotData(true);
    settings().chkAnalog = true;
    QStringList listed;
    for (int n = 1; n < 20; ++n) {
        const QString digits(n, u'7');
        feed(digits + "|Q|\r" + digits + ",1\r");
        listed << digits + ",1";
    }
    settings().chkAnalog = false;
    EXPECT_EQ(logged(), listed);
}

TEST_F(IntakeTest, OverflowWithoutPlottingEmptiesTheQueueWithAReport) {
    spyOn("ZZZZ");
    OptionsForm().txtBuffer->setText("10");
    OptionsForm().chkDTR->setChecked(true);
    setPlotData(false);
    feed("!ZZZZ 1\r!ZZZZ 2\r!ZZZZ 3\r");
    EXPECT_TRUE(seen_.empty());
    EXPECT_TRUE(session().rawdatain.isEmpty());
    ASSERT_EQ(logged().size(), 1);
    EXPECT_TRUE(logged().first().contains("discarded"));
}

TEST_F(IntakeTest, OverflowWhilePlottingDropsDtrAndGoesOn) {
    spyOn("ZZZZ");
    OptionsForm().txtBuffer->setText("10");
    OptionsForm().chkDTR->setChecked(true);
    links().SerialComm->setDTREnable(true);
    setPlotData(true);
    feed("!ZZZZ 1\r!ZZZZ 2\r");
    EXPECT_EQ(seen_.size(), 2u);
    EXPECT_FALSE(links().SerialComm->DTREnable());
}

TEST_F(IntakeTest, OverflowWhileConnectedDisconnects) {
    spyOn("ZZZZ");
    OptionsForm().txtBuffer->setText("10");
    main().mnuConnect->setChecked(true);
    // Beyond twice the size and beyond what one line of the longest length
    // could add to a full queue.
    session().rawdatain.append(QString("!ZZZZ 1\r") + QString(3100, 'x') + "\r");
    ProcessData();
    EXPECT_FALSE(main().mnuConnect->isChecked());
    EXPECT_TRUE(session().rawdatain.isEmpty());
    ASSERT_FALSE(prompts_.asked().isEmpty());
    EXPECT_TRUE(prompts_.asked().last().text.startsWith("The Queue had twice the specified data- Disconnected"));
    EXPECT_TRUE(logged().contains("Queue over twice its size, 3101 characters discarded")) << logged().join('|').toStdString();
}

TEST_F(IntakeTest, FramedLinesAreCheckedWhileTheTrapIsOn) {
    ASSERT_NE(main().mnuErrT, nullptr);
    main().mnuErrT->setChecked(true);
    spyOn("ZZZZ");
    feed("{!ZZZZ 1}\r!ZZZZ 2\r{!ZZZZ {3}\r{}\r");
    EXPECT_EQ(seenLines(), QStringList{"!ZZZZ 1\r"});
    EXPECT_EQ(session().bracecheck, kTrue);
    EXPECT_EQ(logged(), (QStringList{"Bad Data, not bracketed {} : !ZZZZ 2", "Bad Data, abnormal {} found : {!ZZZZ {3}"}));
    EXPECT_TRUE(main().sbStatusBar->panelText(2).endsWith(":Bad Data, abnormal brace"));
}

// "(CR)" closes one frame and opens the next; every piece runs framed once.
TEST_F(IntakeTest, AFramedLineSplitByCrRunsEveryPiece) {
    main().mnuErrT->setChecked(true);
    spyOn("ZZZZ");
    feed("{!ZZZZ 1(CR)!ZZZZ 2(CR)!ZZZZ 3}\r{!ZZZZ 4}\r");
    EXPECT_EQ(seenLines(), (QStringList{"!ZZZZ 1\r", "!ZZZZ 2\r", "!ZZZZ 3\r", "!ZZZZ 4\r"}));
    EXPECT_TRUE(logged().isEmpty()) << logged().join('|').toStdString();
}

// The program's own action of one line with a "(;)" in it runs as two
// lines in framed-line mode too, as it does outside it.
TEST_F(IntakeTest, AnOwnLineSeparatedByASeparatorRunsBothPiecesWhenFramed) {
    main().mnuErrT->setChecked(true);
    spyOn("ZZZZ");
    feed("{!ZZZZ 0}\r");
    session().addRaw("!ZZZZ 1(;)!ZZZZ 2", kFalse);
    drain();
    EXPECT_EQ(seenLines(), (QStringList{"!ZZZZ 0\r", "!ZZZZ 1\r", "!ZZZZ 2\r"}));
    EXPECT_TRUE(logged().isEmpty()) << logged().join('|').toStdString();
}

TEST_F(IntakeTest, BracesStayWhileTheTrapIsOff) {
    spyOn("ZZZZ");
    feed("!ZZZZ {1}\r");
    EXPECT_EQ(seenLines(), QStringList{"!ZZZZ {1}\r"});
    EXPECT_EQ(session().bracecheck, kFalse);
}

TEST_F(IntakeTest, CharactersOutsideTheRangeRejectTheLine) {
    ASSERT_NE(main().mnuErrT, nullptr);
    main().mnuErrT->setChecked(true);
    spyOn("ZZZZ");
    feed(QString("!ZZZZ caf\u00e9\r!ZZZZ ok\r"));
    EXPECT_EQ(seenLines(), QStringList{"!ZZZZ ok\r"});
    EXPECT_EQ(logged(), QStringList{QString("Bad Data in : !ZZZZ caf\u00e9 Ascii value < 10 or >127")});
}
// "Raw" lists what waits before each line is cut: a long queue (a macro, a
// plot file) is listed by its first 4000 characters, or each of its lines
// would list a copy of all the rest, and the list would fill the memory.
TEST_F(IntakeTest, RawListsTheFirst4000CharactersOfALongQueue) {
    LogForm().chkRaw->setChecked(true);
    // A password whose line is cut at the 4000th character stays hidden.
    const QString filler = "'" + QString(98, 'x') + "\r";
    QString queue = "'" + QString(81, 'y') + "\r" + filler.repeated(39);
    ASSERT_EQ(queue.size(), 3983);
    queue += "'!PORT TCP,g,1,Gate-Pw\r" + filler.repeated(60);
    feed(queue);
    const QStringList listed = logged();
    ASSERT_FALSE(listed.isEmpty());
    const QString more = QString(" ... (%1 characters more)").arg(queue.size() - 4000);
    EXPECT_EQ(listed.first().toStdString(), (queue.left(3998) + "********" + more).toStdString());
    for (const QString& entry : listed) {
        EXPECT_LT(entry.size(), 4100);
        EXPECT_FALSE(entry.contains("1,G")) << entry.right(100).toStdString();
    }
    // The last lines, with less waiting, are listed whole.
    EXPECT_EQ(listed.last(), filler);
}
} // namespace
