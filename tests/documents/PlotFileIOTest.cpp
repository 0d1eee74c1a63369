// Saving a plot to its file and opening it again, in the running program.
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "commands/StatusBar.h"
#include "core/Globals.h"
#include "core/PlotState.h"
#include "core/ObjectTable.h"
#include "documents/PlotFileGather.h"
#include "macro/MacroValues.h"
#include "objects/PlotObj.h"
#include "objects_runtime/ObjectControls.h"
#include "plot/PlotEngine.h"
#include "engine/EngineStart.h"
#include "links/Pump.h"
#include "state/DocumentsService.h"
#include "state/Session.h"
#include "state/Settings.h"
#include "platform/SettingsStore.h"
#include "windows/Forms.h"
#include "windows/frmLog.h"
#include "windows/frmMsgs.h"
#include <QDir>
#include <QImage>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include "plot/Page.h"
#include "interpreter/ProcessData.h"
#include "core/DataValues.h"
#include "state/QueueText.h"

namespace {
// What the interpreter found in the queue when the opened file's text ran.
QString g_queueAtRun;
void recordQueue() { g_queueAtRun = session().rawdatain.text(); }
bool notRunning() { return false; }

class PlotFileIOTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        start();
        holdTimers();
        dir_ = testsupport::homeDir() + "/plots/";
        QDir().mkpath(dir_);
        g_queueAtRun.clear();
    }
    void TearDown() override {
        plugEngine();
        ProgramFixture::TearDown();
    }
    // The program started again on a saved file, which its start timer opens.
    void reopen(const QString& file) {
        ProgramFixture::TearDown();
        ProgramFixture::SetUp();
        start(file);
        holdTimers();
        main().Timer5_Timer();
    }
    // The opened text is only recorded, not run.
    void recordInsteadOfRunning() { plugInterpreter(recordQueue, notRunning); }
    static QString read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    static void write(const QString& path, const QString& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    static QStringList logged() { return LogForm().entries(); }
    // The waiting lines worked off, as the pump would hand them over.
    static void workOff() {
        while (firstLineEnd(session().rawdatain.view()) >= 0) ProcessData();
    }
    QString dir_;
};

TEST_F(PlotFileIOTest, APlotComesBackAsItWasSaved) {
    DrawListStore& d = G().drawings;
    d.DrawList[0] = "@LINE 0,0,10,10 ";
    d.DrawCount = 1;
    MsgsForm().addEntry({"6/30/2024 14:05:09, 12.34,Pump started"});
    PointStore& store = session().points;
    store.write({"A0", "06/30/24 14:05:09.25", 0.25, "^LINE 0,1,2,3,4 ", 1});
    store.write({"R", "06/30/24 14:05:10.00", 1, "say \"hi\", twice", 0});
    const QString file = dir_ + "p.plt";
    ASSERT_TRUE(documents().SavePlot(file));
    const QString text = read(file);
    EXPECT_TRUE(text.startsWith("\"Ver 1.0\"\r\n\"'Set as default macro\r\n!DEFM (ME)\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("\"@LINE 0,0,10,10 \"\r\n\r\n\"MSG:6/30/2024 14:05:09, 12.34,Pump started\"\r\n"
                              "STARTDATA:\r\n"));
    EXPECT_EQ(text.mid(text.indexOf("STARTDATA:")).count("\r\n"), 3 + 3);
    EXPECT_EQ(main().sbStatusBar->panelText(2).section(':', 3), "Plot Saved");

    recordInsteadOfRunning();
    session().rawdatain.setText("!defs waiting\r");
    ASSERT_TRUE(documents().OpenPlot(file));
    EXPECT_EQ(store.DatPointer, 2);
    EXPECT_EQ(store.MaxPoints(), 102);
    EXPECT_EQ(Plot().MaxPoints, 102);
    EXPECT_EQ(settings().txtMaxDataPoints(), "102");
    EXPECT_EQ(store.at(1).text, "say \"hi\", twice");
    EXPECT_EQ(store.at(0).kind, "A0 ");
    EXPECT_EQ(store.at(0).chan, 1);
    EXPECT_EQ(testsupport::textsOf(MsgsForm().entries()), QStringList{"6/30/2024 14:05:09, 12.34,Pump started"});
    EXPECT_EQ(settings().txtBuffer(), "3000"); // the default queue size holds the loaded text
    EXPECT_TRUE(g_queueAtRun.contains("'!defs waiting\r")) << g_queueAtRun.toStdString();
    EXPECT_TRUE(g_queueAtRun.contains("'Set as default macro\r'!DEFM (ME)\r")) << g_queueAtRun.toStdString();
    EXPECT_TRUE(g_queueAtRun.contains("\r@LINE 0,0,10,10\r"));
    EXPECT_TRUE(session().plotReady);
}

// Opening a plot raises the queue size to the loaded text and 500 more when
// it is smaller; a size set larger for a fast controller stays: lowered, the
// queue guard would take the controller's next burst for an overrun.
TEST_F(PlotFileIOTest, OpeningAPlotRaisesTheQueueSizeButNeverLowersIt) {
    const QString file = dir_ + "small.plt";
    ASSERT_TRUE(documents().SavePlot(file));
    recordInsteadOfRunning();
    for (const char* stored : {"100", "100000"}) {
        saveSetting(appSettingsName(), "Settings", "Queue", stored);
        ASSERT_TRUE(documents().OpenPlot(file));
        const double needed = double(g_queueAtRun.size() + 500);
        EXPECT_EQ(settings().txtBuffer(), QString::number(std::max(needed, textValue(stored)))) << stored;
    }
}

