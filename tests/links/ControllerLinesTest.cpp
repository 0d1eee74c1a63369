// A controller on the TCP link sends instruction lines; the program works
// them off as its pump would, and the tests look at what the user sees.
#include "Gateway.h"
#include "LinkFixture.h"
#include "documents/DataLog.h"
#include "interpreter/ProcessData.h"
#include "platform/Launcher.h"
#include "core/PlotState.h"
#include <QAction>
#include <QFile>

using testsupport::waitFor;

namespace {

class ControllerLinesTest : public LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        options().optTCP->setChecked(true);
        options().txtIP->setText("127.0.0.1");
        options().txtPort->setText(QString::number(gateway_.port()));
        main().mnuConnect_Click();
        holdPump();
        ASSERT_TRUE(main().mnuConnect->isChecked()) << lastMessage().toStdString();
        session().rawdatain.clear();
        LogForm().lstLog->clear();
    }
    void TearDown() override {
        setLauncher(nullptr);
        LinkFixture::TearDown();
    }

    // The controller sends the lines; once all have arrived they are worked off.
    void send(const QByteArray& lines) {
        ASSERT_TRUE(gateway_.send(lines));
        const qsizetype count = lines.count('\r');
        ASSERT_TRUE(waitFor([&] { return queue().count('\r') >= count; }));
        for (int calls = 0; calls < 1000 && session().rawdatain.indexOf(QChar('\r')) >= 0; ++calls) ProcessData();
    }

    static QString read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString("<missing>");
    }

    Gateway gateway_;
};

TEST_F(ControllerLinesTest, HistoryLinesCountFromTheHistoryStart) {
    main().mnuPlotData->setChecked(true);
    send("!SAVD ON\r!TSMP OFF\r!HISS 03/15/26 10:00:00\r!HISD 0,1.5,2.5\r!HISD 1,1.7,2.7\r");
    EXPECT_EQ(Plot().plotStartDate, QDateTime(QDate(2026, 3, 15), QTime(10, 0, 0)));
    CloseDatFile();
    EXPECT_EQ(read(dataLogPath()).toStdString(), "0.000, ,1.5,2.5\r\n1.000, ,1.7,2.7\r\n");
}

TEST_F(ControllerLinesTest, ListedLinesNeverShowAPassword) {
    LogForm().ChkControl->setChecked(true);
    LogForm().chkRaw->setChecked(true);
    send("!PORT TCP,gate.example,9001,Gate-Pw\r!PORT tcp,gate.example,9001,\r"
         "!FTPC ftp.example,21,up,,me,Ftp-Pw\r!ECHO OFF\r");
    EXPECT_EQ(options().txtPassword->text(), "Gate-Pw"); // the setting itself keeps it
    const QStringList listed = LogForm().entries();
    for (const char* shown : {"!PORT TCP,gate.example,9001,********", "!PORT tcp,gate.example,9001,",
                              "!FTPC ftp.example,21,up,,me,********", "!ECHO OFF"})
        EXPECT_TRUE(listed.contains(shown)) << shown << "\n" << listed.join('|').toStdString();
    for (const QString& entry : listed) {
        EXPECT_FALSE(entry.contains("Gate-Pw")) << entry.toStdString();
        EXPECT_FALSE(entry.contains("Ftp-Pw")) << entry.toStdString();
    }
}

TEST_F(ControllerLinesTest, OnlyTextLogsAreHandedToTheDesktop) {
    RecordingLauncher launcher;
    setLauncher(&launcher);
    send("!NAMD run.desktop\r!LOGR x\r!OPND\r!NAMD run.CSV\r!LOGR y\r!OPND\r!NAMM notes.sh\r!OPNM\r");
    ASSERT_EQ(launcher.calls().size(), 1);
    EXPECT_EQ(launcher.calls()[0].target, G().DataPath + "run.CSV");
    EXPECT_EQ(logEntriesContaining("Log not opened, only .txt, .log or .csv files are shown: " + G().DataPath +
                                   "run.desktop"),
              1);
    EXPECT_EQ(logEntriesContaining("Log not opened, only .txt, .log or .csv files are shown: " + G().DataPath +
                                   "notes.sh"),
              1);
}

} // namespace
