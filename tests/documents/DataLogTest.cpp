#include "ProgramFixture.h"
#include "TestSupport.h"
#include "core/ErrorLog.h"
#include "documents/DataLog.h"
#include "interpreter/ProcessData.h"
#include "links/Pump.h"
#include "state/QueueText.h"
#include "platform/FileTable.h"
#include "core/PlotState.h"
#include "windows/frmLog.h"
#include "windows/frmOptions.h"
#include "state/Settings.h"
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <functional>
#include <cstdio>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using testsupport::visible;

namespace {
// What a step that may exhaust memory or wait for ever returns when run in a
// child of its own; -1 when the child did not end by itself (a signal, an alarm).
int childExit(const std::function<int()>& step) {
    const pid_t child = ::fork();
    if (child < 0) return -2;
    if (child == 0) ::_exit(step());
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}
} // namespace

class DataLogTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        clock_.set(QDateTime(QDate(2024, 6, 30), QTime(14, 5, 9, 270)));
        start();
        prompts_.clearAsked();
        stamps(false);
    }
    static QString read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString("<missing>");
    }
    static void write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QString dataLog() { return read(G().DataPath + "SDat.txt"); }
    QString msgLog() { return read(G().DataPath + "SMsg.txt"); }
    void stamps(bool on) { main().tbTimeStamp->setChecked(on); }
};

// Stamps are asked for with every line: each shows its own second, date and
// hundredths; a message stamp's elapsed seconds come from the same reading.
TEST_F(DataLogTest, LiveStampFollowsTheClock) {
    const double plotStart = 14 * 3600 + 5 * 60 + 9; // 14:05:09
    const struct {
        QDateTime when;
        const char* stamp;
        const char* messageStamp;
    } rows[] = {
        {QDateTime(QDate(2024, 6, 30), QTime(14, 5, 9, 270)), "06/30/24 14:05:09.27", "6/30/2024 14:05:09, .27"},
        {QDateTime(QDate(2024, 6, 30), QTime(14, 5, 9, 800)), "06/30/24 14:05:09.80", "6/30/2024 14:05:09, .8"},
        {QDateTime(QDate(2024, 6, 30), QTime(14, 5, 10, 10)), "06/30/24 14:05:10.01", "6/30/2024 14:05:10, 1.01"},
        {QDateTime(QDate(2024, 7, 1), QTime(14, 5, 10, 10)), "07/01/24 14:05:10.01", "7/1/2024 14:05:10, 1.01"},
        {QDateTime(QDate(2024, 6, 30), QTime(14, 5, 9, 990)), "06/30/24 14:05:09.99", "6/30/2024 14:05:09, .99"},
    };
    for (const auto& row : rows) {
        clock_.set(row.when);
        EXPECT_EQ(liveDataStamp(), row.stamp);
        EXPECT_EQ(liveMessageStamp(plotStart).toStdString(), row.messageStamp);
    }
}

TEST_F(DataLogTest, StampForms) {
    EXPECT_EQ(liveDataStamp(), "06/30/24 14:05:09.27");
    const QDateTime start(QDate(2024, 6, 30), QTime(14, 0, 0));
    EXPECT_EQ(historyStamp(start, 3.2), "06/30/24 14:00:03.20");
    EXPECT_EQ(historyStamp(start, 86400 + 59.999), "07/01/24 14:00:59.99");
    EXPECT_EQ(lineStampText(QDateTime(QDate(2026, 12, 11), QTime(16, 30, 5)), 12.37), "12/11/26 16:30:05.37");
    // timer 50709.27 less a plot start 12.34 s earlier
    EXPECT_EQ(liveMessageStamp(50709.27 - 12.34), "6/30/2024 14:05:09, 12.34");
    EXPECT_EQ(liveMessageStamp(50709.27), "6/30/2024 14:05:09, 0");
}

TEST_F(DataLogTest, StampsReadBackWithTheFixedPattern) {
    EXPECT_EQ(readLogStamp("06/30/24 14:05:09.27"), QDateTime(QDate(2024, 6, 30), QTime(14, 5, 9, 270)));
    EXPECT_EQ(readLogStamp("12/11/26 16:30:05"), QDateTime(QDate(2026, 12, 11), QTime(16, 30, 5)));
    EXPECT_FALSE(readLogStamp("30/06/24 14:05:09.27").isValid()); // day-first is not a log stamp
    EXPECT_FALSE(readLogStamp("3.200").isValid());
    const QDateTime t(QDate(2025, 1, 2), QTime(3, 4, 5, 60));
    EXPECT_EQ(readLogStamp(formatDateTime(t, "mm/dd/yy hh:mm:ss") + ".06"), t);
}