// The kept drawings of a reopened plot are the ones saved: a picture's name
// or a text gains no blank at its end, save after save.
TEST_F(PlotFileIOTest, KeptDrawingsComeBackUnchanged) {
    const QString kept = "@IMGP 10,20,30,60,sun.jpg\r@TEXT 10,50,1,12,a \"b\", c \r"
                         "@BIMG 0,0,50,50,sky.jpg\r@LINE 0,0,10,10,4\r";
    session().rawdatain.append(kept);
    workOff();
    auto drawings = [] {
        const DrawListStore& d = G().drawings;
        return QStringList(d.DrawList.begin(), d.DrawList.begin() + d.DrawCount);
    };
    const QStringList saved = drawings();
    ASSERT_EQ(saved.size(), 4);
    EXPECT_EQ(saved[1].toStdString(), "@TEXT 10,50,1,12,a \"b\", c  ");
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(documents().SavePlot(dir_ + "kept.plt"));
        ASSERT_TRUE(documents().OpenPlot(dir_ + "kept.plt"));
        workOff();
        EXPECT_EQ(drawings().join('|').toStdString(), saved.join('|').toStdString()) << round;
    }
    EXPECT_EQ(Plot().BIMG.withOrigin().value.toStdString(), "0,0,50,50,sky.jpg");
}

// Kept drawings whose texts or picture names hold brackets or "(CR)" come
// back as they were drawn, save after save.
TEST_F(PlotFileIOTest, KeptDrawingsWithBracketsComeBackUnchanged) {
    DrawListStore& d = G().drawings;
    const QStringList drawn = {"@TEXT 10,50,1,12,p[1+2] (CR) q ", "@IMGP 10,20,30,60,s[1].jpg "};
    for (const QString& line : drawn) d.DrawList[std::size_t(d.DrawCount++)] = line;
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(documents().SavePlot(dir_ + "brackets.plt"));
        ASSERT_TRUE(documents().OpenPlot(dir_ + "brackets.plt"));
        workOff();
        const QStringList back(d.DrawList.begin(), d.DrawList.begin() + d.DrawCount);
        EXPECT_EQ(back.join('|').toStdString(), drawn.join('|').toStdString()) << round;
    }
}

// A kept drawing whose text runs right up to the mark that keeps it as
// written comes back whole; one with the blank the save writes before the
// mark comes back as it always did.
TEST_F(PlotFileIOTest, AKeptDrawingRightUpToItsMarkComesBackWhole) {
    const QString file = dir_ + "marked.plt";
    write(file, "\"Ver 1.0\"\r\n\"@TEXT 10,50,1,12,p[1](CR)'!RAW!\"\r\n"
                "\"@TEXT 10,40,1,12,q[2] (CR)'!RAW!\"\r\nSTARTDATA:\r\n46000\r\n0\r\n\r\n");
    ASSERT_TRUE(documents().OpenPlot(file));
    workOff();
    const DrawListStore& d = G().drawings;
    const QStringList back(d.DrawList.begin(), d.DrawList.begin() + d.DrawCount);
    EXPECT_EQ(back.join('|').toStdString(), "@TEXT 10,50,1,12,p[1] |@TEXT 10,40,1,12,q[2] ");
}

// The background picture set by an instruction keeps its text, save after
// save: the blank the instruction stores is not added to again.
TEST_F(PlotFileIOTest, BackgroundPictureTextComesBackUnchanged) {
    for (const QString& line : {QStringLiteral("!PIMG 10,20,30,60,q.bmp\r"), QStringLiteral("!PIMG sky.jpg\r")}) {
        session().rawdatain.append(line);
        workOff();
        const QString set = Plot().BIMG.withOrigin().value;
        ASSERT_FALSE(set.trimmed().isEmpty()) << line.toStdString();
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(documents().SavePlot(dir_ + "back.plt"));
            ASSERT_TRUE(documents().OpenPlot(dir_ + "back.plt"));
            workOff();
            EXPECT_EQ(Plot().BIMG.withOrigin().value.toStdString(), set.toStdString()) << line.toStdString() << round;
        }
    }
}

// Picture names holding brackets or a word that "!MVAR" defined come back
// as they were, for the plot's background and for the object area's, instead
// of being worked out when the plot is reopened.
TEST_F(PlotFileIOTest, PictureNamesWithBracketsComeBackAsTheyWere) {
    G().MathVarNames[0] = "sky";
    G().MathVarCount = 1;
    session().AppPath = testsupport::homeDir() + "/app";
    QDir().mkpath(session().AppPath + "/Media");
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString back = session().AppPath + "/Media/back[1+2] (x), b.png";
    ASSERT_TRUE(picture.save(back, "PNG"));
    for (const QString name : {" sky[2].jpg", " 10,20,30,60,q[1+2].bmp", " blue sky.jpg"}) {
        Plot().BIMG = name;
        G().backImage = back;
        G().picPic = picture;
        for (int round = 0; round < 2; ++round) {
            settings().mnuForm.set(true); // the object area is saved with the plot
            ASSERT_TRUE(documents().SavePlot(dir_ + "pictures.plt"));
            // As a program just started: only the file gives the pictures.
            Plot().BIMG = QString();
            G().backImage = QString();
            G().picPic = QImage();
            ASSERT_TRUE(documents().OpenPlot(dir_ + "pictures.plt"));
            workOff();
            EXPECT_EQ(Plot().BIMG.withOrigin().value.toStdString(), name.toStdString()) << round;
            EXPECT_EQ(G().backImage.withOrigin().value.toStdString(), back.toStdString()) << round;
            EXPECT_FALSE(G().picPic.isNull()) << round;
        }
    }
}

