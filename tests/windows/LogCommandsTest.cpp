// The "&Logging" menu picked in the program started in-process: switching,
// showing and deleting the logs, and the two replays of a data log.
#include "MenuCommandsFixture.h"
#include "commands/StatusBar.h"
#include "core/Globals.h"
#include "core/PlotState.h"
#include "documents/DataLog.h"
#include "state/Settings.h"
#include "windows/frmLog.h"
#include <QProgressDialog>
#include <QTimer>

namespace {

using testsupport::visible;

// Fixture for the logging-menu tests, with helpers that read files back, inspect the status bar's
// logging panel and search the program's logged messages.
class LogCommandsTest : public MenuCommandsFixture {
protected:
    // Each test starts with plotting on and the time-stamp setting off, so the data lines fed
    // below are compared without anything placed in front of them.
    void SetUp() override {
        MenuCommandsFixture::SetUp();
        setPlotData(true);
        settings().mnuTimeStamp.set(false);
    }
    // An unreadable file yields "<missing>" rather than an empty string, so content checks fail
    // visibly instead of passing on nothing.
    static QString read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString("<missing>");
    }
    // The logging panel's text carries a "D" while the data log runs and an "M" while the message
    // log runs; the tests check for those letters.
    QString logging() { return main().sbStatusBar->panel("logging")->text(); }
    // Substring search over every logged message; it is true on the first hit and false when
    // nothing has been logged.
    bool loggedContaining(const QString& part) {
        for (const QString& e : logged())
            if (e.contains(part)) return true;
        return false;
    }
    // No separator is added: the name is appended to DataPath exactly as it stands.
    static QString dataFile(const QString& name) { return G().DataPath + name; }
};

TEST_F(LogCommandsTest, SaveDataToFileLogsDataLinesWhileMarked) {
    pick("mnuSavDat");
    EXPECT_TRUE(main().mnuSavDat->isChecked());
    EXPECT_TRUE(logging().startsWith("D")) << logging().toStdString();
    // This line arrives while the data log is marked, so it must reach SDat.txt.
    feed("1,2,3\r");
    // A second pick unmarks the item, which closes the data log.
    pick("mnuSavDat");
    EXPECT_FALSE(logging().contains("D"));
    // This line is fed after the unmark and must not appear in the file.
    feed("7,8,9\r");
    // The file is closed before it is read, so its contents are complete.
    CloseDatFile();
    const QString log = read(dataFile("SDat.txt"));
    // The logged data line starts with a comma and ends in CR LF, even though it was fed with a
    // lone CR.
    EXPECT_TRUE(log.contains(",1,2,3\r\n")) << visible(log).toStdString();
    EXPECT_FALSE(log.contains("7,8,9")) << visible(log).toStdString();
}

TEST_F(LogCommandsTest, DeleteDataFileOnlyOnYes) {
    pick("mnuSavDat");
    feed("1,2,3\r");
    // The answer is scripted before the pick, because the pick asks its question synchronously.
    prompts_.answerMsg(Prompts::No);
    pick("mnuDelDat");
    EXPECT_EQ(asked(), QStringList{"Are you sure you wish to delete the date file?"});
    // Answering No leaves both the open log and its file untouched.
    EXPECT_TRUE(dataLogOpen());
    EXPECT_TRUE(QFile::exists(dataFile("SDat.txt")));

    // Answering Yes removes the file and also closes the log that was writing it.
    prompts_.answerMsg(Prompts::Yes);
    pick("mnuDelDat");
    EXPECT_FALSE(QFile::exists(dataFile("SDat.txt")));
    EXPECT_FALSE(dataLogOpen());
}

TEST_F(LogCommandsTest, SaveMessagesLogsMessagesAndDeleteMessageFileRemovesIt) {
    pick("mnuSaveMsgs");
    EXPECT_TRUE(logging().contains("M")) << logging().toStdString();
    feed("hello there\r");
    pick("mnuSaveMsgs"); // off: what waited is written and the log closed
    EXPECT_FALSE(logging().contains("M"));
    EXPECT_TRUE(read(dataFile("SMsg.txt")).contains("hello there"));
    // Switching the message log on and off asks nothing; only deleting it prompts.
    EXPECT_TRUE(prompts_.asked().isEmpty());

    prompts_.answerMsg(Prompts::Yes);
    pick("mnuDelMsgs");
    EXPECT_EQ(asked(), QStringList{"Are you sure you wish to delete the message file?"});
    EXPECT_FALSE(QFile::exists(dataFile("SMsg.txt")));
}