TEST_F(DataLogTest, DataLinesFollowSaveDataStampAndHistoryMode) {
    WriteDataLog("1.000, ,1");
    EXPECT_EQ(dataLog(), "<missing>");

    main().mnuSavDat->setChecked(true);
    WriteDataLog("3.200, ,12,7.5,0");
    stamps(true);
    WriteDataLog("3.300, ,1");

    session().historyMode = kTrue;
    Plot().plotStartDate = QDateTime(QDate(2024, 6, 1), QTime(8, 0));
    session().lineTime = 61.25;
    session().hisdLine = kFalse;
    WriteDataLog("61.250, ,2"); // a plain line in history mode is not logged
    session().hisdLine = kTrue;
    WriteDataLog("61.250, ,3");

    EXPECT_EQ(visible(dataLog()), visible("3.200, ,12,7.5,0\r\n"
                                          "06/30/24 14:05:09.27,3.300, ,1\r\n"
                                          "06/01/24 08:01:01.25,61.250, ,3\r\n"));
    EXPECT_TRUE(dataLogOpen());
}

// Lines logged while the interpreter works are in the file once the queue
// is worked off, within the flush interval while lines still wait, and after
// the log is closed; a failed write is still reported.
TEST_F(DataLogTest, LoggedLinesReachTheFile) {
    holdTimers();
    main().mnuPlotData->setChecked(true);
    main().mnuSavDat->setChecked(true);
    const auto values = [this] {
        QStringList out;
        for (const QString& line : dataLog().split("\r\n", Qt::SkipEmptyParts)) out << line.section(',', 2);
        return out;
    };
    const auto work = [this](const QString& lines) {
        session().rawdatain.append(lines);
        ProcessData(); // the last line waits for the next tick
        holdTimers();
    };
    work("1\r2\r3\r");
    EXPECT_TRUE(testsupport::waitFor([&] { return values() == QStringList{"1", "2"}; })) << dataLog().toStdString();
    while (firstLineEnd(session().rawdatain.view()) >= 0) ProcessData();
    EXPECT_EQ(values(), (QStringList{"1", "2", "3"}));
    work("4\r5\r6\r");
    CloseDatFile();
    EXPECT_EQ(values(), (QStringList{"1", "2", "3", "4", "5"}));

    main().mnuReqApp->setChecked(false);
    OptionsForm().txtDatFileName->setText("/dev/full"); // every write fails: no space left
    work("7\r8\r");
    ProcessData();
    const QStringList reported = LogForm().entries().filter(">14:05:09 File Error: No space left on device: /dev/full (");
    EXPECT_EQ(reported.size(), 1) << LogForm().entries().join('|').toStdString();
}

TEST_F(DataLogTest, DataLogGoesOnAfterAnErrorReportClosedIt) {
    main().mnuSavDat->setChecked(true);
    WriteDataLog("1");
    session().ErrText = "Something failed";
    ErrLog(); // closes every open file
    EXPECT_FALSE(dataLogOpen());
    WriteDataLog("2");
    EXPECT_EQ(visible(dataLog()), visible("1\r\n2\r\n"));
}

// Lines written while the interpreter works wait in the buffer until the
// flush timer fires, and lines that wait after it fired start it again.
TEST_F(DataLogTest, WaitingLinesReachTheFileAtEveryFlush) {
    main().mnuSavDat->setChecked(true);
    plugInterpreter(&ProcessData, [] { return true; });
    QString written;
    for (const char* line : {"1", "2", "3"}) {
        WriteDataLog(QString(line));
        written += QString(line) + "\r\n";
        EXPECT_TRUE(testsupport::waitFor([&] { return dataLog() == written; })) << dataLog().toStdString();
    }
    plugInterpreter(&ProcessData, &interpreterRunning);
}

// A log outside the Data folder that the person allowed once is not asked
// about again each time an error report has closed it.
TEST_F(DataLogTest, AllowedLogOutsideDataIsNotAskedForAfterEachErrorReport) {
    const QString outside = testsupport::homeDir() + "/elsewhere.txt";
    main().mnuSavDat->setChecked(true);
    OptionsForm().txtDatFileName->setText(outside);
    prompts_.answerMsg(Prompts::Yes);
    WriteDataLog("1");
    ASSERT_EQ(prompts_.asked().size(), 1);
    for (const char* line : {"2", "3"}) {
        session().ErrText = "Something failed";
        ErrLog();
        WriteDataLog(line);
    }
    EXPECT_EQ(prompts_.asked().size(), 1);
    EXPECT_EQ(visible(read(outside)), visible("1\r\n2\r\n3\r\n"));
    // Closed on purpose, the next opening asks again.
    CloseDatFile();
    WriteDataLog("4");
    EXPECT_EQ(prompts_.asked().size(), 2);
}

