/*
 * Tests start-up and shutdown of the main window on top of ProgramFixture: the document folders
 * and interface lock, what a file named on the command line or the kept start-up macro queues, and
 * how placement and port are saved on exit and read back at start. Each case writes its settings
 * with setStartup before start(), stops pump().Timer3 so queued text stays put, then calls
 * main().Timer5_Timer() to run the start-up action and reads the result through queue(). Loops
 * that start the program more than once end each pass with unloadAllForms() and resetGlobals().
 * RecordingDocuments takes the documents service's calls and records them.
 */
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "links/Pump.h"
#include "state/DocumentsService.h"
#include "platform/SettingsStore.h"
#include "windows/frmOptions.h"
#include "windows/frmSplash.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QMenuBar>
#include <QMenu>
#include <QComboBox>

using testsupport::visible;

namespace {
// Records the plot files the program asks to open and counts data-file closes; OpenPlot always
// answers true, so start-up carries on as if the plot opened.
class RecordingDocuments : public DocumentsService {
public:
    bool OpenPlot(const QString& fileName) override {
        opened << fileName;
        return true;
    }
    void CloseDatFile() override { ++closes; }
    // Kept in call order; tests read value(0), which yields an empty string when nothing was
    // opened, so "no plot" compares equal to "".
    QStringList opened;
    int closes = 0;
};
} // namespace

class StartupTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        // Handed over before any start(), so start-up and exit report to docs_.
        setDocuments(&docs_);
    }
    // Writes a key in the "Settings" section of the program's own settings; tests call it before
    // start() so start-up reads the value.
    void setStartup(const QString& key, const QString& value) {
        saveSetting(appSettingsName(), "Settings", key, value);
    }
    RecordingDocuments docs_;
};

TEST_F(StartupTest, CreatesDocumentFoldersAndLocksInterface) {
    start();
    const QString base = testsupport::homeDir() + "/Documents/Halvento Vivi Zaze/";
    EXPECT_TRUE(QFileInfo(base + "Data").isDir());
    EXPECT_TRUE(QFileInfo(base + "Snapshots").isDir());
    // The Macros folder is expected to stay uncreated, unlike Data and Snapshots.
    EXPECT_FALSE(QFileInfo(base + "Macros").exists());
    EXPECT_EQ(G().DocPath, QDir::toNativeSeparators(base));
    EXPECT_EQ(G().DataPath, G().DocPath + "Data/");
    EXPECT_EQ(G().UILock, kTrue);
    // The locked interface is accepted with either the whole menu bar hidden or just the file
    // menu's action invisible.
    EXPECT_TRUE(main().menuBar()->isHidden() || !main().mnufile->menuAction()->isVisible());
    EXPECT_FALSE(main().tbToolBar->isVisible());
    // Both timers run after start; other tests stop Timer3 right away to inspect the queue.
    EXPECT_TRUE(pump().Timer3.isActive());
    EXPECT_TRUE(main().Timer5.isActive());
    EXPECT_FALSE(SplashForm().isVisible());
    EXPECT_EQ(main().cboBaud->count(), 11);
    EXPECT_EQ(main().mnuDefStartupmac->text(), "Select Start-Up macro (startup.zmc)");
}

TEST_F(StartupTest, CommandLineStartUpAction) {
    struct Case {
        const char* name;
        QString commandLine;
        bool useStartup;
        QString params;
        QString expectedQueue;
        QString expectedPlot;
    };
    const QString appMacro = QCoreApplication::applicationDirPath() + "/Macro/";
    // A macro file queues three bare CRs and then "!MACR path" with its quotes stripped; a path
    // under the program's own Macro folder, matched in any letter case, keeps only the file name.
    // With an empty command line and Startup "True", startupparams 5 gives "!MACR startup,5". Only
    // the start-up-off case keeps the "waiting" line, so every other case expects the action to
    // replace the queue's text.
    const Case cases[] = {
        {"quoted macro path", "\"/home/u/my macros/run.zmc\"", true, "", "\r\r\r!MACR /home/u/my macros/run.zmc\r", ""},
        {"own macro folder removed in any case", appMacro.toUpper() + "demo.ZMC", true, "",
         "\r\r\r!MACR " + QString("demo.ZMC") + "\r", ""},
        {"text macro", "old.TXT", true, "", "\r\r\r!MACR old.TXT\r", ""},
        {"plot file", "\"/data/run1.PLT\"", true, "", "", "/data/run1.PLT"},
        {"picture runs nothing", "photo.jpg", true, "", "", ""},
        {"empty line runs start-up macro", "", true, "5", "!MACR startup,5\r", ""},
        {"start-up macro off", "", false, "", "waiting\r", ""},
    };
    for (const Case& c : cases) {
        setStartup("Startup", c.useStartup ? "True" : "False");
        setStartup("startupparams", c.params);
        start(c.commandLine);
        pump().Timer3.stop();
        // A line already waiting shows whether the start-up action replaced the queue or left it
        // alone.
        session().rawdatain.setText("waiting\r");
        main().Timer5_Timer();
        EXPECT_EQ(visible(queue()), visible(c.expectedQueue)) << c.name;
        EXPECT_EQ(docs_.opened.value(0), c.expectedPlot) << c.name;
        // Only the empty command line with the start-up macro on sets curMacro and suParamsUsed.
        if (c.commandLine.isEmpty() && c.useStartup) {
            EXPECT_EQ(session().curMacro.read(), "startup");
            EXPECT_EQ(session().suParamsUsed, c.params);
        }
        EXPECT_FALSE(isSplashLoaded()) << c.name;
        docs_.opened.clear();
        unloadAllForms();
        resetGlobals();
    }
}