// A channel comes back in the colour it was drawn in, also when its colour
// was given as a colour value's text, or as a text that is no colour (which
// the channel's colour box refused, so it kept the colour it had).
TEST_F(PlotFileIOTest, AChannelComesBackInItsColour) {
    for (const QString& line : {QStringLiteral("!ACLR 3,&H00FF00\r"), QStringLiteral("!ACLR 4, 65280\r"),
                               QStringLiteral("!ACLR 5,green\r"), QStringLiteral("!ACLR 6,12\r")}) {
        session().rawdatain.append(line);
        workOff();
        std::vector<qint64> drawn;
        for (const auto& box : settings().PicColorAnalog) drawn.push_back((*box)());
        ASSERT_TRUE(documents().SavePlot(dir_ + "colour.plt"));
        ASSERT_TRUE(documents().OpenPlot(dir_ + "colour.plt"));
        workOff();
        for (std::size_t n = 0; n < drawn.size(); ++n)
            EXPECT_EQ((*settings().PicColorAnalog[n])(), drawn[n]) << line.toStdString() << " channel " << n;
    }
}

// Channel 0 comes back in the colour it was drawn in when "!COLR" or "!DISP"
// recoloured it after "!ACLR" had, and a channel whose colour box refused a
// colour too large keeps the colour it was drawn in.
TEST_F(PlotFileIOTest, ChannelsComeBackInTheColourTheyWereDrawnIn) {
    for (const QString& lines : {QStringLiteral("!ACLR 0,5\r!COLR A4\r"), QStringLiteral("!ACLR 0,5\r!DISP A4\r"),
                                QStringLiteral("!ACLR 3,&H1000000\r")}) {
        session().rawdatain.append(QStringLiteral("!ACLR 0,0\r!ACLR 3,3\r") + lines);
        workOff();
        std::vector<qint64> drawn;
        for (const auto& box : settings().PicColorAnalog) drawn.push_back((*box)());
        ASSERT_TRUE(documents().SavePlot(dir_ + "drawn.plt"));
        ASSERT_TRUE(documents().OpenPlot(dir_ + "drawn.plt"));
        workOff();
        for (std::size_t n = 0; n < drawn.size(); ++n)
            EXPECT_EQ((*settings().PicColorAnalog[n])(), drawn[n]) << lines.toStdString() << " channel " << n;
    }
}

// An analog width between whole numbers comes back as it was set, not cut
// down to the whole number below it (or to the default, which is not saved).
TEST_F(PlotFileIOTest, AFractionalAnalogWidthComesBack) {
    for (const double width : {2.6, 1.5, 7.25}) {
        session().rawdatain.append(QString("!AWTH %1\r").arg(width));
        workOff();
        ASSERT_EQ(Plot().AnalogWidth, width);
        ASSERT_TRUE(documents().SavePlot(dir_ + "width.plt"));
        session().rawdatain.append(QStringLiteral("!AWTH 4\r"));
        workOff();
        ASSERT_TRUE(documents().OpenPlot(dir_ + "width.plt"));
        workOff();
        EXPECT_EQ(Plot().AnalogWidth, width);
    }
}

TEST_F(PlotFileIOTest, AFileWithNoPointsLoadsItsTextAndAnEmptyStore) {
    const QString file = dir_ + "text.plt";
    write(file, "\"Ver 2\"\r\n\"!TMAX 77\"\r\n\"MSG:hello\"\r\nSTARTDATA:\r\n46000\r\n0\r\n\r\n");
    ASSERT_TRUE(documents().OpenPlot(file));
    EXPECT_EQ(Plot().TMax.toNumber(), 77);
    EXPECT_EQ(testsupport::textsOf(MsgsForm().entries()), QStringList{"hello"});
    EXPECT_EQ(session().points.DatPointer, 0);
    EXPECT_EQ(session().points.MaxPoints(), 100);
}

// An older plot file, written in the Windows code page, keeps its characters
// in the settings, the messages and the points.
TEST_F(PlotFileIOTest, AnOlderFileInTheWindowsCodePageKeepsItsCharacters) {
    const QString file = dir_ + "older.plt";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\"Ver 1.0\"\r\n\"!YLBL \xB0" "C\"\r\n\"MSG:12:00, 1,caf\xE9\"\r\nSTARTDATA:\r\n46000\r\n1\r\n"
            "\"R  \",\"s\",0,\"^TEXT 1,2,3,4,\xE9t\xE9 \",1\r\n\"   \",\"\",0,\"\",0\r\n");
    f.close();
    recordInsteadOfRunning();
    ASSERT_TRUE(documents().OpenPlot(file));
    EXPECT_TRUE(g_queueAtRun.contains(QString::fromUtf8("!YLBL °C\r"))) << g_queueAtRun.toStdString();
    EXPECT_EQ(testsupport::textsOf(MsgsForm().entries()), QStringList{QString::fromUtf8("12:00, 1,café")});
    EXPECT_EQ(session().points.at(0).text, QString::fromUtf8("^TEXT 1,2,3,4,été "));
}