// Said once for a name, not for every line of a running stream.
TEST_F(DataLogTest, UnopenableLogSaysSoAndTriesAgain) {
    main().mnuSavDat->setChecked(true);
    for (const char* name : {"no such folder/x.txt", "", "no such folder/x.txt"}) {
        prompts_.clearAsked();
        OptionsForm().txtDatFileName->setText(name);
        for (const char* line : {"1", "2", "3"}) WriteDataLog(line);
        ASSERT_EQ(prompts_.asked().size(), 1) << name;
        EXPECT_EQ(prompts_.asked()[0].text, "Could not open file for use");
        EXPECT_FALSE(dataLogOpen());
    }
    OptionsForm().txtDatFileName->setText("x.txt");
    WriteDataLog("4");
    EXPECT_EQ(visible(read(G().DataPath + "x.txt")), "4<CR><LF>");
}

// A log renamed while it is open (put aside to start afresh) keeps what it
// had; the lines after go to a new file under the log's name.
TEST_F(DataLogTest, ALogRenamedWhileOpenGoesOnUnderItsName) {
    main().mnuSavDat->setChecked(true);
    main().mnuSaveMsgs->setChecked(true);
    WriteDataLog("1");
    WriteMessageLog("one");
    for (const QString name : {"SDat", "SMsg"})
        ASSERT_TRUE(QFile::rename(G().DataPath + name + ".txt", G().DataPath + name + "-old.txt"));
    WriteDataLog("2");
    WriteMessageLog("two");
    EXPECT_EQ(visible(read(G().DataPath + "SDat-old.txt")), "1<CR><LF>");
    EXPECT_EQ(visible(read(G().DataPath + "SMsg-old.txt")), "one<CR><LF>");
    EXPECT_EQ(visible(dataLog()), "2<CR><LF>");
    EXPECT_EQ(visible(msgLog()), "two<CR><LF>");
    EXPECT_TRUE(LogForm().entries().isEmpty());
}

// A log whose folder is deleted while it is open says so for the lines it
// cannot keep, and goes on in a new file once the folder is back.
TEST_F(DataLogTest, ALogWhoseFolderIsDeletedSaysSoAndGoesOnOnceItIsBack) {
    main().mnuReqApp->setChecked(false);
    main().mnuSavDat->setChecked(true);
    main().mnuSaveMsgs->setChecked(true);
    WriteDataLog("1");
    WriteMessageLog("one");
    ASSERT_TRUE(QDir(G().DataPath).removeRecursively());
    WriteDataLog("2");
    WriteMessageLog("two");
    const QStringList log = LogForm().entries();
    ASSERT_EQ(log.size(), 2) << log.join('|').toStdString();
    EXPECT_EQ(log[0], ">14:05:09 File Error: No such file or directory: " + G().DataPath + "SDat.txt (1 line(s) not logged)");
    // The message log was closed by that report; it could not be opened again.
    EXPECT_EQ(log[1], "No such file or directory: " + G().DataPath + "SMsg.txt");
    ASSERT_TRUE(QDir().mkpath(G().DataPath));
    WriteDataLog("3");
    WriteMessageLog("three");
    EXPECT_EQ(visible(dataLog()), "3<CR><LF>");
    EXPECT_EQ(visible(msgLog()), "three<CR><LF>");
    EXPECT_EQ(LogForm().entries().mid(2),
              QStringList{"The data log is written again: " + G().DataPath + "SDat.txt (1 line(s) were not logged)"});
}

TEST_F(DataLogTest, RefusedNameDropsLinesUntilClosed) {
    main().mnuSavDat->setChecked(true);
    OptionsForm().txtDatFileName->setText("tool.exe");
    WriteDataLog("1");
    WriteDataLog("2");
    EXPECT_EQ(prompts_.asked().size(), 1); // asked once, then the log counts as open
    EXPECT_TRUE(dataLogOpen());
    EXPECT_FALSE(QFile::exists(G().DataPath + "tool.exe"));
    CloseDatFile();
    OptionsForm().txtDatFileName->setText("SDat.txt");
    WriteDataLog("3");
    EXPECT_EQ(visible(dataLog()), "3<CR><LF>");
}

TEST_F(DataLogTest, FailedWritesAreReported) {
    main().mnuReqApp->setChecked(false);
    main().mnuSavDat->setChecked(true);
    main().mnuSaveMsgs->setChecked(true);
    OptionsForm().txtDatFileName->setText("/dev/full"); // every write fails: no space left
    WriteDataLog("1");
    OptionsForm().txtMsgFileName->setText("../outside.txt");
    WriteMessageLog("m");
    const QStringList log = LogForm().entries();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0], ">14:05:09 File Error: No space left on device: /dev/full (1 line(s) not logged)");
    EXPECT_EQ(log[1], "Path/File access error: ../outside.txt");
    EXPECT_FALSE(QFile::exists(G().DocPath + "outside.txt"));
}

