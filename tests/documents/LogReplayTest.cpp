#include "ProgramFixture.h"
#include "TestSupport.h"
#include "documents/DataLog.h"
#include "documents/LogReplay.h"
#include "interpreter/ProcessData.h"
#include "links/Pump.h"
#include "macro/MacroValues.h"
#include "windows/frmLog.h"
#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include "state/Settings.h"

using testsupport::visible;

namespace {
const QString kSetUp = "!CONN OFF(CR)!RSET(CR)!PLOT ON(CR)!SAVD OFF(CR)!FLSH ON(CR)\r\n";
}

class LogReplayTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        start();
        holdTimers();
    }
    void TearDown() override {
        plugInterpreter(ProcessData, interpreterRunning);
        ProgramFixture::TearDown();
    }
    QString writeLog(const QString& text, const QString& name = "SDat.txt") {
        const QString path = G().DataPath + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        return path;
    }
    // What a replay queues, the interpreter held back.
    QString queued(const QString& log, bool withTime) {
        plugInterpreter(nullptr, nullptr);
        session().rawdatain.setText("waiting\r");
        const QString path = writeLog(log);
        withTime ? PlotLogTime(path) : PlotLog(path);
        plugInterpreter(ProcessData, interpreterRunning);
        return queue();
    }
    int logEntriesContaining(const QString& text) {
        const QStringList entries = LogForm().entries();
        return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const QString& e) { return e.contains(text); }));
    }
    // The distinct times of the stored channel values.
    QList<double> channelTimes() {
        QList<double> times;
        const PointStore& s = session().points;
        for (int i = 0; i < s.DatPointer; ++i)
            if (s.slot(i) == PointStore::Slot::Channel && !times.contains(s.time(i))) times << s.time(i);
        return times;
    }
};

TEST_F(LogReplayTest, EachLogLineQueuesItsAnalogThenItsDigitalLine) {
    struct Case {
        const char* log;
        const char* queued;
    };
    const Case cases[] = {
        {"s,1.500,0101,2.5,3,4\r\n", "2.5,3,4\r%0101\r"},
        {"s,1.5,, 2.5\r\n", " 2.5\r"},                   // tested trimmed, queued as written
        {"s,1.5,,1, ,3, ,\r\n", "1,,3\r"},              // a blank value keeps its column
        {"s,1.5,0110,,\r\n", "%0110\r"},
        {"s,1.5, ,,\r\n\r\n", ""},
        {"", ""},
        {"0.000, ,1.5,2.5\r\n1.000,01,1.7\r\n", "1.5,2.5\r1.7\r%01\r"}, // written without stamps
        {"s,1,,1\rs,2,01,2\rs,3,,3\r", "1\r2\r%01\r3\r"},               // a CR alone ends a line
        {"s,1,,1\ns,2,,2\r\r\ns,3,,3\n", "1\r2\r3\r"},                // so does a line feed alone
    };
    for (const Case& c : cases)
        EXPECT_EQ(visible(queued(c.log, false)), visible(kSetUp + c.queued)) << c.log;

    // Every value of a line is replayed, not only the first 48.
    QStringList values;
    for (int i = 0; i < 100; ++i) values << QString::number(i);
    EXPECT_EQ(queued("s,1,," + values.join(',') + "\r\n", false), kSetUp + values.join(',') + "\r");
}

TEST_F(LogReplayTest, OnlyNumbersAndBitsAreQueued) {
    const QString log = "s,1,0101,!APPE evil\r\n"
                        "s,1,0101,1(CR)!APPE evil\r\n"
                        "s,2,01(CR)!APPE,1\r\n"
                        "s,3,0121,1\r\n"
                        "s,4,0,1\t!APPE\r\n"
                        "s,4,0, ,1\r\n" // a data line cannot begin with a blank value
                        "s,5,1,7\r\n";
    EXPECT_EQ(visible(queued(log, false)), visible(kSetUp + "7\r%1\r"));
    EXPECT_EQ(logEntriesContaining("Plot from Data Log skipped 6 line(s)"), 1);
}

