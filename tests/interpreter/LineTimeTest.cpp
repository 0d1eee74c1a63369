#include "InterpreterFixture.h"
#include "shared/MacroDates.h"
#include "core/LineTime.h"
#include "documents/DataLog.h"
#include "links/LinkIntake.h"
#include <QFile>
#include <QElapsedTimer>
#include <QLocale>
#include <QThread>
#include "core/PlotState.h"

namespace {
QDateTime at(int day, const char* time) {
    return QDateTime(QDate(2024, 3, day), QTime::fromString(QString::fromLatin1(time), "HH:mm:ss.zzz"));
}

struct TimeCase {
    QDateTime plotStart;
    QDateTime lineArrives;
    double lineTime;
};

void PrintTo(const TimeCase& c, std::ostream* os) {
    *os << c.plotStart.toString(Qt::ISODateWithMs).toStdString() << " -> "
        << c.lineArrives.toString(Qt::ISODateWithMs).toStdString();
}

class LineTimeTest : public InterpreterFixture, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(LineTimeTest, CountsSecondsSinceThePlotStartToHundredths) {
    const TimeCase& c = GetParam();
    Plot().plotStartDate = c.plotStart;
    Plot().plotStartTimer = c.plotStart.time().msecsSinceStartOfDay() / 1000.0;
    clock_.set(c.lineArrives);
    spyOn("ZZZZ");
    feed("!ZZZZ 1\r");
    EXPECT_DOUBLE_EQ(session().lineTime, c.lineTime);
}

INSTANTIATE_TEST_SUITE_P(
    Clock, LineTimeTest,
    ::testing::Values(TimeCase{at(1, "00:01:40.004"), at(1, "00:01:41.239"), 1.23},
                      TimeCase{at(1, "12:00:00.000"), at(1, "12:00:01.240"), 1.24},
                      // Midnight passes whether or not a line arrived after noon.
                      TimeCase{at(1, "23:59:59.000"), at(2, "00:00:01.000"), 2},
                      TimeCase{at(1, "08:00:00.000"), at(2, "09:00:00.000"), 90000},
                      TimeCase{at(1, "13:00:00.000"), at(3, "01:00:00.000"), 129600}));

using ClockTest = InterpreterFixture;

TEST_F(ClockTest, LinesKeepTimeAcrossMidnightAsTheyArrive) {
    Plot().plotStartDate = at(1, "23:59:58.000");
    Plot().plotStartTimer = 86398;
    spyOn("ZZZZ");
    const std::vector<std::pair<QDateTime, double>> arrivals{
        {at(1, "23:59:59.000"), 1}, {at(2, "00:00:01.000"), 3}, {at(2, "13:00:00.000"), 46802}};
    for (const auto& [when, expected] : arrivals) {
        clock_.set(when);
        feed("!ZZZZ 1\r");
        EXPECT_DOUBLE_EQ(session().lineTime, expected);
    }
}

TEST_F(ClockTest, ANewPlotStartCountsItsOwnMidnights) {
    spyOn("ZZZZ");
    clock_.set(at(3, "10:00:00.000"));
    for (const auto& [start, expected] : {std::pair{at(1, "10:00:00.000"), 172800.0}, std::pair{at(3, "09:00:00.000"), 3600.0}}) {
        Plot().plotStartDate = start;
        Plot().plotStartTimer = start.time().msecsSinceStartOfDay() / 1000.0;
        feed("!ZZZZ 1\r");
        EXPECT_DOUBLE_EQ(session().lineTime, expected);
    }
}

using HistoryTest = InterpreterFixture;

TEST_F(HistoryTest, HistoryLinesBringTheirOwnTime) {
    session().historyMode = kTrue;
    Plot().plotStartTimer = dateNumber(at(1, "12:00:00.000"));
    session().lineTime = 10;
    spyOn("ZZZZ");
    feed("!HISD 0.5,!ZZZZ a\r");
    EXPECT_DOUBLE_EQ(session().lineTime, 10.5);
    EXPECT_EQ(session().hisdLine, kTrue);
    feed("!HISD 12:00:01.25,!ZZZZ b\r");
    EXPECT_NEAR(session().lineTime, 1.25, 1e-9);
    feed("!HISD 03/02/24 12:00:00,!ZZZZ c\r");
    EXPECT_NEAR(session().lineTime, 86400, 1e-9);
    feed("!ZZZZ d\r");
    EXPECT_NEAR(session().lineTime, 86400, 1e-9);
    EXPECT_EQ(session().hisdLine, kFalse);
    EXPECT_EQ(seenLines(), (QStringList{"!ZZZZ a\r", "!ZZZZ b\r", "!ZZZZ c\r", "!ZZZZ d\r"}));
}

TEST_F(HistoryTest, UnreadableTimeIsReportedAndTheDataStillRun) {
    session().historyMode = kTrue;
    session().lineTime = 7;
    spyOn("ZZZZ");
    feed("!HISD soon,!ZZZZ a\r");
    EXPECT_DOUBLE_EQ(session().lineTime, 7);
    EXPECT_EQ(seenLines(), QStringList{"!ZZZZ a\r"});
    EXPECT_EQ(logged(), QStringList{"Type mismatch"});
}

// A time beyond the numbers, as a step or as a fraction of a second, would
// put the line at an endless time: it is reported like an unreadable one.
TEST_F(HistoryTest, TimeBeyondTheNumbersIsReportedAndTheLineKeepsItsTime) {
    session().historyMode = kTrue;
    Plot().plotStartTimer = dateNumber(at(1, "12:00:00.000"));
    session().lineTime = 7;
    spyOn("ZZZZ");
    feed("!HISD 1e400,!ZZZZ a\r");
    feed("!HISD -1E999,!ZZZZ b\r");
    feed("!HISD 12:00:01.1e400,!ZZZZ c\r");
    EXPECT_DOUBLE_EQ(session().lineTime, 7);
    EXPECT_EQ(seenLines(), (QStringList{"!ZZZZ a\r", "!ZZZZ b\r", "!ZZZZ c\r"}));
    EXPECT_EQ(logged(), (QStringList{"Overflow", "Overflow", "Overflow"}));
}

// A line with a time and no comma carries no data: its time is not taken
// for a data line (0.5 on channel 0) or for a message.
TEST_F(HistoryTest, TimeWithoutDataIsReportedAndNothingIsHandedOn) {
    session().historyMode = kTrue;
    setPlotData(true);
    session().lineTime = 7;
    const int stored = session().points.DatPointer;
    G().chan.AinVal[0] = QString("?");
    for (const char* line : {"!HISD 0.5\r", "!HISD 12:00:01\r", "!HISD soon\r"}) feed(line);
    EXPECT_EQ(session().points.DatPointer, stored);
    EXPECT_EQ(G().chan.AinVal[0].toText(), QString("?"));
    EXPECT_EQ(logged(), QStringList(3, "Invalid procedure call or argument"));
    EXPECT_DOUBLE_EQ(session().lineTime, 7);
}

// Only a line that begins with the code brings a time: another instruction
// that mentions it (an action code, a text, a condition's THEN text) runs
// whole and leaves the line time as it was.
TEST_F(HistoryTest, ActionCodeMentioningHistoryIsNoHistoryLine) {
    session().historyMode = kTrue;
    session().lineTime = 7;
    spyOn("POBJ");
    spyOn("ZZZZ");
    const QStringList lines{"!POBJ b.C=!HISD 1,2\r", "!ZZZZ 3,!HISD 1,2\r", "!ZZZZ seen !hisd 1,2\r"};
    for (const QString& line : lines) feed(line);
    EXPECT_EQ(seenLines(), lines);
    EXPECT_EQ(session().hisdLine, kFalse);
    EXPECT_DOUBLE_EQ(session().lineTime, 7);
}
} // namespace