// Lines that wait for the file when an error report closes every file, and
// then cannot be written, are reported like any line the log could not keep.
TEST_F(DataLogTest, WaitingLinesAnErrorReportCannotWriteAreReported) {
    holdTimers();
    main().mnuReqApp->setChecked(false);
    main().mnuPlotData->setChecked(true);
    main().mnuSavDat->setChecked(true);
    main().mnuSaveMsgs->setChecked(true);
    const struct {
        QLineEdit* name;
        QString line;
        QString report;
    } cases[] = {{OptionsForm().txtDatFileName, "1", ">14:05:09 File Error: No space left on device: /dev/full (1 line(s) not logged)"},
                 {OptionsForm().txtMsgFileName, "hello", "No space left on device: /dev/full (1 line(s) not logged)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        LogForm().cmdClearMsgs_Click();
        OptionsForm().txtDatFileName->setText("SDat.txt");
        OptionsForm().txtMsgFileName->setText("SMsg.txt");
        c.name->setText("/dev/full"); // every write fails: no space left
        // The failing instruction's report closes the log while the line waits.
        session().rawdatain.append(c.line + "\r!SETD 500,x\r\r");
        ProcessData();
        holdTimers();
        EXPECT_TRUE(testsupport::waitFor([&] { return LogForm().entries().contains(c.report); }))
            << LogForm().entries().join('|').toStdString();
        EXPECT_TRUE(LogForm().entries().contains("Subscript out of range"));
    }
}

// Data and messages logged to one file keep the order in which they came,
// also while the lines wait to be written together.
TEST_F(DataLogTest, DataAndMessagesInOneFileKeepTheirOrder) {
    holdTimers();
    main().mnuPlotData->setChecked(true);
    main().mnuSavDat->setChecked(true);
    main().mnuSaveMsgs->setChecked(true);
    for (QLineEdit* name : {OptionsForm().txtDatFileName, OptionsForm().txtMsgFileName}) name->setText("both.txt");
    session().rawdatain.append(QStringLiteral("11\rfirst note\r22\r!LOGD logged\rsecond note\r33\r\r"));
    while (firstLineEnd(session().rawdatain.view()) >= 0) ProcessData();
    flushLogs();
    QStringList seen;
    for (const QString& line : read(G().DataPath + "both.txt").split("\r\n", Qt::SkipEmptyParts))
        seen << line.section(',', -1).trimmed();
    EXPECT_EQ(seen.join(" | ").toStdString(), "11 | first note | 22 | logged | second note | 33");
}

TEST_F(DataLogTest, MessageLogWritesEntriesOnlyWhileSaving) {
    WriteMessageLog("ignored");
    EXPECT_EQ(msgLog(), "<missing>");
    main().mnuSaveMsgs->setChecked(true);
    WriteMessageLog("6/30/2024 14:05:09, 12.34,Pump started");
    WriteMessageLog("second");
    EXPECT_EQ(visible(msgLog()), visible("6/30/2024 14:05:09, 12.34,Pump started\r\nsecond\r\n"));
    EXPECT_TRUE(prompts_.asked().isEmpty()); // the guard is not asked for messages
}

// The open message log is kept only while the data folder and the log's name
// stay as they were: a change between two messages sends the second one to
// the file named now, and a name that leaves the folder is refused again.
TEST_F(DataLogTest, MessageLogFollowsANewFolderOrNameBetweenMessages) {
    const QString data = G().DataPath;
    const QString other = G().DocPath + "Other/";
    const QString outside = testsupport::homeDir() + "/outside";
    ASSERT_TRUE(QDir().mkpath(other));
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_TRUE(QFile::link(outside, data + "away"));
    ASSERT_TRUE(QFile::link(outside + "/SMsg.txt", other + "SMsg.txt"));
    const struct {
        const char* folder; // empty: the data folder stays
        const char* name;
        QString secondGoesTo; // empty: refused
    } rows[] = {
        {"", "second.txt", data + "second.txt"},
        {"", "sub/../third.txt", data + "third.txt"},
        {"Other/", "fourth.txt", other + "fourth.txt"},
        {"", "../outside.txt", ""},
        {"", "away/escaped.txt", ""},
        {"Other/", "SMsg.txt", ""}, // a link in the new folder that points out of it
    };
    main().mnuSaveMsgs->setChecked(true);
    for (const auto& row : rows) {
        G().DataPath = data;
        settings().txtMsgFileName.set("SMsg.txt");
        ASSERT_TRUE(CloseMsgLog());
        QFile::remove(data + "SMsg.txt");
        LogForm().cmdClearMsgs_Click();
        WriteMessageLog("one");
        if (*row.folder) G().DataPath = G().DocPath + row.folder;
        settings().txtMsgFileName.set(row.name);
        WriteMessageLog("two");
        flushLogs();
        EXPECT_EQ(visible(read(data + "SMsg.txt")).toStdString(), "one<CR><LF>") << row.name;
        const std::string reported = LogForm().entries().join('|').toStdString();
        if (row.secondGoesTo.isEmpty()) {
            EXPECT_EQ(reported, "Path/File access error: " + std::string(row.name));
        } else {
            EXPECT_EQ(visible(read(row.secondGoesTo)).toStdString(), "two<CR><LF>") << row.name;
            EXPECT_EQ(reported, "") << row.name;
        }
    }
    G().DataPath = data;
    settings().txtMsgFileName.set("SMsg.txt");
    EXPECT_TRUE(QDir(outside).isEmpty());
}

TEST_F(DataLogTest, MessageStampFollowsHistoryMode) {
    Plot().plotStartTimer = 50709.27 - 2.5;
    EXPECT_EQ(messageStamp(), "6/30/2024 14:05:09, 2.5");
    session().historyMode = kTrue;
    Plot().plotStartDate = QDateTime(QDate(2024, 6, 1), QTime(8, 0));
    session().lineTime = 1.5;
    EXPECT_EQ(messageStamp(), "06/01/24 08:00:01.50");
}

TEST_F(DataLogTest, CuttingDownKeepsTheNewestWholeLines) {
    QByteArray hundredLines;
    for (int i = 1; i <= 100; ++i) hundredLines += QByteArray::number(1000 + i).leftJustified(28, 'x') + "\r\n";
    ASSERT_EQ(hundredLines.size(), 3000);
    QByteArray expected;
    for (int i = 67; i <= 100; ++i) expected += QByteArray::number(1000 + i).leftJustified(28, 'x') + "\r\n";
    const QByteArray longLine = QByteArray(1500, 'y') + "\r\n";

    struct Case {
        const char* what;
        QByteArray before;
        double limit;
        QByteArray after;
    };
    const Case cases[] = {
        {"one kilobyte", hundredLines, 1, expected},
        {"zero", hundredLines, 0, hundredLines},
        {"65", hundredLines, 65, hundredLines},
        {"negative", hundredLines, -3, hundredLines},
        {"fractions count", hundredLines, 1.5, hundredLines.mid(1470)},
        {"shorter than the limit", hundredLines, 3, hundredLines},
        {"one long line", longLine, 1, ""},
    };
    const QString path = G().DataPath + "SDat.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(path, c.before);
        OpenDatFile();
        LimData(c.limit);
        EXPECT_FALSE(dataLogOpen());
        EXPECT_EQ(read(path).toUtf8(), c.after);
    }
    // The message log is cut the same way.
    write(G().DataPath + "SMsg.txt", hundredLines);
    LimMsg(1);
    EXPECT_EQ(msgLog().toUtf8(), expected);
}