// A file that cannot be read, or is cut short (within its points or before
// its data), leaves the plot as it was and is reported.
TEST_F(PlotFileIOTest, AnUnreadableFileChangesNothing) {
    const QString text = "\"Ver 1.0\"\r\n\"!TMAX 77\"\r\n\"@LINE 0,0,10,10 \"\r\n\"MSG:new\"\r\n";
    const QString shortFile = dir_ + "short.plt", noData = dir_ + "nodata.plt";
    write(shortFile, text + "STARTDATA:\r\n46000\r\n5\r\n\"A0 \",\"s\",0,\"x\",1\r\n");
    write(noData, text);
    run("!TMAX 33");
    MsgsForm().addEntry({"old"});
    session().points.write({"R", "s", 1, "kept", 0});
    for (const QString& file : {shortFile, noData, dir_ + "missing.plt"}) {
        EXPECT_FALSE(documents().OpenPlot(file));
        EXPECT_EQ(Plot().TMax.toNumber(), 33);
        EXPECT_EQ(session().points.DatPointer, 1);
        EXPECT_EQ(session().points.at(0).text, "kept");
        EXPECT_EQ(G().drawings.DrawCount, 0);
        EXPECT_EQ(testsupport::textsOf(MsgsForm().entries()), QStringList{"old"});
        EXPECT_TRUE(logged().join('\n').contains(QFileInfo(file).fileName())) << logged().join('\n').toStdString();
    }
    const QStringList cut = logged().filter("The plot file is cut short and was not opened");
    ASSERT_EQ(cut.size(), 2) << logged().join('\n').toStdString();
    EXPECT_TRUE(cut[0].contains(shortFile) && cut[1].contains(noData));
}

// Only the settings and objects a saved plot holds run; the rest is kept as
// comments and reported once.
TEST_F(PlotFileIOTest, OnlyPlotSettingsRunFromAFile) {
    const QString file = dir_ + "bad.plt";
    write(file, "\"Ver 1.0\"\r\n\"!TMAX 77\r\n!PORT TCP,h,1,secret\r\n!MACR evil\r\n!POBJ oTimer0.C=!MACR evil\r\n"
                "!SAVP stolen\"\r\nSTARTDATA:\r\n46000\r\n0\r\n\r\n");
    recordInsteadOfRunning();
    ASSERT_TRUE(documents().OpenPlot(file));
    EXPECT_TRUE(g_queueAtRun.contains(
        "!TMAX 77\r'!PORT TCP,h,1,secret\r'!MACR evil\r!POBJ oTimer0.C=!MACR evil\r'!SAVP stolen\r"))
        << QString(g_queueAtRun).replace("\r", "<CR>").replace("\n", "<LF>").toStdString();
    const QStringList reports = logged().filter("not run");
    ASSERT_EQ(reports.size(), 1) << logged().join('\n').toStdString();
    EXPECT_TRUE(reports[0].contains("3 line(s)") && reports[0].contains("!PORT TCP,h,1,********"))
        << reports[0].toStdString();
}

// A controller's line ending in "(;)" waits for its next line while a plot
// is opened: the file's first line is not that next line, and both run.
TEST_F(PlotFileIOTest, AControllersWaitingCarriedOnLineDoesNotTakeTheFilesFirstLine) {
    const QString file = dir_ + "span.plt";
    write(file, "\"Ver 1.0\"\r\n\"!TMAX 77\"\r\nSTARTDATA:\r\n46000\r\n0\r\n\r\n");
    for (const bool lookedAt : {false, true}) {
        run("!TMAX 33");
        run("!AMAX 1");
        session().rawdatain.setText("!AMAX 5(;)\r");
        // The intake has looked at the line already and waits for its end.
        if (lookedAt) ProcessData();
        ASSERT_TRUE(documents().OpenPlot(file));
        workOff();
        EXPECT_EQ(Plot().AMax.toNumber(), 5) << lookedAt;
        EXPECT_EQ(Plot().TMax.toNumber(), 77) << lookedAt;
    }
}

// A plot opened while the controller is in the middle of sending a line:
// the file's first line is not glued onto that line, and the controller's
// line runs whole once its rest arrives.
TEST_F(PlotFileIOTest, AControllersHalfReceivedLineStaysWholeBehindTheFilesLines) {
    const QString file = dir_ + "span.plt";
    write(file, "\"Ver 1.0\"\r\n\"!TMAX 77\"\r\nSTARTDATA:\r\n46000\r\n0\r\n\r\n");
    run("!TMAX 33");
    session().rawdatain.setText("!AMAX 5");
    ASSERT_TRUE(documents().OpenPlot(file));
    workOff();
    EXPECT_EQ(Plot().TMax.toNumber(), 77);
    session().rawdatain.append(QStringLiteral("0\r"));
    workOff();
    EXPECT_EQ(Plot().AMax.toNumber(), 50);
}

// A plot of four points, its point limit 1000, whose file starts its object
// timer as it opens, which it must ask about: lines come while the question
// is up.
class OpeningAsksTest : public PlotFileIOTest {
protected:
    void SetUp() override {
        PlotFileIOTest::SetUp();
        main().mnuPlotData->setChecked(true);
        settings().mnuForm.set(true);
        run("!POBJ oButton.b=10,80,30,5,Go");
        run("!PNTS 1000");
        for (int i = 0; i < 4; ++i) session().rawdatain.append(QStringLiteral("%1\r").arg(i * 10));
        session().rawdatain.append(QStringLiteral("\r"));
        workOff();
        ASSERT_EQ(store().DatPointer, 4);
        for (int i = 0; i < 4; ++i) saved_ << store().at(i);
        file_ = dir_ + "asks.plt";
        ASSERT_TRUE(documents().SavePlot(file_));
        QString text = read(file_);
        text.replace("!POBJ oButton.b=", "!POBJ oTimer0=5\r\n!POBJ oButton.b=");
        write(file_, text);
    }
    // Opens the file; lines come while its question is up, No is answered.
    void openWhile(const QStringList& lines) {
        prompts_.whileMessageBoxUp([lines] {
            for (const QString& line : lines) session().rawdatain.append(line + '\r');
        });
        prompts_.answerMsg(Prompts::No);
        ASSERT_TRUE(documents().OpenPlot(file_));
        ASSERT_EQ(prompts_.asked().size(), 1) << "the opening's question";
        workOff();
    }
    static const PointStore& store() { return session().points; }
    // Each point's record draws the line up to its value.
    static QString valueOf(int i) { return store().at(i).text.section(u',', 3, 3); }