// A line whose writing was cut short (a kill, a power loss) may end in a part
// of a number: the file's last line without its line end, or one the log
// marked when it was next opened, is not replayed, and the log window says so.
TEST_F(LogReplayTest, LinesCutShortAreNotReplayed) {
    const QString whole = "06/30/24 14:05:09.27,0.000, ,1,2\r\n";
    const struct {
        QString log;
        const char* queued; // after the whole line's "1,2"
        int cut;
    } cases[] = {
        {whole + "06/30/24 14:05:10.27,1.000, ,3,-1089", "", 1},                    // mid-number
        {whole + "06/30/24 14:05:10.27,1.000, ,3,", "", 1},                         // after a comma
        {whole + "06/30/24 14:05:10.27,1.000,01", "", 1},                           // mid-bits
        {whole + "06/30/24 14:05:10.27,1.000, ,3,-1089 ~line cut short~\r\n"
                 "06/30/24 14:05:11.27,2.000, ,5,6\r\n", "5,6\r", 1},            // marked, more after it
        {whole + "06/30/24 14:05:10.27,1.000, ,3,4\r", "3,4\r", 0},               // all of it but its line feed
        {whole, "", 0},
    };
    for (const auto& c : cases) {
        LogForm().cmdClearMsgs_Click();
        EXPECT_EQ(visible(queued(c.log, false)), visible(kSetUp + "1,2\r" + c.queued)) << c.log.toStdString();
        EXPECT_EQ(logEntriesContaining("Plot from Data Log skipped 1 line(s) cut short while they were written"), c.cut)
            << c.log.toStdString();
        EXPECT_EQ(logEntriesContaining("hold more than numbers"), 0) << c.log.toStdString();
    }
    // With times too; the cut line's step goes to the next whole line.
    LogForm().cmdClearMsgs_Click();
    EXPECT_EQ(visible(queued(cases[3].log, true)),
              visible(kSetUp + "!HISS 06/30/24 14:05:09\r!HISD 0,1,2\r!HISD 2,5,6\r"));
    EXPECT_EQ(logEntriesContaining("Plot from Data Log Using Time skipped 1 line(s) cut short"), 1);
    // A cut first line gives no start, its stamp whole or not: the history
    // starts at the first whole line.
    for (const QString& first : {QString("06/30/24 14:0 ~line cut short~\r\n"), QString("06/30/24 14:05:08.27,0.5 ~line cut short~\r\n")}) {
        LogForm().cmdClearMsgs_Click();
        EXPECT_EQ(visible(queued(first + whole + "06/30/24 14:05:10.27,1.000, ,3,4\r\n", true)),
                  visible(kSetUp + "!HISS 06/30/24 14:05:09\r!HISD 0,1,2\r!HISD 1,3,4\r"))
            << first.toStdString();
        EXPECT_EQ(logEntriesContaining("Plot from Data Log Using Time skipped 1 line(s) cut short"), 1) << first.toStdString();
        EXPECT_EQ(logEntriesContaining("needs a data log written with time stamps"), 0) << first.toStdString();
    }
}

TEST_F(LogReplayTest, TimedReplayQueuesHistoryLines) {
    const QString log = "03/15/26 10:00:00.25,0.000,0101,1.5,2.5\r\n"
                        "03/15/26 10:00:01.25,1.000,,1.7,,2.7\r\n";
    EXPECT_EQ(visible(queued(log, true)),
              visible(kSetUp + "!HISS 03/15/26 10:00:00\r!HISD 0,1.5,2.5\r%0101\r!HISD 1,1.7,,2.7\r"));
    EXPECT_EQ(visible(queued("", true)), visible(kSetUp));
}