// A file named on the command line as it lies in the folder the program was
// started from (a terminal's own folder) is the one that runs or opens; a
// name with no such file there still names one in the program's macro folder.
TEST_F(StartupTest, CommandLineNamesAFileOfTheStartingFolder) {
    QTemporaryDir here;
    ASSERT_TRUE(here.isValid());
    for (const char* name : {"rel.zmc", "rel.plt"}) {
        QFile f(here.path() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString before = QDir::currentPath();
    // The current folder becomes the temporary one, so relative names resolve there; it is set
    // back after the loop.
    ASSERT_TRUE(QDir::setCurrent(here.path()));
    struct Case {
        QString commandLine, expectedQueue, expectedPlot;
    };
    // "rel.zmc" and "./rel.zmc" both become the absolute path of the file in the current folder;
    // "elsewhere.zmc" has no file there and keeps its bare name.
    const Case cases[] = {
        {"rel.zmc", "\r\r\r!MACR " + here.path() + "/rel.zmc\r", ""},
        {"\"./rel.zmc\"", "\r\r\r!MACR " + here.path() + "/rel.zmc\r", ""},
        {"rel.plt", "", here.path() + "/rel.plt"},
        {"elsewhere.zmc", "\r\r\r!MACR elsewhere.zmc\r", ""},
    };
    for (const Case& c : cases) {
        start(c.commandLine);
        pump().Timer3.stop();
        session().rawdatain.clear();
        main().Timer5_Timer();
        EXPECT_EQ(visible(queue()), visible(c.expectedQueue)) << c.commandLine.toStdString();
        EXPECT_EQ(docs_.opened.value(0), c.expectedPlot) << c.commandLine.toStdString();
        docs_.opened.clear();
        unloadAllForms();
        resetGlobals();
    }
    QDir::setCurrent(before);
}

// A macro file's name may hold dots and commas, which a macro line would read
// as a routine and its arguments: the file named on the command line runs
// all the same, whatever its name.
TEST_F(StartupTest, CommandLineMacroRunsWhateverItsName) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* file;
        int value;
    };
    const Case cases[] = {{"plain.zmc", 1}, {"run.v2.zmc", 2}, {"a,b.zmc", 3}, {"old.zmc.copy.ZMC", 4},
                          {"pre.v3.txt", 5}};
    for (const Case& c : cases) {
        const QString path = dir.path() + "/" + c.file;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each file sets DataVal[1] to a value of its own, so the value read back shows which file
        // ran.
        f.write(QString("!SETD 1,%1\r\nENDMAC\r\n").arg(c.value).toLatin1());
        f.close();
        start("\"" + path + "\"");
        pump().Timer3.stop();
        session().rawdatain.clear();
        main().Timer5_Timer();
        // At most 20 interpreter passes, so a queue that never empties cannot hold the test.
        for (int i = 0; i < 20 && !session().rawdatain.isEmpty(); ++i) runInterpreter();
        EXPECT_EQ(G().DataVal[1].read().toText(), QString::number(c.value)) << c.file;
        unloadAllForms();
        resetGlobals();
    }
    // A file of another kind in a folder so named is no macro: nothing runs.
    ASSERT_TRUE(QDir(dir.path()).mkdir("x.zmc.d"));
    // The folder's name ends in ".zmc.d" but the file's last extension is ".jpg", so nothing is
    // queued.
    const QString picture = dir.path() + "/x.zmc.d/photo.jpg";
    QFile f(picture);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("!SETD 1,9\r\n");
    f.close();
    start(picture);
    pump().Timer3.stop();
    main().Timer5_Timer();
    EXPECT_EQ(visible(queue()), "") << queue().toStdString();
    unloadAllForms();
    resetGlobals();
}