    QList<PointRecord> saved_;
    QString file_;
};

// The lines wait for the opened plot: they run after the file's text and
// are stored after the file's points, which stay as saved. More of them
// than the 100 points of room the opening gives fit, as the plot is open
// with the file's own point limit by then. A line that still waited when
// the file's text was queued (the pump did not come round while the file
// was read) runs with it, and is kept as well.
TEST_F(OpeningAsksTest, LinesThatComeMeanwhileFollowTheFilesPoints) {
    holdTimers();
    session().rawdatain.setText("50\r");
    constexpr int kMeanwhile = 150;
    QStringList lines;
    for (int i = 0; i < kMeanwhile; ++i) lines << QString::number(100 + i);
    openWhile(lines);
    ASSERT_EQ(store().DatPointer, 4 + 1 + kMeanwhile);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(store().at(i).text, saved_[i].text) << i;
        EXPECT_EQ(store().at(i).time, saved_[i].time) << i;
    }
    EXPECT_EQ(valueOf(4), "50");
    for (int i = 0; i < kMeanwhile; ++i) EXPECT_EQ(valueOf(5 + i), QString::number(100 + i)) << i;
}

// What the controller asks for meanwhile is done to the opened plot, not
// passed over while the plot is not ready yet.
TEST_F(OpeningAsksTest, AResetAskedMeanwhileResetsTheOpenedPlot) {
    openWhile({"!RSET", "77"});
    ASSERT_EQ(store().DatPointer, 1);
    EXPECT_EQ(valueOf(0), "77");
}

// A save that fails reports it and leaves what was there.
TEST_F(PlotFileIOTest, AFailedSaveKeepsTheOldFile) {
    const QString folder = dir_ + "taken.plt";
    QDir().mkpath(folder + "/inside");
    for (const QString& file : {folder, dir_ + "nofolder/x.plt"}) {
        EXPECT_FALSE(documents().SavePlot(file));
        EXPECT_TRUE(logged().join('\n').contains("Plot not saved, the old file is kept: " + file));
    }
    EXPECT_TRUE(QDir(folder + "/inside").exists());
    EXPECT_FALSE(QFile::exists(dir_ + "nofolder"));
}