// A log grown far beyond the memory the program may take is still cut down:
// only its end, where the kept lines lie, is read. The cut runs in a child
// whose address space is held to little more than it already uses.
TEST_F(DataLogTest, CuttingAHugeLogReadsOnlyItsEnd) {
    const QString path = G().DataPath + "SDat.txt";
    QByteArray tail;
    for (int i = 0; i < 100; ++i) tail += QByteArray::number(1000 + i).leftJustified(28, 'x') + "\r\n";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const qint64 hole = qint64(3) << 30; // sparse: takes no room on the disk
        ASSERT_TRUE(f.resize(hole));
        ASSERT_TRUE(f.seek(hole));
        ASSERT_EQ(f.write(tail), tail.size());
    }
    EXPECT_EQ(childExit([] {
                  long pages = 0;
                  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
                      if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
                      std::fclose(statm);
                  }
                  const rlim_t room = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(512) << 20);
                  const struct rlimit limit {room, room};
                  if (pages == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) return 2;
                  try {
                      LimData(1);
                  } catch (...) {
                      return 3;
                  }
                  return 0;
              }),
              0);
    ASSERT_LE(QFileInfo(path).size(), 1024);
    EXPECT_EQ(read(path).toUtf8(), tail.mid(tail.size() - 34 * 30));
}