TEST_F(LogCommandsTest, OpenLogHandsOnlyTextFilesToTheDesktop) {
    struct Case {
        const char* item;
        // A pointer to the Settings member that the case sets, so one loop can cover both the data
        // and the message file name.
        TextSetting Settings::*name;
        const char* file;
        bool shown;
    };
    const Case cases[] = {
        {"mnuOpenDat", &Settings::txtDatFileName, "run.desktop", false},
        {"mnuOpenDat", &Settings::txtDatFileName, "run.txt", true},
        {"mnuOpenMsg", &Settings::txtMsgFileName, "msgs.sh", false},
        {"mnuOpenMsg", &Settings::txtMsgFileName, "msgs.log", true},
    };
    for (const Case& c : cases) {
        // Each file exists before it is picked, so a refusal can only come from the extension.
        write(dataFile(c.file), "1,2\n");
        (settings().*c.name).set(c.file);
        // Counting launches beforehand means only the launch caused by this pick is compared.
        const qsizetype before = launched().size();
        pick(c.item);
        if (c.shown) {
            EXPECT_EQ(launched().mid(before), QStringList{dataFile(c.file)}) << c.file;
        } else {
            EXPECT_EQ(launched().size(), before) << c.file;
            // A refused file is named in full, with its directory, in the logged message.
            EXPECT_TRUE(loggedContaining(QString("only .txt, .log or .csv files are shown: ") + dataFile(c.file)))
                << c.file;
        }
    }
    EXPECT_TRUE(prompts_.asked().isEmpty());
}

TEST_F(LogCommandsTest, ReplaysStartAtTheConfiguredLogAndReplayTheChosenFile) {
    write(dataFile("plain.txt"), "1.5,0101,2.5,3\n2.0,,4,5\n");
    write(dataFile("stamped.txt"), "03/15/26 10:00:00.25,0.000,0101,1.5,2.5\n03/15/26 10:00:01.25,1.000,,1.7,2.7\n");
    settings().txtDatFileName.set("plain.txt");
    // No file answer is scripted, so the open dialog is cancelled and nothing plays.
    pick("mnuPlotLogRaw"); // cancelled
    ASSERT_EQ(prompts_.asked().size(), 1);
    EXPECT_EQ(prompts_.asked()[0].kind, ScriptedPrompts::Kind::OpenFile);
    // A bare configured name is resolved against DataPath to give the dialog its starting file.
    EXPECT_EQ(prompts_.asked()[0].text, dataFile("plain.txt"));
    EXPECT_EQ(prompts_.asked()[0].defaultText, "Logs (*.txt) |*.txt|All Files (*.*)|*.*");
    // After a cancel, no point has been plotted.
    EXPECT_EQ(session().points.DatPointer, 0);

    // A configured full path starts at itself.
    settings().txtDatFileName.set(program_.path() + "/elsewhere.txt");
    prompts_.answerFile(dataFile("plain.txt"));
    pick("mnuPlotLogRaw");
    // This is the second prompt. The configured full path is offered as given, even though the
    // file chosen is a different one.
    EXPECT_EQ(prompts_.asked()[1].text, program_.path() + "/elsewhere.txt");
    // The replay's lines are queued and only plotted once drain() runs them.
    drain();
    EXPECT_GT(session().points.DatPointer, 0);

    prompts_.answerFile(dataFile("stamped.txt"));
    pick("mnuLogPlot");
    drain();
    // History mode is off again once the replay has finished.
    EXPECT_EQ(session().historyMode, kFalse);
    EXPECT_EQ(session().cmdPlotLog.FileName.read(), dataFile("stamped.txt"));
    EXPECT_GT(session().points.DatPointer, 0);
    // The start date comes from the first stamp, 03/15/26 10:00:00.25. It is compared with
    // 10:00:00 and zero milliseconds, so the quarter second does not count.
    EXPECT_EQ(Plot().plotStartDate, QDateTime(QDate(2026, 3, 15), QTime(10, 0, 0)));
}