namespace {
TEST(LineStamp, ReadsBackAsTheMomentItWasWritten) {
    const QDateTime when(QDate(2024, 3, 9), QTime(17, 5, 42));
    QDateTime back;
    ASSERT_TRUE(dateTimeFromText(wallStamp(when), back)) << wallStamp(when).toStdString();
    EXPECT_EQ(back, when);
    EXPECT_TRUE(pointStamp(when, 12.07).endsWith("17:05:42.07"));
}

// Stamps written on a desktop set to another country must read back as the
// same moment there: day-first dates and two-digit years included.
TEST(LineStamp, ReadsBackInEveryDesktopLanguage) {
    const QDateTime when(QDate(2026, 12, 5), QTime(9, 4, 3));
    for (const char* name : {"C", "en_US", "en_GB", "de_DE", "fr_FR", "ja_JP", "ru_RU"}) {
        const QLocale locale{QString::fromLatin1(name)};
        const QString stamp = stampText(locale, when.date(), when.time());
        QDateTime back;
        ASSERT_TRUE(dateTimeFromText(locale, stamp, back)) << name << " " << stamp.toStdString();
        EXPECT_EQ(back, when) << name << " " << stamp.toStdString();
    }
}

// Stamps are asked for many times a second: each must still show its own
// second and date, whatever came before it.
TEST(LineStamp, FollowsTheClockFromSecondToSecondAndDayToDay) {
    const QDateTime start(QDate(2024, 3, 9), QTime(23, 59, 58, 400));
    for (const qint64 ms : {0, 500, 1000, 1700, 86400000 + 1700, 1700, 1000}) {
        const QDateTime when = start.addMSecs(ms);
        EXPECT_EQ(wallStamp(when),
                  QLocale::system().toString(when.date(), QLocale::ShortFormat) + ' ' + when.time().toString("HH:mm:ss"))
            << ms;
    }
}

// With the system clock a line's time is counted on from a monotonic clock
// between readings of the local time: it must agree with the local time at
// every moment, across the turns of the second. A system clock being pulled
// into step runs up to a few milliseconds a second faster or slower than the
// monotonic one, so within its second a reading may stand that far off.
TEST(LineClock, FollowsTheSystemClock) {
    setAppClock(nullptr);
    constexpr qint64 kSlack = 2 + 10; // rounding, and a clock slewed by up to 1 %
    QElapsedTimer running;
    running.start();
    while (running.elapsed() < 1300) {
        const qint64 before = QDateTime::currentDateTime().toMSecsSinceEpoch();
        const qint64 read = toDateTime(lineClockNow()).toMSecsSinceEpoch();
        const qint64 after = QDateTime::currentDateTime().toMSecsSinceEpoch();
        ASSERT_GE(read, before - kSlack);
        ASSERT_LE(read, after + kSlack);
        QThread::msleep(7);
    }
}
} // namespace