// The start-up action for a plot file on the command line opens it; saving
// it again writes the same records.
TEST_F(PlotFileIOTest, APlotOpenedAtStartSavesTheSameRecords) {
    PointStore& store = session().points;
    for (int i = 0; i < 20; ++i) store.write({"A0", "06/30/24 14:05:09", i * 0.5, QString("v%1").arg(i), 1});
    ASSERT_TRUE(documents().SavePlot(dir_ + "run1.plt"));
    reopen(dir_ + "run1.plt");
    EXPECT_EQ(session().points.DatPointer, 20);
    ASSERT_TRUE(documents().SavePlot(dir_ + "run2.plt"));
    const QString a = read(dir_ + "run1.plt"), b = read(dir_ + "run2.plt");
    EXPECT_EQ(a.mid(a.indexOf("STARTDATA:")), b.mid(b.indexOf("STARTDATA:")));
}
// The settings block, run on a new plot, builds the same text again.
TEST_F(PlotFileIOTest, TheSettingsBlockRebuildsItself) {
    newplot(); // from a new plot's settings, which the start-up's point limit is not
    for (const char* line : {"!SPAN 5,50", "!TMAX 77", "!LBLD 0,Temp", "!SETD 5,abc", "!ACLR 3,12", "!AMTH 4,2,1",
                             "!GRID 5,4", "!DISP D1 G2 A3 S4 B14"})
        run(line);
    ConfigBlockInput first = gatherConfigBlock(true);
    const QString text = BuildData(first).text;
    EXPECT_TRUE(text.contains("!TMAX 77") && text.contains("!SETD 5,abc") && text.contains("!AMTH  4,2,1"))
        << text.toStdString();
    newplot();
    ConfigBlockInput fresh = gatherConfigBlock(true);
    EXPECT_NE(BuildData(fresh).text, text);
    session().rawdatain.setText(QString(text).replace("\r\n", "\r") + "\r\r");
    runInterpreter();
    ConfigBlockInput again = gatherConfigBlock(true);
    EXPECT_EQ(BuildData(again).text, text);
}
// With the whole window chosen, the objects are saved as they stand.
TEST_F(PlotFileIOTest, ObjectsAreSavedWithTheWholeWindow) {
    run("!POBJ oButton.b1=10,80,30,5,Go,12");
    run("!POBJ oList.l1=50,60,20,10,9,a,b,c");
    const QString file = dir_ + "objects.plt";
    ASSERT_TRUE(documents().SavePlot(file));
    EXPECT_FALSE(read(file).contains("oButton"));
    run("!FORM ON");
    ASSERT_TRUE(documents().SavePlot(file));
    const QString text = read(file);
    EXPECT_TRUE(text.contains("\"\r\n\"!POBJ Clear\r\n!PPER 100,100\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("\r\n!POBJ oButton.b1=10.,80.,30.,5.,Go,12\r\n!POBJ b1.F=")) << text.toStdString();
    EXPECT_TRUE(text.contains("\r\n!POBJ oList.l1=50.,60.,20.,10.,9,a,b,c,\r\n")) << text.toStdString();
}

// No link password an action, update, area or timer text or a button's code
// holds is written into a plot; the action's other lines are.
TEST_F(PlotFileIOTest, NoLinkPasswordIsWrittenIntoAPlot) {
    const QString port = "!PORT TCP,127.0.0.1,9001,secret";
    const QString ftp = "!FTPC srv,21,dir,,user,secret";
    run("!FORM ON");
    run("!POBJ oButton.b1=10,80,30,5,Go,12");
    run("!POBJ b1.C=" + port + "(;)!CONN ON");
    run("!POBJ b1.U=" + ftp);
    run("!POBJ oAnalog.C=" + port);
    run("!POBJ oTimer0.C=" + port);
    run("!BUTC 0,Go," + port);
    const QString file = dir_ + "masked.plt";
    ASSERT_TRUE(documents().SavePlot(file));
    const QString text = read(file);
    EXPECT_FALSE(text.contains("secret")) << text.toStdString();
    EXPECT_TRUE(text.contains("\r\n!POBJ b1.C=!PORT TCP,127.0.0.1,9001,********(ER)!CONN ON\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("\r\n!POBJ b1.U=!FTPC srv,21,dir,,user,********\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("\r\n!POBJ oAnalog.C=!PORT TCP,127.0.0.1,9001,********\r\n")) << text.toStdString();
}

// Opening a plot starts a new one, which clears the whole-window choice; a
// file saved with its objects brings the choice back, and the menu mark with
// it, so saving it again keeps the objects. A file without objects leaves the
// choice as the new plot sets it.
TEST_F(PlotFileIOTest, ObjectsOfAnOpenedPlotSurviveSavingItAgain) {
    run("!POBJ oButton.b1=10,80,30,5,Go,12");
    const QString plain = dir_ + "plain.plt";
    ASSERT_TRUE(documents().SavePlot(plain));
    run("!FORM ON");
    const QString withObjects = dir_ + "withobjects.plt";
    ASSERT_TRUE(documents().SavePlot(withObjects));
    const struct {
        QString file;
        bool objects;
    } cases[] = {{plain, false}, {withObjects, true}};
    for (const auto& c : cases) {
        settings().mnuForm.set(!c.objects);
        ASSERT_TRUE(documents().OpenPlot(c.file));
        EXPECT_EQ(settings().mnuForm(), c.objects) << c.file.toStdString();
        EXPECT_EQ(main().mnuForm->isChecked(), c.objects) << c.file.toStdString();
    }
    const QString again = dir_ + "again.plt";
    ASSERT_TRUE(documents().SavePlot(again));
    EXPECT_TRUE(read(again).contains("\r\n!POBJ oButton.b1=10.,80.,30.,5.,Go,12\r\n"));
    run("!POBJ Clear");
    ASSERT_TRUE(selectObjects("b1", false).empty());
    ASSERT_TRUE(documents().OpenPlot(again));
    EXPECT_EQ(selectObjects("b1", false).size(), 1U);
}

// What a plot file restores comes back field by field when a plot saved by
// "!SAVP" is opened from the command line, without a question; saving it
// again writes the same blocks. (A plot at the default point limit reopens
// sized to its points; this one sets its own limit, which comes back.)
TEST_F(PlotFileIOTest, AReopenedPlotComesBackAsItWasSaved) {
    for (const char* line : {"!PNTS 300", "!FORM ON", "!APDT OFF", "!LOGY ON", "!SPAN 1,100", "!TMAX 432", "!TMIN 372", "!SHFT ON",
                             "!FLSH ON", "!RTIM ON", "!RGAP ON", "!TGAP ON", "!MAXT", "!SQRD OFF", "!GRID 5,4",
                             "!AMSK 0.00", "!DISP D1 G2 A3 S4 B14", "!SETD 5,abc",
                             "!POBJ oCheck.c1=10,40,20,5,Chk,1", "!POBJ oHSlider.s1=10,20,30,5,0,100,33",
                             "!POBJ oVBar.v1=60,60,5,20,200,150", "!POBJ oText.t1=60,20,20,5,hello",
                             "!POBJ oLabel.lb=60,30,20,5,label", "!POBJ oList.l1=50,60,20,10,9,a,b,c",
                             "!POBJ oDrop.d1=50,30,20,10,9,x,y,z"})
        run(line);
    // The fields a plot file restores, each as a text.
    auto fields = [] {
        const PlotState& p = Plot();
        const Settings& st = settings();
        QStringList f{p.AMin.toText(), p.AMax.toText(), p.TMin.toText(), p.TMax.toText(), QString::number(p.logY),
                      QString::number(p.realTime), QString::number(st.mnuShiftLeftMax()),
                      QString::number(st.mnuCircBuffer()), QString::number(st.mnuRGAP()), QString::number(st.mnuTGAP()),
                      QString::number(st.mnuMaxTimeReset()), QString::number(st.mnuSquareDig()),
                      G().DataVal[5].read().toText()};
        for (QString name : {"c1", "s1", "v1", "t1", "lb", "d1"}) f << name + '=' + macValues(name);
        const ObjectTableState& t = objectTable();
        for (int i = 1; i <= t.ObjCount; ++i) {
            const ObjRec& r = t.ObjTable[std::size_t(i)];
            f << r.Name.read() + QString(" %1,%2,%3,%4").arg(r.Left).arg(r.Top).arg(r.Width).arg(r.Height);
        }
        ConfigBlockInput config = gatherConfigBlock(true);
        return f << BuildData(config).text << BuildObj(gatherObjectBlock(true), true).text;
    };
    const QStringList saved = fields();
    EXPECT_EQ(saved[2] + ',' + saved[3], "372,432");
    run("!SAVP rt");
    const QString file = G().PlotPath + "rt.plt";
    ASSERT_TRUE(QFile::exists(file));

    reopen(file);
    EXPECT_TRUE(prompts_.asked().isEmpty());
    const QStringList reopened = fields();
    ASSERT_EQ(reopened.size(), saved.size());
    for (qsizetype i = 0; i < saved.size(); ++i) EXPECT_EQ(reopened[i].toStdString(), saved[i].toStdString()) << i;
}

// Values and labels typed into the values window come back as typed, also
// when they hold what a line would otherwise run or work out: "(CR)", a
// named value, inline math.
TEST_F(PlotFileIOTest, TypedValuesAndLabelsComeBackAsTyped) {
    const QString typed[] = {"a(CR)b", "(CR)", "50% (TIME)", "[2+3]", "x(CR)'!RAW!", "plain, with comma"};
    for (std::size_t i = 0; i < std::size(typed); ++i) {
        setDataValue(i, {typed[i], nullptr}); // typed by the person
        G().DataLabel[i + 10] = typed[i];
    }
    const QString file = dir_ + "typed.plt";
    ASSERT_TRUE(documents().SavePlot(file));

    reopen(file);
    for (std::size_t i = 0; i < std::size(typed); ++i) {
        EXPECT_EQ(G().DataVal[i].read().toText().toStdString(), typed[i].toStdString()) << i;
        EXPECT_EQ(G().DataLabel[i + 10].read().toStdString(), typed[i].toStdString()) << i;
    }
    EXPECT_TRUE(logged().isEmpty()) << logged().join('|').toStdString();
}

// Axis labels typed in the configuration window come back as typed, also
// when they hold brackets that a line would otherwise work out.
TEST_F(PlotFileIOTest, AxisLabelsComeBackAsTyped) {
    Plot().Tunits = "Time [s] (CR)";
    Plot().Aunits = "Pressure [bar] (TIME)";
    const QString file = dir_ + "labels.plt";
    ASSERT_TRUE(documents().SavePlot(file));

    reopen(file);
    // (The label line's blank after its code stays in front, as it always did.)
    EXPECT_EQ(Plot().Tunits.withOrigin().value.trimmed().toStdString(), "Time [s] (CR)");
    EXPECT_EQ(Plot().Aunits.withOrigin().value.trimmed().toStdString(), "Pressure [bar] (TIME)");
    EXPECT_TRUE(logged().isEmpty()) << logged().join('|').toStdString();
}

// What only the live control holds, a static text's lines and the border of
// a label or a picture, comes back on the control when the plot is opened.
TEST_F(PlotFileIOTest, StaticTextsAndBordersComeBackOnTheirControls) {
    for (const char* line : {"!FORM ON", "!POBJ oSText.st=10,90,30,20,one", "!POBJ st.ADD=\\ntwo",
                             "!POBJ oSText.sc=50,90,30,20,a", "!POBJ sc.ADD=, b\\nc",
                             "!POBJ oLabel.lb=10,40,20,5,label,7,0,8,1", "!POBJ oImage.i1=40,40,10,10,,1",
                             "!POBJ oImage.i0=60,40,10,10,,0", "!POBJ oImgBut.b0=80,40,10,10,,0"})
        run(line);
    const QString file = dir_ + "borders.plt";
    ASSERT_TRUE(documents().SavePlot(file));

    reopen(file);
    auto control = [](const QString& name) -> QObject* {
        const std::vector<int> found = selectObjects(name, false);
        return found.size() == 1 ? objectAt(found[0]).Ctl.data() : nullptr;
    };
    for (const char* name : {"st", "sc", "lb", "i1", "i0", "b0"}) ASSERT_NE(control(name), nullptr) << name;
    EXPECT_EQ(controlShownText(control("st")), "one\r\ntwo");
    EXPECT_EQ(controlShownText(control("sc")), "a, b\r\nc");
    const std::pair<const char*, int> borders[] = {{"lb", 1}, {"i1", 1}, {"i0", 0}, {"b0", 0}};
    for (const auto& [name, border] : borders) EXPECT_EQ(controlBorderStyle(control(name)), border) << name;
}
} // namespace

namespace {
// A large plot is saved and opened in pieces: the window's events run at
// least once every 5,000 records while the file is made, written and read,
// and the plot comes back point for point and pixel for pixel.
TEST_F(PlotFileIOTest, ALargePlotKeepsTheWindowLiveAndComesBackTheSame) {
    constexpr int kRecords = 100'000;
    run("!PNTS 100000");
    PointStore& store = session().points;
    const int stamp = store.stampIndex("12/13/26 06:30:00");
    const int colours[3] = {store.colourIndex("0000FF", Qt::red), store.colourIndex("00FF00", Qt::green),
                            store.colourIndex("FF0000", Qt::blue)};
    for (int i = 0; i < kRecords; ++i)
        store.writeChannel(i % 3, 0.001 * i + 0.001, 0.001 * i, 40 + i % 17, 41 + i % 13, colours[i % 3], stamp);
    redraw();
    const QImage drawn = pages().PicData->Image();
    const PointRecord last = store.at(kRecords - 1);

    // The first events start a new store, as lines arriving meanwhile may:
    // the file keeps the plot as it was when the save began.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (ticks++ == 0) store.reset(5);
    });
    ticker.start(0);
    const QString file = dir_ + "large.plt";
    ASSERT_TRUE(documents().SavePlot(file));
    EXPECT_GE(ticks, kRecords / 5'000);

    // Counted while the plot on screen is still the new store.
    ticks = 0;
    ticker.disconnect();
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (session().plotReady && store.MaxPoints() == 5) ++ticks;
    });
    ASSERT_TRUE(documents().OpenPlot(file));
    ticker.stop();
    EXPECT_GE(ticks, kRecords / 5'000);
    ASSERT_EQ(store.DatPointer, kRecords);
    const PointRecord back = store.at(kRecords - 1);
    EXPECT_EQ(back.text, last.text);
    EXPECT_EQ(back.time, last.time);
    EXPECT_EQ(back.stamp, last.stamp);
    redraw();
    EXPECT_TRUE(pages().PicData->Image() == drawn);
}
} // namespace