// Only the name's last extension tells what a file on the command line is.
TEST(StartFileKind, TheLastExtensionAloneDecides) {
    // Only the text after the final dot counts: "a.txt.plt" is a plot, "notes.zmc.bak" is nothing,
    // and a ".zmc" folder holding a file without extension is nothing.
    const std::pair<const char*, StartFile> cases[] = {
        {"run1.PLT", StartFile::Plot},
        {"demo.Zmc", StartFile::Macro},
        {"old.TXT", StartFile::Macro},
        {"a.txt.plt", StartFile::Plot},
        {"/home/u/report.zmc.plt", StartFile::Plot},
        {"a.plt.zmc", StartFile::Macro},
        {"/home/u/plain", StartFile::None},
        {"/home/u/x.zmc/plain", StartFile::None},
        {"/home/u/x.plt.d/photo.jpg", StartFile::None},
        {"notes.zmc.bak", StartFile::None},
    };
    for (const auto& [name, kind] : cases) EXPECT_EQ(startFileKind(name), kind) << name;
}

// The start-up macro, kept from the last run, runs with its parameters
// whatever its file's name.
TEST_F(StartupTest, StartUpMacroRunsWhateverItsName) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* file;
        const char* stored;
        int value;
    };
    // The stored name "setup.v3" lacks its extension and still runs setup.v3.zmc.
    const Case cases[] = {{"setup.zmc", "setup.zmc", 1}, {"setup.v2.zmc", "setup.v2.zmc", 2},
                          {"setup.v3.zmc", "setup.v3", 3}, {"a,b.zmc", "a,b.zmc", 4}};
    for (const Case& c : cases) {
        QFile f(dir.path() + "/" + c.file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QString("!SETD 1,%1\r\nENDMAC\r\n").arg(c.value).toLatin1());
        f.close();
        setStartup("Startup", "True");
        setStartup("startupmac2", dir.path() + "/" + c.stored);
        setStartup("startupparams", "7");
        start();
        pump().Timer3.stop();
        main().Timer5_Timer();
        for (int i = 0; i < 20 && !session().rawdatain.isEmpty(); ++i) runInterpreter();
        EXPECT_EQ(G().DataVal[1].read().toText(), QString::number(c.value)) << c.file;
        // The start-up parameter 7 reaches MathVars[0] when the macro runs.
        EXPECT_EQ(G().MathVars[0].read().toText(), "7") << c.file;
        // Run again on request, it is the same file.
        G().DataVal[1] = Value(0);
        // "!MACS" runs the start-up macro again; clearing DataVal[1] first proves it ran a second
        // time.
        session().rawdatain.setText("!MACS\r");
        for (int i = 0; i < 20 && !session().rawdatain.isEmpty(); ++i) runInterpreter();
        EXPECT_EQ(G().DataVal[1].read().toText(), QString::number(c.value)) << c.file << " again";
        unloadAllForms();
        resetGlobals();
    }
}

TEST_F(StartupTest, ExitSavesPlacementAndPort) {
    // Placement is kept at 15 units per pixel: 1500 and 3000 open the window at (100, 200).
    setStartup("MainLeft", "1500");
    setStartup("MainTop", "3000");
    start();
    EXPECT_EQ(main().pos(), QPoint(100, 200));
    // Edited before closing, so the port saved on exit is this one.
    OptionsForm().cboCom->setEditText("/dev/ttyUSB0");
    prompts_.answerMsg(Prompts::Yes);
    EXPECT_TRUE(main().close());
    ASSERT_EQ(prompts_.asked().size(), 1);
    EXPECT_EQ(prompts_.asked()[0].text, "Exit Program?");
    EXPECT_EQ(docs_.closes, 1);
    // endRequests_ counts the program's requests to end after the exit is confirmed.
    EXPECT_EQ(endRequests_, 1);
    const QString app = appSettingsName();
    EXPECT_EQ(getSetting(app, "Settings", "Port"), "/dev/ttyUSB0");
    // State "0" is the normal window, whose left and top are written back unchanged.
    EXPECT_EQ(getSetting(app, "Settings", "MainState"), "0");
    EXPECT_EQ(getSetting(app, "Settings", "MainLeft"), "1500");
    EXPECT_EQ(getSetting(app, "Settings", "MainTop"), "3000");
    EXPECT_TRUE(QFileInfo(settingsFilePath(app)).exists());
}