namespace {
// Lines one after another, each on the clock and plot start left by the one
// before: each gets the time of its own moment, cut to hundredths, and the
// plot's day count of its own day, whether its moment is close to the one
// before, set back, on another day or counted from another start.
TEST_F(ClockTest, EachLineGetsTheTimeOfItsOwnMoment) {
    struct Step {
        QDateTime start; // none: the day count in midnightSecs stands
        double startTimer;
        int midnightSecs;
        QDateTime now;
        double time;
        int midnightAfter;
    };
    const QDateTime start = at(1, "10:00:00.000");
    const Step steps[] = {
        {start, 36000, 0, at(1, "10:00:01.239"), 1.23, 0},
        {start, 36000, 0, at(1, "10:00:01.231"), 1.23, 0},
        {start, 36000, 0, at(1, "10:00:01.240"), 1.24, 0},
        {start, 36000, 0, at(1, "10:00:01.229"), 1.22, 0},
        {start, 36000, 0, at(1, "09:59:59.995"), -0.01, 0},
        {start, 36000, 0, at(2, "10:00:01.229"), 86401.22, 86400},
        {start, 36000, 0, at(1, "10:00:01.229"), 1.22, 0},
        {start, 36000.5, 0, at(1, "10:00:01.229"), 0.72, 0},
        {at(2, "10:00:00.500"), 36000.5, 0, at(2, "10:00:01.229"), 0.72, 0},
        {QDateTime(), 36000, 0, at(2, "10:00:01.229"), 1.22, 0},
        {QDateTime(), 36000, 86400, at(2, "10:00:01.229"), 86401.22, 86400},
    };
    for (const Step& s : steps) {
        Plot().plotStartDate = s.start;
        Plot().plotStartTimer = s.startTimer;
        Plot().midnightSecs = s.midnightSecs;
        const WallTime now{s.now.date(), s.now.time().msecsSinceStartOfDay()};
        EXPECT_EQ(clockLineTime(now), s.time) << s.now.toString(Qt::ISODateWithMs).toStdString();
        EXPECT_EQ(Plot().midnightSecs, s.midnightAfter) << s.now.toString(Qt::ISODateWithMs).toStdString();
    }
}
} // namespace