TEST_F(DataLogTest, CutCopyReplacesTheFileInsteadOfRewritingIt) {
    QByteArray text;
    for (int i = 0; i < 200; ++i) text += "0123456789\r\n";
    const QString path = G().DataPath + "SDat.txt";
    write(path, text);
    struct stat before {}, after {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    LimData(1);
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_LE(after.st_size, 1024);
}

TEST_F(DataLogTest, CuttingAMissingFileFails) {
    EXPECT_THROW(LimMsg(1), RuntimeError);
}

// A log named after a pipe (another program reading the lines) cannot be
// cut down: the cut says so instead of waiting for ever for a writer. It
// runs in a child that an alarm ends should it wait.
TEST_F(DataLogTest, CuttingAPipeFailsInsteadOfWaiting) {
    QDir().mkpath(G().DataPath);
    const QString path = G().DataPath + "SMsg.txt";
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_EQ(childExit([] {
                  ::alarm(5);
                  try {
                      LimMsg(1);
                  } catch (const RuntimeError&) {
                      return 0;
                  }
                  return 1;
              }),
              0);
}

TEST_F(DataLogTest, DeletingClosesFirstAndIgnoresMissingFiles) {
    main().mnuSavDat->setChecked(true);
    WriteDataLog("1");
    DelDatFile();
    EXPECT_FALSE(QFile::exists(G().DataPath + "SDat.txt"));
    EXPECT_FALSE(dataLogOpen());
    WriteDataLog("2"); // a new file
    EXPECT_EQ(visible(dataLog()), "2<CR><LF>");
    DelMsgFile();
    EXPECT_TRUE(prompts_.asked().isEmpty());
}

// A log whose writing was cut short mid-line (the program was killed, the
// power failed) is appended to from a fresh line, so the cut line does not
// swallow the next. In the data log the cut piece is kept and marked, so it
// never reads as a line of values, and the log window says so once; the
// lines before it keep every byte.
TEST_F(DataLogTest, AppendingAfterACutLastLineStartsAFreshLine) {
    main().mnuSavDat->setChecked(true);
    main().mnuSaveMsgs->setChecked(true);
    QDir().mkpath(G().DataPath);
    const QByteArray whole = "0.000, ,1,2\r\n";
    const struct {
        QByteArray found;
        QByteArray appended; // before the new line
        bool cut;
    } cases[] = {
        {whole + "1.000, ,12.5,-1089", " ~line cut short~\r\n", true},     // mid-number
        {whole + "1.000, ,12.5,", " ~line cut short~\r\n", true},          // after a comma
        {whole + "06/30/24 14:0", " ~line cut short~\r\n", true},          // mid-stamp
        {whole + "!TITL Run 4 o", " ~line cut short~\r\n", true},          // a logged instruction
        {whole + "1.000, ,5\r", "\n", false},                              // all of it but its line feed
        {whole + QByteArray("1.000, ,7\0\0", 11), " ~line cut short~\r\n", true}, // a power loss's zeros
        {whole, "", false},
        {"", "", false},
    };
    for (const auto& c : cases) {
        CloseDatFile();
        LogForm().cmdClearMsgs_Click();
        write(G().DataPath + "SDat.txt", c.found);
        WriteDataLog("3");
        CloseDatFile();
        EXPECT_EQ(visible(dataLog()), visible(QString::fromUtf8(c.found + c.appended + "3\r\n"))) << c.found.constData();
        const QStringList entries = LogForm().entries();
        const auto told = std::count_if(entries.begin(), entries.end(), [](const QString& e) {
            return e == "The data log's last line was cut short while it was written: kept, ended with "
                        "\"~line cut short~\" and left out of replays: " + G().DataPath + "SDat.txt";
        });
        EXPECT_EQ(told, c.cut ? 1 : 0) << c.found.constData() << "\n" << entries.join('|').toStdString();
        // Once ended, the log is appended to as it is, and nothing more is said.
        WriteDataLog("4");
        CloseDatFile();
        EXPECT_EQ(visible(dataLog()), visible(QString::fromUtf8(c.found + c.appended + "3\r\n4\r\n")));
        EXPECT_EQ(LogForm().entries().size(), entries.size());
    }
    // A cut message is kept and marked the same way, so it never reads as a
    // whole message.
    LogForm().cmdClearMsgs_Click();
    write(G().DataPath + "SMsg.txt", "a\r\nb");
    WriteMessageLog("c");
    CloseMsgLog();
    EXPECT_EQ(visible(msgLog()), visible("a\r\nb ~line cut short~\r\nc\r\n"));
    EXPECT_EQ(LogForm().entries(), QStringList{"The message log's last line was cut short while it was written: kept, "
                                               "ended with \"~line cut short~\": " + G().DataPath + "SMsg.txt"});

    // Messages logged into the data log's own file: a message that opens it
    // first marks its cut data line all the same, and it is told once.
    for (QLineEdit* name : {OptionsForm().txtDatFileName, OptionsForm().txtMsgFileName}) name->setText("both.txt");
    write(G().DataPath + "both.txt", whole + "1.000, ,-1089");
    LogForm().cmdClearMsgs_Click();
    WriteMessageLog("c");
    WriteDataLog("3");
    CloseMsgLog();
    CloseDatFile();
    EXPECT_EQ(visible(read(G().DataPath + "both.txt")),
              visible(QString::fromUtf8(whole + "1.000, ,-1089 ~line cut short~\r\nc\r\n3\r\n")));
    EXPECT_EQ(LogForm().entries().filter("The data log's last line was cut short").size(), 1)
        << LogForm().entries().join('|').toStdString();
}

// A disk that fills up is told once for a run of failed writes, with the
// file, the system's reason and the lines not logged, and again when the log
// is written again, with all the lines that were not: the line the full disk
// cut short is kept and marked, with no word of a cut line of its own.
TEST_F(DataLogTest, AFullDiskIsToldOnceAndAgainWhenTheLogGoesOn) {
    main().mnuSavDat->setChecked(true);
    main().mnuSaveMsgs->setChecked(true);
    QDir().mkpath(G().DataPath);
    const QString data = G().DataPath + "SDat.txt", messages = G().DataPath + "SMsg.txt";
    const struct {
        void (*write)(const QString& line);
        QString path;
        QString failed;
        QString resumed;
    } logs[] = {
        {[](const QString& line) { WriteDataLog(line); }, data, ">14:05:09 File Error: File too large: " + data,
         "The data log is written again: " + data},
        {[](const QString& line) { WriteMessageLog(line); }, messages, "File too large: " + messages,
         "The message log is written again: " + messages},
    };
    for (const auto& log : logs) {
        SCOPED_TRACE(log.path.toStdString());
        LogForm().cmdClearMsgs_Click();
        log.write("before");
        {
            const testsupport::RoomOnDisk room(QFileInfo(log.path).size() + 8); // "line 1 o"
            for (int i = 1; i <= 20; ++i) log.write(QString("line %1 of twenty").arg(i));
        }
        log.write("after");
        flushLogs();
        EXPECT_EQ(visible(read(log.path)), visible("before\r\nline 1 o ~line cut short~\r\nafter\r\n"));
        EXPECT_EQ(LogForm().entries(),
                  (QStringList{log.failed + " (1 line(s) not logged)", log.resumed + " (20 line(s) were not logged)"}));
    }
}

// A burst that fills the disk while its lines wait in the log's buffer: every
// line is either in the file or counted as not logged, and the log window
// hears of it twice, not once for each failed write.
TEST_F(DataLogTest, ABurstOnAFullDiskCountsEveryLineNotLogged) {
    main().mnuSavDat->setChecked(true);
    plugInterpreter(&ProcessData, [] { return true; });
    WriteDataLog("0");
    flushLogs();
    constexpr int kLines = 20000;
    const auto burstLine = [](int i) { return QString("%1,%2").arg(i).arg(QString(12, 'x')); };
    {
        const testsupport::RoomOnDisk room(100 * 1024);
        for (int i = 1; i <= kLines; ++i) WriteDataLog(burstLine(i));
        flushLogs();
    }
    WriteDataLog("end");
    flushLogs();
    plugInterpreter(&ProcessData, &interpreterRunning);

    QStringList lines = dataLog().split("\r\n");
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.takeFirst(), "0");
    EXPECT_EQ(lines.takeLast(), "");
    EXPECT_EQ(lines.takeLast(), "end");
    if (lines.last().endsWith(kCutLineMark)) lines.removeLast();
    for (int i = 0; i < lines.size(); ++i) ASSERT_EQ(lines[i], burstLine(i + 1));
    const qsizetype logged = lines.size();
    EXPECT_GT(logged, 1000);
    EXPECT_LT(logged, kLines);

    const QString path = QRegularExpression::escape(G().DataPath + "SDat.txt");
    const QStringList entries = LogForm().entries();
    ASSERT_EQ(entries.size(), 2) << entries.join('|').toStdString();
    const auto failed = QRegularExpression(">14:05:09 File Error: File too large: " + path + R"( \((\d+) line\(s\) not logged\)$)").match(entries[0]);
    const auto resumed = QRegularExpression("^The data log is written again: " + path + R"( \((\d+) line\(s\) were not logged\)$)").match(entries[1]);
    ASSERT_TRUE(failed.hasMatch()) << entries[0].toStdString();
    ASSERT_TRUE(resumed.hasMatch()) << entries[1].toStdString();
    EXPECT_GT(failed.captured(1).toInt(), 0);
    EXPECT_EQ(resumed.captured(1).toLongLong(), kLines - logged);
}