namespace {
// A disk that fills up part way through takes only part of a write: the save
// fails, says so, and the old file stays whole; also for a short plot whose
// bytes all wait in the file's buffer until the end.
TEST_F(PlotFileIOTest, ASaveCutShortByAFullDiskKeepsTheOldFile) {
    const struct {
        int records;
        rlim_t room;
    } cases[] = {{3000, 64 * 1024}, {3, 200}};
    for (const auto& c : cases) {
        const QString file = dir_ + "full.plt";
        write(file, "old");
        PointStore& store = session().points;
        run("!PNTS 5000");
        for (int i = 0; i < c.records; ++i) store.write({"R", "06/30/24 14:05:09", i * 0.5, QString("v%1").arg(i), 0});
        bool saved = true;
        {
            testsupport::RoomOnDisk room(c.room);
            saved = documents().SavePlot(file);
        }
        EXPECT_FALSE(saved) << c.records;
        EXPECT_EQ(read(file).toStdString(), "old") << c.records;
        EXPECT_TRUE(logged().join('\n').contains("Plot not saved, the old file is kept: " + file + " (File too large)"))
            << logged().join('\n').toStdString();
    }
}
} // namespace

// A time axis moved off 0 by the steps that move it, not by a set minimum,
// comes back where it was saved.
TEST_F(PlotFileIOTest, AMovedTimeAxisComesBackWhereItWas) {
    const struct {
        const char* steps;
        const char* span;
    } cases[] = {
        {"!SFTL", "24..144"},
        {"!PAMT 50\n!SFTL\n!SFTL", "120..240"},
        {"!TMIN 30\n!TMAX 2\n!SFTL", "0.4..2.4"},
    };
    const QString file = dir_ + "moved.plt";
    for (const auto& c : cases) {
        run("!NEWP");
        for (const QString& line : QString(c.steps).split('\n')) run(line);
        auto span = [] { return Plot().TMin.toText() + ".." + Plot().TMax.toText(); };
        ASSERT_EQ(span().toStdString(), c.span) << c.steps;
        ASSERT_TRUE(documents().SavePlot(file));
        run("!NEWP");
        ASSERT_TRUE(documents().OpenPlot(file));
        EXPECT_EQ(span().toStdString(), c.span) << c.steps;
    }
}