namespace {
// Lines a link read at one moment and the interpreter took at a later one,
// as when a box held it: each keeps the moment its read came.
class ArrivalTest : public InterpreterFixture {
protected:
    void SetUp() override {
        InterpreterFixture::SetUp();
        Plot().plotStartDate = at(1, "12:00:00.000");
        Plot().plotStartTimer = 43200;
        setPlotData(true);
        session().points.reset(100);
        main().mnuSavDat->setChecked(true);
        main().mnuSaveMsgs->setChecked(true);
    }
    // Text a link read at `when`, noted as its read notes it.
    void linkReads(const QString& text, const QDateTime& when) {
        clock_.set(when);
        const qint64 from = session().rawdatain.backPosition();
        session().rawdatain.append(text);
        noteLinkRead(from);
    }
    static QStringList rows(const QString& path) {
        flushLogs();
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts)
                                           : QStringList();
    }
    // The plot times of the points stored, each once, in order.
    static QList<double> pointTimes() {
        QList<double> times;
        const PointStore& s = session().points;
        for (int i = 0; i < s.DatPointer; ++i)
            if (times.isEmpty() || times.last() != s.time(i)) times << s.time(i);
        return times;
    }
};

TEST_F(ArrivalTest, LinesTakeTheTimeTheLinkReadThem) {
    main().tbTimeStamp->setChecked(false);
    linkReads("1,2\r5,", at(1, "12:00:01.250"));
    linkReads("6\r", at(1, "12:00:02.500"));
    clock_.set(at(1, "12:00:07.000"));
    // The program's own line, put in front, is taken now.
    session().rawdatain.prepend(QStringLiteral("3,4\r"));
    drain();
    EXPECT_EQ(pointTimes(), (QList<double>{7, 1.25, 2.5}));
    QList<double> logged;
    for (const QString& row : rows(dataLogPath())) logged << row.section(',', 0, 0).toDouble();
    EXPECT_EQ(logged, (QList<double>{7, 1.25, 2.5}));
}

TEST_F(ArrivalTest, StampsShowTheTimeTheLinkReadTheLine) {
    main().tbTimeStamp->setChecked(true);
    linkReads("1,2\rhello\r", at(1, "12:00:01.250"));
    clock_.set(at(1, "12:00:09.000"));
    drain();
    const QStringList data = rows(dataLogPath());
    ASSERT_EQ(data.size(), 1);
    EXPECT_TRUE(data[0].startsWith("03/01/24 12:00:01.25,")) << data[0].toStdString();
    EXPECT_TRUE(session().points.stamp(0).contains(" 12:00:01.")) << session().points.stamp(0).toStdString();
    const QStringList messages = rows(msgLogPath());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("3/1/2024 12:00:01")) << messages[0].toStdString();
}

// A reset the controller sent starts the plot when the reset arrived: the
// lines that waited behind it come after the start.
TEST_F(ArrivalTest, AResetStartsThePlotWhenItArrived) {
    main().tbTimeStamp->setChecked(false);
    linkReads("!RSET\r1,2\r", at(1, "12:00:05.000"));
    linkReads("3,4\r", at(1, "12:00:05.500"));
    clock_.set(at(1, "12:00:09.000"));
    drain();
    EXPECT_EQ(pointTimes(), (QList<double>{0, 0.5}));
}

// History lines bring their time whenever they were read.
TEST_F(ArrivalTest, HistoryLinesStillTakeTheirTimeFromTheData) {
    session().historyMode = kTrue;
    Plot().plotStartTimer = dateNumber(at(1, "12:00:00.000"));
    spyOn("ZZZZ");
    linkReads("!HISD 12:00:03.50,!ZZZZ a\r", at(1, "12:00:01.250"));
    clock_.set(at(1, "12:00:09.000"));
    drain();
    EXPECT_NEAR(session().lineTime, 3.5, 1e-9);
    EXPECT_EQ(seenLines(), QStringList{"!ZZZZ a\r"});
}
} // namespace
