/*
 * Runs log instructions as controller lines through the fixture's run(). Each test then checks the
 * resulting files under G().DataPath, the menu and toolbar check states, the options form's file
 * names, the prompts asked, the log window entries and the launcher calls. The fixture pins the
 * clock and turns the toolbar time stamp off before each test, so written text is exact. Prompt
 * answers are queued with answerMsg before the instruction that asks, and each prompt is counted
 * through asked().
 */
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "core/ErrorLog.h"
#include "documents/DataLog.h"
#include "state/DocumentsService.h"
#include "interpreter/Instructions.h"
#include "interpreter/ProcessData.h"
#include "platform/Launcher.h"
#include "windows/frmLog.h"
#include "windows/frmOptions.h"
#include <QAction>
#include <QFile>

using testsupport::visible;

class LogInstructionsTest : public ProgramFixture {
protected:
    // The clock is fixed before start() so clock stamps are predictable, and prompts asked during
    // startup are cleared so only those from the test are counted.
    void SetUp() override {
        ProgramFixture::SetUp();
        clock_.set(QDateTime(QDate(2024, 6, 30), QTime(14, 5, 9, 270)));
        start();
        main().tbTimeStamp->setChecked(false);
        prompts_.clearAsked();
    }
    void TearDown() override {
        // Detaches any RecordingLauncher a test registered, since each one is a local object that
        // dies with the test.
        setLauncher(nullptr);
        ProgramFixture::TearDown();
    }
    // An unreadable or absent file reads as "<missing>", so it cannot be mistaken for an empty
    // log.
    static QString read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString("<missing>");
    }
    // Passed through visible(), so line ends compare as shown markers such as "<CR><LF>".
    QString dataLog() { return visible(read(G().DataPath + "SDat.txt")); }
};

TEST_F(LogInstructionsTest, LogdAndLogrWriteWhateverSaveDataSays) {
    // Saving data is off, yet both instructions write: !LOGD puts a space before its text and
    // !LOGR writes it as given.
    ASSERT_FALSE(main().mnuSavDat->isChecked());
    run("!LOGD hello");
    run("!LOGR hello");
    run("!LOGD 12,34");
    run("!LOGR 12,34");
    EXPECT_EQ(dataLog(), visible(" hello\r\nhello\r\n 12,34\r\n12,34\r\n"));
}

TEST_F(LogInstructionsTest, LogdStampsWithTheClockLogrWithTheLine) {
    // !LOGD stamps with the clock (14:05:09.270 becomes "14:05:09.27, "), while !LOGR uses the
    // session's line stamp plus the hundredths of lineTime (7.37 gives ".37") and no space.
    run("!TSMP ON");
    session().lineStamp = "12/11/26 16:30:05";
    session().lineTime = 7.37;
    run("!LOGD a");
    run("!LOGR b");
    EXPECT_EQ(dataLog(), visible("06/30/24 14:05:09.27, a\r\n12/11/26 16:30:05.37,b\r\n"));
}

TEST_F(LogInstructionsTest, SwitchesSetMenusAndButton) {
    run("!TSMP OFF");
    EXPECT_FALSE(main().mnuTimeStamp->isChecked());
    EXPECT_FALSE(main().tbTimeStamp->isChecked());
    run("!TSMP 1");
    EXPECT_TRUE(main().mnuTimeStamp->isChecked());
    EXPECT_TRUE(main().tbTimeStamp->isChecked());
    run("!SAVD ON");
    // Any argument containing "ON" switches the setting on, so "NONE" checks the menu.
    run("!SAVM NONE"); // "ON" anywhere is on
    EXPECT_TRUE(main().mnuSavDat->isChecked());
    EXPECT_TRUE(main().mnuSaveMsgs->isChecked());
    // Both "0" and "OFF" switch the setting off.
    run("!SAVD 0");
    run("!SAVM OFF");
    EXPECT_FALSE(main().mnuSavDat->isChecked());
    EXPECT_FALSE(main().mnuSaveMsgs->isChecked());
}

TEST_F(LogInstructionsTest, NamingGoesThroughTheGuard) {
    // Surrounding spaces are trimmed; the two later names are refused, each refusal prompts once,
    // and the earlier names remain.
    run("!NAMD  run1.txt ");
    run("!NAMM msgs.txt");
    EXPECT_EQ(OptionsForm().txtDatFileName->text(), "run1.txt");
    EXPECT_EQ(OptionsForm().txtMsgFileName->text(), "msgs.txt");
    run("!NAMD tool.exe");
    run("!NAMM ../../escape.txt");
    EXPECT_EQ(OptionsForm().txtDatFileName->text(), "run1.txt");
    EXPECT_EQ(OptionsForm().txtMsgFileName->text(), "msgs.txt");
    EXPECT_EQ(prompts_.asked().size(), 2);
}