// Lines with nothing to plot, bits alone, or a text the log was given: each
// step of time reaches the plot once, and no time becomes a value.
TEST_F(LogReplayTest, TimedReplayKeepsItsTimesOverLinesWithoutValues) {
    const QString log = "03/15/26 10:00:00.25,5.000, ,1.5\r\n"
                        "03/15/26 10:00:01.00,logged text\r\n"
                        "03/15/26 10:00:01.25,6.000,11,\r\n"
                        "03/15/26 10:00:01.75,6.500, ,,\r\n"
                        "03/15/26 10:00:02.00,text, ,4\r\n"
                        "03/15/26 10:00:02.25,7.000, ,3\r\n";
    EXPECT_EQ(visible(queued(log, true)),
              visible(kSetUp + "!HISS 03/15/26 10:00:00\r!HISD 0,1.5\r!HISD 1,%11\r!HISD 1,3\r"));
    EXPECT_EQ(logEntriesContaining("Plot from Data Log Using Time skipped 1 line(s)"), 1);

    session().rawdatain.clear();
    PlotLogTime(writeLog(log));
    QStringList records;
    const PointStore& s = session().points;
    for (int i = 0; i < s.DatPointer; ++i) {
        const QString shown = s.slot(i) == PointStore::Slot::Channel ? numberText(s.y2(i)) : s.text(i);
        records << shown + " at " + numberText(s.time(i));
    }
    EXPECT_EQ(records.join(" | "), "1.5 at 0 | %11 at 1 | 3 at 2");
    EXPECT_EQ(logEntriesContaining("Invalid procedure call"), 0);
}

TEST_F(LogReplayTest, TimedReplayPlotsAtTheLoggedTimesAndEndsHistoryMode) {
    session().rawdatain.clear();
    PlotLogTime(writeLog("03/15/26 10:00:00.25,0.000,0101,1.5,2.5\r\n"
                         "03/15/26 10:00:01.25,1.000,,1.7,,2.7\r\n"));
    EXPECT_EQ(channelTimes(), (QList<double>{0, 1}));
    EXPECT_EQ(session().points.DatPointer, 5); // four values and one digital line
    EXPECT_EQ(session().historyMode, kFalse);
    EXPECT_EQ(Plot().plotStartDate, QDateTime(QDate(2026, 3, 15), QTime(10, 0, 0)));
    EXPECT_FALSE(main().mnuSavDat->isChecked());
    EXPECT_TRUE(main().mnuPlotData->isChecked());
}

// A log's two-digit year is of this century; the history starts in the
// logged year, also past 2029.
TEST_F(LogReplayTest, TimedReplayStartsInTheLoggedYear) {
    for (int year : {2026, 2031, 2099}) {
        session().rawdatain.clear();
        const QString yy = QString::number(year % 100);
        PlotLogTime(writeLog("03/15/" + yy + " 10:00:00.25,0.000, ,1.5\r\n"));
        EXPECT_EQ(Plot().plotStartDate, QDateTime(QDate(year, 3, 15), QTime(10, 0, 0))) << year;
    }
}

// One stamped log replayed both ways keeps the same records, one per value
// and one per bit line, with the same values; the timed replay keeps the
// logged times, and a line after it goes on from there rather than resetting
// the plot.
TEST_F(LogReplayTest, TimedReplayStoresWhatThePlainReplayStores) {
    // A day after the log: a time counted from the log's start would lie far
    // past the plot's end.
    clock_.set(QDateTime(QDate(2026, 3, 16), QTime(9, 0, 0)));
    writeLog("03/15/26 10:00:00.25,0.000,0101,1.5,2.5\r\n"
             "03/15/26 10:00:01.25,1.000,,1.7,,2.7\r\n"
             "03/15/26 10:00:03.25,3.000,11,1.9\r\n");
    struct Replayed {
        QStringList records;
        QList<double> times;
        QString count, bits;
    };
    auto replay = [&](const QString& instruction) {
        for (const QString& line : {instruction, QString("!TITL after")}) {
            session().rawdatain.setText(line + "\r");
            while (queue().contains('\r')) ProcessData();
        }
        Replayed r;
        const PointStore& s = session().points;
        for (int i = 0; i < s.DatPointer; ++i) {
            const bool channel = s.slot(i) == PointStore::Slot::Channel;
            r.records << s.kind(i) + ' ' + (channel ? numberText(s.y2(i)) : s.text(i));
            r.times << s.time(i);
        }
        QString token = "DPOINT";
        r.count = macValues(token);
        token = "DIN";
        r.bits = macValues(token);
        return r;
    };
    const Replayed plain = replay("!PLOG");
    const Replayed timed = replay("!HLOG");
    EXPECT_EQ(plain.records, (QStringList{"A0 1.5", "A1 2.5", "D %0101", "A0 1.7", "A2 2.7", "A0 1.9", "D %11"}));
    EXPECT_EQ(timed.records, plain.records);
    EXPECT_EQ(std::pair(timed.count, timed.bits), std::pair(QString("7"), QString("11")));
    EXPECT_EQ(std::pair(plain.count, plain.bits), std::pair(QString("7"), QString("11")));
    EXPECT_EQ(timed.times, (QList<double>{0, 0, 0, 1, 1, 3, 3}));
    EXPECT_EQ(session().historyMode, kFalse);
    // The clock goes on from the last logged time, the plot keeps the log's start.
    EXPECT_DOUBLE_EQ(session().lineTime, 3);
    EXPECT_TRUE(messageStamp().endsWith(", 3")) << messageStamp().toStdString();
    EXPECT_EQ(Plot().plotStartDate, QDateTime(QDate(2026, 3, 15), QTime(10, 0, 0)));
}