// A plot saved with clock times on the X axis opens with the label that was
// shown, and switching the clock times off brings back the label kept aside.
TEST_F(PlotFileIOTest, TheTimeLabelsComeBackWithClockTimes) {
    const struct {
        const char* steps;
        const char* shown;
        const char* afterwards;
    } cases[] = {
        {"!XLBL Volts\n!RTIM ON", "Time", " Volts"},
        {"!RTIM ON", "Time", "Seconds"},
        {"!RTIM ON\n!XLBL Clock", " Clock", "Seconds"},
    };
    const QString file = dir_ + "clock.plt";
    for (const auto& c : cases) {
        run("!NEWP");
        for (const QString& line : QString(c.steps).split('\n')) run(line);
        ASSERT_EQ(Plot().Tunits.withOrigin().value.toStdString(), c.shown) << c.steps;
        ASSERT_TRUE(documents().SavePlot(file));
        run("!NEWP");
        ASSERT_TRUE(documents().OpenPlot(file));
        EXPECT_EQ(Plot().Tunits.withOrigin().value.toStdString(), c.shown) << c.steps;
        run("!RTIM OFF");
        EXPECT_EQ(Plot().Tunits.withOrigin().value.toStdString(), c.afterwards) << c.steps;
    }
}

// The logarithmic scale draws a line per decade; the count of value lines
// set for the linear scale is what a saved plot keeps, whichever scale it
// shows.
TEST_F(PlotFileIOTest, TheLinearGridCountComesBackFromALogarithmicPlot) {
    const struct {
        const char* steps;
        int lines;
    } cases[] = {{"!LOGY ON", 10}, {"!GRID 8,4\n!LOGY ON\n!SPAN 1,100000", 4}, {"!LOGY ON\n!GRID 10,6", 6}};
    const QString file = dir_ + "log.plt";
    for (const auto& c : cases) {
        run("!NEWP");
        for (const QString& line : QString(c.steps).split('\n')) run(line);
        ASSERT_TRUE(documents().SavePlot(file));
        run("!NEWP");
        ASSERT_TRUE(documents().OpenPlot(file));
        ASSERT_TRUE(Plot().logY) << c.steps;
        run("!LOGY OFF");
        EXPECT_EQ(Plot().ALines.toNumber(), c.lines) << c.steps;
    }
}