// A controller line cannot point the logs at the user's own files.
TEST_F(LogInstructionsTest, ControllerCannotReachFilesOutsideData) {
    const QString bashrc = testsupport::homeDir() + "/.bashrc";
    {
        QFile f(bashrc);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alias ll='ls -l'\n");
    }
    // Refused with No, the data name stays at "SDat.txt".
    prompts_.answerMsg(Prompts::No);
    run("!NAMD " + bashrc);
    EXPECT_EQ(OptionsForm().txtDatFileName->text(), "SDat.txt");
    EXPECT_EQ(prompts_.asked().size(), 1);

    // Even a name that got into the box some other way is guarded on use.
    OptionsForm().txtDatFileName->setText(bashrc);
    // One queued No for each of !LOGR, !LIMD and !DELD, which gives four prompts in total with the
    // earlier one, and the file stays untouched.
    prompts_.answerMsg(Prompts::No);
    prompts_.answerMsg(Prompts::No);
    prompts_.answerMsg(Prompts::No);
    run("!LOGR evil");
    run("!LIMD 0.001");
    run("!DELD");
    EXPECT_EQ(read(bashrc), "alias ll='ls -l'\n");
    EXPECT_EQ(prompts_.asked().size(), 4);
}

TEST_F(LogInstructionsTest, NewNameTakesEffectAtTheNextOpening) {
    // A new name does not redirect the log that is already open; only the opening after !LIMD 0
    // uses other.txt.
    run("!LOGR one");
    run("!NAMD other.txt");
    run("!LOGR two");
    run("!LIMD 0"); // closes the log, leaves the file
    run("!LOGR three");
    EXPECT_EQ(dataLog(), visible("one\r\ntwo\r\n"));
    EXPECT_EQ(visible(read(G().DataPath + "other.txt")), "three<CR><LF>");
}

TEST_F(LogInstructionsTest, LimitsAndDeletion) {
    QByteArray text;
    // 300 lines of 18 bytes each make 5400 bytes per file.
    for (int i = 0; i < 300; ++i) text += "0123456789abcdef\r\n";
    for (const QString name : {"SDat.txt", "SMsg.txt"}) {
        QFile f(G().DataPath + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    run("!LIMD 1");
    run("!LIMM 2");
    // The files are cut to whole 18-byte lines: 1008 bytes is 56 lines and 2034 bytes is 113.
    EXPECT_EQ(QFile(G().DataPath + "SDat.txt").size(), 1008);
    EXPECT_EQ(QFile(G().DataPath + "SMsg.txt").size(), 2034);
    // The data log is opened first, so !DELD has to delete a file that is open.
    run("!LOGR x");
    run("!DELD");
    run("!DELM");
    EXPECT_FALSE(QFile::exists(G().DataPath + "SDat.txt"));
    EXPECT_FALSE(QFile::exists(G().DataPath + "SMsg.txt"));
    run("!DELM"); // nothing left to delete: no message
    // Deleting a message log that is already gone asks nothing and adds no log entry.
    EXPECT_TRUE(prompts_.asked().isEmpty());
    EXPECT_TRUE(LogForm().entries().isEmpty());
}

TEST_F(LogInstructionsTest, OpeningShowsTheFileAndClosesTheDataLog) {
    RecordingLauncher launcher;
    // The recording launcher records each file it is asked to show instead of opening it.
    setLauncher(&launcher);
    run("!LOGR x");
    ASSERT_TRUE(dataLogOpen());
    // Showing the data log closes it first.
    run("!OPND");
    EXPECT_FALSE(dataLogOpen());
    run("!SAVM ON");
    // Saving messages is switched on so that WriteMessageLog creates SMsg.txt to be shown.
    WriteMessageLog("m");
    run("!OPNM");
    // The launcher must be called twice, in order, with the full data and message paths.
    ASSERT_EQ(launcher.calls().size(), 2);
    EXPECT_EQ(launcher.calls()[0].target, G().DataPath + "SDat.txt");
    EXPECT_EQ(launcher.calls()[1].target, G().DataPath + "SMsg.txt");
}

// A log the desktop could not show is reported, not passed over.
TEST_F(LogInstructionsTest, ALogTheDesktopCouldNotShowIsReported) {
    RecordingLauncher launcher;
    // The launcher reports failure, so the single log entry must name the path it could not show.
    launcher.setResult(false);
    setLauncher(&launcher);
    run("!LOGR x");
    run("!OPND");
    ASSERT_EQ(launcher.calls().size(), 1);
    const QStringList log = LogForm().entries();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(G().DataPath + "SDat.txt")) << log[0].toStdString();
}

TEST_F(LogInstructionsTest, ReplaysCloseTheDataLogAndReplayIt) {
    run("!LOGR 1.000, ,7");
    // !PLOG closes the data log and queues its line; the "8" logged afterwards is not in that
    // queue.
    run("!PLOG");
    EXPECT_FALSE(dataLogOpen());
    run("!LOGR 2.000, ,8");
    run("!HLOG"); // no stamps: refused, the plot kept
    const QStringList log = LogForm().entries();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains("needs a data log written with time stamps"));
    while (queue().contains('\r')) ProcessData();
    EXPECT_EQ(G().chan.AinVal[0].toNumber(), 7); // read without a stamp, unshifted
}