// At the program's start a cut data log in the Data folder is ended at once,
// before anything reads or replays it; a log elsewhere waits for the guard.
TEST_F(DataLogTest, StartEndsACutDataLogInTheDataFolder) {
    QDir().mkpath(G().DataPath);
    const QString path = G().DataPath + "SDat.txt";
    write(path, "0.000, ,1\r\n1.000, ,-10");
    LogForm().cmdClearMsgs_Click();
    mendCutDataLog();
    EXPECT_EQ(visible(dataLog()), visible("0.000, ,1\r\n1.000, ,-10 ~line cut short~\r\n"));
    EXPECT_EQ(LogForm().entries().filter("last line was cut short").size(), 1);
    mendCutDataLog();
    EXPECT_EQ(visible(dataLog()), visible("0.000, ,1\r\n1.000, ,-10 ~line cut short~\r\n"));
    EXPECT_EQ(LogForm().entries().filter("last line was cut short").size(), 1);

    QTemporaryDir elsewhere;
    const QString outside = elsewhere.path() + "/log.txt";
    write(outside, "0.000, ,1\r\n1.000, ,-10");
    OptionsForm().txtDatFileName->setText(outside);
    mendCutDataLog();
    EXPECT_EQ(visible(read(outside)), visible("0.000, ,1\r\n1.000, ,-10"));
    EXPECT_TRUE(prompts_.asked().isEmpty());
}