// A blank value leaves its column empty in the log: replayed either way, the
// values after it come back on the channels they arrived on, as when live.
TEST_F(LogReplayTest, ValuesAfterABlankOneKeepTheirChannels) {
    const auto records = [this] {
        QStringList out;
        const PointStore& s = session().points;
        for (int i = 0; i < s.DatPointer; ++i)
            if (s.slot(i) == PointStore::Slot::Channel) out << s.kind(i) + ' ' + numberText(s.y2(i));
        return out;
    };
    const auto work = [this](const QString& lines) {
        session().rawdatain.setText(lines);
        while (queue().contains('\r')) ProcessData();
    };
    work("!PLOT ON\r!SAVD ON\r1,,3\r1,,,4\r");
    const QString live = records().join(" | ");
    ASSERT_EQ(live, "A0 1 | A2 3 | A0 1 | A3 4");
    for (const char* replay : {"!PLOG\r", "!HLOG\r"}) {
        work(replay);
        EXPECT_EQ(records().join(" | "), live) << replay;
    }
}

// While framed lines are in use every line must come framed: the replayed
// ones do, rather than being refused one by one.
TEST_F(LogReplayTest, AReplayInFramedLineModeIsPlotted) {
    settings().mnuErrT.set(true);
    const QString log = writeLog("03/15/26 10:00:00.25,0.000,0101,2.5,3\r\n03/15/26 10:00:01.25,1.000, ,4\r\n");
    for (bool withTime : {false, true}) {
        session().rawdatain.setText("{!TITL framed}\r");
        while (queue().contains('\r')) ProcessData();
        ASSERT_EQ(session().bracecheck, kTrue);
        withTime ? PlotLogTime(log) : PlotLog(log);
        while (queue().contains('\r')) ProcessData();
        EXPECT_EQ(session().points.DatPointer, 4) << withTime;
    }
    EXPECT_EQ(channelTimes(), (QList<double>{0, 1})); // the logged times
    EXPECT_EQ(logEntriesContaining("Bad Data"), 0);
}

TEST_F(LogReplayTest, PlogInstructionReplaysTheConfiguredLog) {
    writeLog("06/30/24 14:05:09.27,0.000, ,10,20\r\n06/30/24 14:05:10.27,1.000, ,30,40\r\n");
    // As the controller's line, with the interpreter running around it; the
    // line behind it goes with the rest of the queue.
    session().rawdatain.setText("!PLOG\r1,2,3,4,5,6,7\r");
    while (queue().contains('\r')) ProcessData();
    EXPECT_EQ(session().points.DatPointer, 4);
    EXPECT_EQ(G().chan.AinVal[1].toNumber(), 40);
}