// A place saved on a screen that is no longer there (a second monitor
// unplugged) would open the main window where nobody can see or reach it,
// and one with a part off the screen hides its edge: the window opens inside
// the screen, where it was saved when it fits there.
TEST_F(StartupTest, MainWindowSavedOffEveryScreenOpensOnTheScreen) {
    const QRect screen(0, 0, 1920, 1080);
    struct Case {
        const char *left, *top;
        bool kept;
    };
    // The first four lie far off each side; "-1500" and "27000,15000" put only part of the window
    // off the screen; "1500,3000" fits and must be kept.
    const Case cases[] = {{"45000", "3000", false}, {"-60000", "3000", false}, {"1500", "40000", false},
                          {"1500", "-90000", false}, {"-1500", "3000", false}, {"27000", "15000", false},
                          {"1500", "3000", true}};
    for (const Case& c : cases) {
        setStartup("MainLeft", c.left);
        setStartup("MainTop", c.top);
        start();
        const QRect placed(main().pos(), main().size());
        // The same 15-units-per-pixel conversion as the stored placement.
        const QPoint saved(qRound(QString(c.left).toDouble() / 15), qRound(QString(c.top).toDouble() / 15));
        // The test takes the screen to be 1920 by 1080 and requires the whole window inside it.
        EXPECT_TRUE(screen.contains(placed)) << c.left << "," << c.top;
        if (c.kept) {
            EXPECT_EQ(main().pos(), saved) << c.left << "," << c.top;
        }
        unloadAllForms();
        resetGlobals();
    }
}

TEST_F(StartupTest, AnsweringNoKeepsEverything) {
    start();
    prompts_.answerMsg(Prompts::No);
    EXPECT_FALSE(main().close());
    EXPECT_EQ(docs_.closes, 0);
    EXPECT_EQ(endRequests_, 0);
    // Answering No writes no placement at all.
    EXPECT_TRUE(getSetting(appSettingsName(), "Settings", "MainState").isEmpty());
}

TEST_F(StartupTest, MaximisedSavesOnlyStateAndMinimisedNothing) {
    struct Case {
        Qt::WindowState state;
        const char* saved;
    };
    for (const Case& c : {Case{Qt::WindowMaximized, "2"}, Case{Qt::WindowMinimized, ""}}) {
        // The settings file is removed first so a value saved by the previous pass cannot be read.
        QFile::remove(settingsFilePath(appSettingsName()));
        start();
        main().setWindowState(c.state);
        prompts_.answerMsg(Prompts::Yes);
        main().close();
        // Maximised saves state "2" and no left; minimised saves neither.
        EXPECT_EQ(getSetting(appSettingsName(), "Settings", "MainState"), c.saved) << c.saved;
        EXPECT_TRUE(getSetting(appSettingsName(), "Settings", "MainLeft").isEmpty()) << c.saved;
        unloadAllForms();
        resetGlobals();
    }
}

TEST_F(StartupTest, BadPlacementValueStopsRestoring) {
    // Not a number, or a number no window can take.
    for (const char* bad : {"abc", "1e300", "-1e300", "1e999", "251658226"}) {
        setStartup("MainLeft", "750");
        setStartup("MainTop", bad);
        setStartup("MainWidth", "9000");
        start();
        // The left value before the bad top still applies (750 / 15 = 50), but the width after it
        // does not (9000 / 15 would be 600).
        EXPECT_EQ(main().x(), 50) << bad;
        EXPECT_NE(main().width(), 600) << bad;
        unloadAllForms();
        resetGlobals();
    }
}

TEST_F(StartupTest, ShiftRightClickUnlocks) {
    start();
    QWidget* surface = main().centralWidget();
    // Two pixels in from the bottom-right corner of the central widget, so the click falls on its
    // free surface.
    const QPoint free = QPoint(surface->width() - 2, surface->height() - 2);
    // Control with Shift and a plain right-click both leave the lock; only Shift alone releases
    // it.
    QTest::mouseClick(surface, Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier, free);
    EXPECT_EQ(G().UILock, kTrue);
    QTest::mouseClick(surface, Qt::RightButton, Qt::NoModifier, free);
    EXPECT_EQ(G().UILock, kTrue);
    QTest::mouseClick(surface, Qt::RightButton, Qt::ShiftModifier, free);
    EXPECT_EQ(G().UILock, kFalse);
    EXPECT_FALSE(main().tbToolBar->isHidden());
}