TEST_F(LogCommandsTest, AReplayShowsItsProgressWhileTheWindowStaysLive) {
    QString log;
    // Lines have the form "i,1,i%7,i%5", for example "9,1,2,4".
    for (int i = 0; i < 2000; ++i) log += QString("%1,1,%2,%3\n").arg(i).arg(i % 7).arg(i % 5);
    write(dataFile("long.txt"), log);
    QList<std::pair<int, int>> seen; // value, maximum
    QStringList labels;
    // A zero-interval timer fires only when the event loop turns, so samples are taken only if the
    // replay lets events through.
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        if (auto* box = main().findChild<QProgressDialog*>("WorkProgress")) {
            seen << std::make_pair(box->value(), box->maximum());
            labels << box->labelText();
        }
    });
    // The sampler must be started before the pick, because the pick returns only after the replay
    // has ended.
    sampler.start(0);
    prompts_.answerFile(dataFile("long.txt"));
    pick("mnuPlotLogRaw");
    sampler.stop();
    ASSERT_FALSE(seen.isEmpty()); // timers ran during the replay
    EXPECT_TRUE(labels.contains("Plot from Data Log"));
    // A value strictly between zero and the maximum proves that progress was shown in the middle
    // of the replay, not just at its ends.
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](auto s) { return s.first > 0 && s.first < s.second; }));
    // The dialog outlives the replay but is hidden afterwards.
    EXPECT_FALSE(main().findChild<QProgressDialog*>("WorkProgress")->isVisible());
}

// The log window, the configuration window's buttons and the macro timer
// stay live while a replay runs; a replay started from there meanwhile
// would leave the first one's lines to run outside its history.
TEST_F(LogCommandsTest, AReplayStartedWhileAnotherRunsIsRefusedAndTheFirstPlaysWhole) {
    QString first;
    for (int i = 0; i < 3000; ++i) {
        // Minutes are i/60%60 and seconds are i%60, both zero-padded. For example, i=2999 gives
        // "49:59", so the stamps run from 10:00:00 to 10:49:59.
        const QString clock = QString("%1:%2").arg(i / 60 % 60, 2, 10, QChar('0')).arg(i % 60, 2, 10, QChar('0'));
        first += QString("03/15/26 10:%1.00,%2,,1.5\n").arg(clock).arg(i);
    }
    write(dataFile("first.txt"), first);
    write(dataFile("second.txt"), "03/15/26 11:00:00.00,0,,7.5\n03/15/26 11:00:01.00,1,,7.5\n");
    feed("!TMAX 5000\r");
    prompts_.answerFile(dataFile("first.txt"));
    QTimer meanwhile;
    // The timer waits until the first replay has plotted a point. It then stops itself so it fires
    // only once, tries the second replay from inside the first, and queues a further instruction.
    QObject::connect(&meanwhile, &QTimer::timeout, [&] {
        if (session().points.DatPointer == 0) return;
        meanwhile.stop();
        prompts_.answerFile(dataFile("second.txt"));
        pick("mnuPlotLogRaw");
        session().rawdatain.append(QStringLiteral("!HLOG\r"));
    });
    meanwhile.start(0);
    // The configured data log is second.txt, and the refusal messages checked at the end name this
    // file.
    settings().txtDatFileName.set("second.txt");
    // The scripted first.txt answer is consumed by this pick. The second.txt answer is scripted
    // only inside the timer.
    pick("mnuLogPlot");
    drain();
    EXPECT_EQ(session().historyMode, kFalse);
    // The plot start date still comes from first.txt's first stamp, so the refused replay never
    // took over.
    EXPECT_EQ(Plot().plotStartDate, QDateTime(QDate(2026, 3, 15), QTime(10, 0, 0)));
    // The first log's lines all plotted in its history, to its last.
    const int last = session().points.DatPointer - 1;
    ASSERT_GT(last, 0);
    // The last point's time is 2999, the second field of first.txt's last line, so the whole first
    // log played.
    EXPECT_EQ(session().points.time(last), 2999);
    EXPECT_FALSE(loggedContaining("Invalid Instruction"));
    EXPECT_TRUE(loggedContaining("Plot from Data Log not started, another replay is still running: " +
                                 dataFile("second.txt")));
    EXPECT_TRUE(loggedContaining("Plot from Data Log Using Time not started, another replay is still running: " +
                                 dataFile("second.txt")));
}

TEST_F(LogCommandsTest, AReplayStopsWhenTheProgramIsEnded) {
    QString log;
    for (int i = 0; i < 20000; ++i) log += QString("%1,1,%2\n").arg(i).arg(i % 7);
    write(dataFile("long.txt"), log);
    prompts_.answerFile(dataFile("long.txt"));
    // Scripts Yes for the message box that closing the main window brings up.
    prompts_.answerMsg(Prompts::Yes);
    QTimer closer;
    // Once the replay has plotted its first point, the main window is closed from inside the
    // replay's event processing.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (session().points.DatPointer == 0) return;
        closer.stop();
        main().close();
    });
    closer.start(0);
    pick("mnuPlotLogRaw");
    // Exactly one end request is expected, made while the replay was running.
    ASSERT_EQ(endRequests_, 1);
    // What the file still held is neither run nor read into the queue.
    EXPECT_LT(queue().count('\r'), 10);
}

} // namespace