// A replay starts from an empty queue; what waited there is reported, not
// dropped unseen.
TEST_F(LogReplayTest, WhatWaitedInTheQueueIsReported) {
    queued("06/01/24 10:00:00.00,0.000, ,1.5\r\n", false);
    queued("06/01/24 10:00:00.00,0.000, ,1.5\r\n", true);
    EXPECT_EQ(logEntriesContaining("Plot from Data Log: queue emptied, 8 characters discarded"), 1);
    EXPECT_EQ(logEntriesContaining("Plot from Data Log Using Time: queue emptied, 8 characters discarded"), 1);
}

TEST_F(LogReplayTest, AFileThatCannotBeReadChangesNothing) {
    run("!PLOT ON");
    session().rawdatain.setText("1,2\r3,4\r5,6\r");
    ProcessData();
    const int stored = session().points.DatPointer;
    ASSERT_GT(stored, 0);
    session().rawdatain.setText("waiting\r");
    PlotLog(G().DataPath + "missing.txt");
    PlotLogTime(G().DataPath + "missing.txt");
    // A log written without stamps has no start for the history.
    PlotLogTime(writeLog("0.000, ,1.5\r\n"));
    EXPECT_EQ(queue(), "waiting\r");
    EXPECT_EQ(session().points.DatPointer, stored);
    EXPECT_EQ(logEntriesContaining("Plot from Data Log: the file could not be opened: " + G().DataPath + "missing.txt"), 1);
    EXPECT_EQ(logEntriesContaining("Plot from Data Log Using Time: the file could not be opened"), 1);
    EXPECT_EQ(logEntriesContaining("Plot from Data Log Using Time needs a data log written with time stamps"), 1);
}

// A device that hands out its first line and then fails.
class FailingLog : public QIODevice {
public:
    FailingLog() { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return 1 + QIODevice::bytesAvailable(); }
    bool atEnd() const override { return false; }

protected:
    qint64 readData(char* data, qint64 max) override {
        if (served_) return -1;
        served_ = true;
        const QByteArray line = "s,1,,5\r\n";
        const qint64 n = std::min<qint64>(max, line.size());
        memcpy(data, line.constData(), static_cast<size_t>(n));
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    bool served_ = false;
};

TEST_F(LogReplayTest, AReadFailureEndsTheReplayWithAReport) {
    plugInterpreter(nullptr, nullptr);
    FailingLog log;
    replayLog(log, "broken.txt", false);
    EXPECT_EQ(visible(queue()), visible(kSetUp + "5\r"));
    EXPECT_EQ(logEntriesContaining("Plot from Data Log stopped after line 1, the file could not be read: broken.txt"), 1);
}

// A data log a kill cut short in the middle of a line, the program started
// on it: the start ends the cut line with its mark and says so once, every
// earlier byte as it was, and a replay plots the whole lines only.
class CutLogStartTest : public ProgramFixture {};

TEST_F(CutLogStartTest, StartMarksTheCutLineAndTheReplayLeavesItOut) {
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty()) docs = QDir::homePath();
    const QString data = docs + "/Halvento Vivi Zaze/Data/";
    QDir().mkpath(data);
    const QByteArray whole = "06/30/24 14:05:09.27,0.000, ,10,20\r\n06/30/24 14:05:10.27,1.000, ,30,40\r\n";
    {
        QFile f(data + "SDat.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(whole + "06/30/24 14:05:11.27,2.000, ,50,-1089");
    }
    start();
    holdTimers();
    QFile f(data + "SDat.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(visible(QString::fromUtf8(f.readAll())),
              visible(QString::fromUtf8(whole + "06/30/24 14:05:11.27,2.000, ,50,-1089 ~line cut short~\r\n")));
    EXPECT_EQ(LogForm().entries().filter("The data log's last line was cut short").size(), 1)
        << LogForm().entries().join('|').toStdString();

    session().rawdatain.clear();
    PlotLog(data + "SDat.txt");
    EXPECT_EQ(session().points.DatPointer, 4);
    EXPECT_EQ(G().chan.AinVal[1].toNumber(), 40);
    EXPECT_EQ(LogForm().entries().filter("Plot from Data Log skipped 1 line(s) cut short").size(), 1);
}