// A killed program keeps every line it wrote before the kill: the child
// writes numbered lines without end and reports each one through a pipe.
TEST_F(DataLogTest, KilledMidStreamKeepsEveryEarlierLine) {
    main().mnuSavDat->setChecked(true);
    int pipefd[2];
    ASSERT_EQ(::pipe(pipefd), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipefd[0]);
        for (int i = 1;; ++i) {
            WriteDataLog(QString("line %1,%2").arg(i).arg(QString(40, 'z')));
            if (::write(pipefd[1], &i, sizeof i) != sizeof i) ::_exit(1);
        }
    }
    ::close(pipefd[1]);
    int reported = 0;
    while (reported < 200 && ::read(pipefd[0], &reported, sizeof reported) == sizeof reported) {}
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(pipefd[0]);

    const QStringList lines = dataLog().split("\r\n");
    ASSERT_GE(lines.size() - 1, reported);
    for (int i = 1; i < lines.size(); ++i)
        ASSERT_EQ(lines[i - 1], QString("line %1,%2").arg(i).arg(QString(40, 'z')));
    // Whatever follows the last line end is only the start of the next line.
    EXPECT_TRUE(QString("line %1,%2").arg(lines.size()).arg(QString(40, 'z')).startsWith(lines.last()));
}

// A log line's texts reach the buffer as UTF-8 in their order, whatever their
// length and wherever a character beyond ASCII stands in them.
TEST(LogTextTest, TextsGoInAsUtf8InTheirOrder) {
    const QString texts[] = {"",         "a",          "abc",         "abcd",      "12.345",     QString::fromUtf8("é"),
                             QString::fromUtf8("abcé"), QString::fromUtf8("abcdé"), QString::fromUtf8("ab€cdefgh"),
                             QString::fromUtf8("abcdefg\u00ff"), QString(600, 'x'), QString::fromUtf8("tail ok"),
                             "abcde",     "abcdefg",    "abcdefghi",   QString::fromUtf8("abcdef\u00ff"),
                             QString(500, 'y'), "0.125", "abcdefgh", "abcdefghijklmnop", "abcdefghijklmnopq",
                             QString::fromUtf8("abcdefghijk\uAC00"), QString::fromUtf8("\uFF21bcdefghij"),
                             QString::fromUtf8("abcdefgh\u0080ijklmnop"), "12.5,,7,-3.25,1E+20,99"};
    QByteArray out("kept,"), want("kept,");
    // A log's own bytes start with little room and grow as the lines need.
    LogBytes log;
    log.bytes = QByteArray("kept,1234567");
    log.used = 5;
    for (int round = 0; round < 3; ++round) {
        LogText line(out), logged(log);
        for (const QString& t : texts) {
            for (LogText* l : {&line, &logged}) {
                l->add(QStringView(t));
                l->add('|');
            }
            want += t.toUtf8() + '|';
        }
    }
    EXPECT_EQ(out, want);
    EXPECT_EQ(log.view(), want);
}

// Data and messages logged into one file whose last line was cut short,
// while the lines wait to be written together: whichever log opens the file
// first ends the cut line, the other finds it ended, so the file holds one
// mark and the log window one entry, in either order.
TEST_F(DataLogTest, OneFileForBothLogsEndsACutLineOnce) {
    holdTimers();
    main().mnuPlotData->setChecked(true);
    main().mnuSavDat->setChecked(true);
    main().mnuSaveMsgs->setChecked(true);
    for (QLineEdit* name : {OptionsForm().txtDatFileName, OptionsForm().txtMsgFileName}) name->setText("both.txt");
    const QString cut = "0.000, ,1\r\n1.000, ,-1089";
    for (const QString& lines : {QString("first note\r11\r\r"), QString("11\rfirst note\r\r")}) {
        CloseDatFile();
        CloseMsgLog();
        LogForm().cmdClearMsgs_Click();
        write(G().DataPath + "both.txt", cut.toUtf8());
        session().rawdatain.append(lines);
        while (firstLineEnd(session().rawdatain.view()) >= 0) ProcessData();
        flushLogs();
        const QString log = read(G().DataPath + "both.txt");
        EXPECT_TRUE(log.startsWith(cut + " ~line cut short~\r\n")) << visible(log).toStdString();
        EXPECT_EQ(log.count("~line cut short~"), 1) << visible(log).toStdString();
        EXPECT_EQ(log.count("\r\n"), 4) << visible(log).toStdString();
        EXPECT_EQ(LogForm().entries().filter("The data log's last line was cut short").size(), 1)
            << LogForm().entries().join('|').toStdString();
    }
}
