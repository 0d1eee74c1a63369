#include "windows/frmMain.h"
#include "windows/ObjectEventsHookup.h"
#include "windows/frmPlayer.h"
#include "engine/EngineStart.h"
#include "commands/MacroCommands.h"
#include "commands/MenuTree.h"
#include "commands/StatusBar.h"
#include "core/ErrorLog.h"
#include "windows/Forms.h"
#include "links/LinkIntake.h"
#include "links/Output.h"
#include "core/Globals.h"
#include "links/Links.h"
#include "links/SerialLink.h"
#include "links/TcpLink.h"
#include "state/DocumentsService.h"
#include "documents/DataLog.h"
#include "documents/Printing.h"
#include "interpreter/ProcessData.h"
#include "macro/MacroFiles.h"
#include "macro/MacroRunner.h"
#include "state/MacroOptions.h"
#include "platform/Clock.h"
#include "platform/EmptyPaste.h"
#include "platform/Prompts.h"
#include "platform/SerialControl.h"
#include "platform/SettingsStore.h"
#include "windows/Placement.h"
#include "plot/Page.h"
#include "plot/PlotEngine.h"
#include "core/PlotState.h"
#include "shared/Colors.h"
#include "shared/Units.h"
#include "state/Settings.h"
#include "plot/PageView.h"
#include "windows/PromptWindows.h"
#include "windows/frmLog.h"
#include "windows/frmMsgs.h"
#include "windows/frmOptions.h"
#include "windows/frmSplash.h"
#include "windows/frmValues.h"
#include "objects_runtime/PlugInControls.h"
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QTcpSocket>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QToolBar>
#include <QVBoxLayout>

frmMain* frmMain::s_instance = nullptr;

namespace {

void splashStatus(const QString& text) {
    if (isSplashLoaded()) SplashForm().lblStat->setText(text);
}

QString removeAnyCase(QString text, const QString& what) {
    if (what.isEmpty()) return text;
    for (qsizetype i = text.indexOf(what, 0, Qt::CaseInsensitive); i >= 0;
         i = text.indexOf(what, i, Qt::CaseInsensitive))
        text.remove(i, what.size());
    return text;
}

void saveMainSetting(const QString& key, const QString& value) {
    saveSetting(appSettingsName(), "Settings", key, value);
}

} // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    plugEngine();
    s_instance = this;
    setEngineView(this);
    keepWindowsOnScreen();
    ignoreEmptyPastes();
    setObjectName("frmMain");
    setWindowTitle("Quillfern Ombrix V3");

    auto* surface = new QWidget(this);
    surface->setObjectName("frmMainSurface");
    setCentralWidget(surface);
    newPages();
    PicBackView = new PageView(pages().PicBack, surface);
    PicBackView->setObjectName("PicBackView");
    PicDataView = new PageView(pages().PicData, surface);
    PicDataView->setObjectName("PicDataView");
    PicData2View = new PageView(pages().PicData2, surface);
    PicData2View->setObjectName("PicData2View");

    sbStatusBar = new StatusBar(this);
    setStatusBar(sbStatusBar);

    buildMenus();
    buildToolStrip();
    connectReadOuts();
    setupLayout();
    setupFocusChain();
    connectObjectEvents(*this);

    Timer5.setInterval(1000);
    Timer5.setSingleShot(true);
    connect(&Timer5, &QTimer::timeout, this, &frmMain::Timer5_Timer);
    pump().Timer4.start(); // the watchdog runs as long as the window
}

frmMain::~frmMain() {
    if (s_instance == this) s_instance = nullptr;
    // The pump stands still and the links close with the window, as at the
    // program's end; a window loaded later finds them as at its start.
    stopPump();
    resetLinks();
    setEngineView(nullptr);
    // The pages go with the program's window.
    dropPages();
}

void frmMain::logEntry(const QString& text) { LogForm().addEntry(text); }

void frmMain::statusMessage(const QString& message) { StatusMessage(message); }

void frmMain::mainCaption(const QString& caption) {
    // Qt would take "[*]" in a caption for the modified-document mark; doubled
    // it stands for itself.
    QString shown = caption;
    setWindowTitle(shown.replace(QLatin1String("[*]"), QLatin1String("[*][*]")));
}

frmMain* frmMain::instance() { return s_instance; }

// ---------------------------------------------------------------- pump

void frmMain::Timer3_Timer() { ::Timer3_Timer(); }

void frmMain::Timer4_Timer() { ::Timer4_Timer(); }

// ---------------------------------------------------------------- link

void frmMain::mnuConnect_Click() { ::mnuConnect_Click(); }

void frmMain::sendata(QString strout) { ::sendata(std::move(strout)); }

void frmMain::sendataR(QString strout) { ::sendataR(std::move(strout)); }

// ---------------------------------------------------------------- messages

void frmMain::StatusMessage(const QString& message) {
    sbStatusBar->setPanelText(2, appClock().now().toString("HH:mm:ss") + ":" + message);
}

void frmMain::passingNote(const QString& message) {
    sbStatusBar->showPassingNote(appClock().now().toString("HH:mm:ss") + ":" + message);
}

void frmMain::passingNoteDone() { sbStatusBar->endPassingNote(); }

// ---------------------------------------------------------------- life

void frmMain::Form_Load() {
    // Every step is trapped: a failing one is skipped and the load goes on.
    auto step = [](const std::function<void()>& f) { runStep(f); };
    step([] { G().UILock = kTrue; });
    step([] { MakeFolders(); splashStatus("Start of load"); });
    step([this] {
        tbToolBar->hide();
        settings().mnuShowTool.set(false);
        session().AppPath = QCoreApplication::applicationDirPath();
    });
    step([this] {
        session().plotHidden = true;
        pages().PicData->hide();
        pages().PicBack->hide();
    });
    step([] {
        showMainMenus(false);
        settings().mnuShowMenu.set(false);
        settings().mnuAutoConnect.set(false);
    });
    step([] { startState(); });
    step([] {
        settings().loadStartup();
        // The start-up macro was the person's own choice, wherever it lies.
        allowMacroFile(session().StartUpMacT);
    });
    step([this] {
        sbStatusBar->show();
        session().printSizePct = 100;
        session().flushPct = 25;
        links().SerialComm->setParityReplace(QChar(8));
    });
    step([] {
        splashStatus("Setting Options");
        OptionsForm(); // the configuration window loads here, if it has not yet
    });
    step([this] {
        session().markX = session().markY = 255;
        splashStatus("Populating");
    });
    step([this] {
        G().ListFilling = kTrue;
        cboASpans->addItems({"0,5", "0,25", "0,100", "0,250", "0,1000", "0,5000", "-50,50", "-100,100", "-500,500"});
        cboTSpans->addItems({"0,1", "0,10", "0,30", "0,60", "0,100", "0,120"});
    });
    // The "&User" items took their captions with the buttons, as the
    // configuration window loaded.
    step([this] { session().PlayerOpen = 0; });
    step([] {
        splashStatus("Setting paths");
        startPaths();
    });
    // A data log line a kill or a power loss cut short is marked before
    // anything reads or replays the log.
    step([] { mendCutDataLog(); });
    step([this] {
        splashStatus("Resetting plot");
        ResetPlot();
        pages().PicBack->setBackColor(toQColor(kButtonFaceColor));
    });
    step([] { startPlotAmounts(); });
    step([this] {
        splashStatus("Sizing Plot");
        load_Size();
    });
    step([this] { move(reachablePlace(QRect(pos(), size()))); });
    step([] { newplot(); });
    step([this] {
        mnuDefStartupmac->setText(startupMacroCaption(session().StartUpMacT));
    });
    step([this] {
        pump().Timer3.start();
        splashStatus("Getting Settings");
    });
    step([] { startObjectTimers(); });
    step([this] {
        session().pendingError.clear();
        show();
    });
    step([this] { Timer5.start(); });
}

void frmMain::load_Size() {
    // A stored value that is not a number, or one no window can take, ends
    // the restoring there.
    const SettingsFile file(appSettingsName());
    auto read = [&file](const QString& key, const QString& def, double& out) {
        const QString text = file.value("Settings", key, def);
        if (!isNumericText(text)) throw RuntimeError("Type mismatch");
        out = textValue(text);
        if (!isWindowTwips(out)) throw RuntimeError("Invalid property value");
    };
    double v = 0;
    read("MainLeft", "1000", v);
    move(twipsToPixels(v), y());
    read("MainTop", "1000", v);
    move(x(), twipsToPixels(v));
    read("MainWidth", "6500", v);
    resize(twipsToPixels(v), height());
    read("MainHeight", "6500", v);
    resize(width(), twipsToPixels(v));
    double state = 0;
    read("MainState", "0", state);
    if (state == 1) setWindowState(Qt::WindowMinimized);
    else if (state == 2) setWindowState(Qt::WindowMaximized);
}

void frmMain::Timer5_Timer() {
    splashStatus("Loading run macro");
    runStep([this] { form_run(); });
    Timer5.stop();
    QApplication::restoreOverrideCursor();
    unloadSplash();
}

void frmMain::form_run() {
    const QString commandLine = CommandLine();
    if (!commandLine.isEmpty()) {
        session().rawdatain.clear();
        QString fileName = commandLine;
        fileName.remove('"');
        fileName = fileName.trimmed();
        // Named as it lies in the folder the program was started from (a
        // terminal's): the macro line would look for it in the program's
        // macro folder instead. A name with no file here stays as it is.
        if (const QFileInfo here(fileName); here.isRelative() && here.isFile()) fileName = here.absoluteFilePath();
        const StartFile kind = startFileKind(fileName);
        if (kind == StartFile::Macro) {
            const QString macroFolder = session().AppPath + QDir::separator() + "Macro" + QDir::separator();
            allowMacroFile(fileName); // the person named it, so it may lie anywhere
            session().rawdatain.setText("\r\r\r!MACR " + removeAnyCase(fileName, macroFolder) + "\r");
            if (const QString file = macroFileLineMisses(fileName); !file.isEmpty()) {
                session().rawdatain.setText("\r\r\r");
                runMacroFile(file, QString());
            }
        }
        if (kind == StartFile::Plot) {
            session().CommonDialog1.FileName = fileName;
            runStep([&] { documents().OpenPlot(fileName); });
            runStep([] { redraw(); });
        }
        return;
    }
    if (mnuUseStartup->isChecked()) runStartupMacro();
}

void frmMain::mousePressEvent(QMouseEvent* event) {
    // Only the window's own surface reacts, not its controls.
    QWidget* hit = childAt(event->position().toPoint());
    const bool ownSurface = hit == nullptr || hit == centralWidget();
    const auto mods = event->modifiers();
    if (ownSurface && event->button() == Qt::RightButton && (mods & Qt::ShiftModifier) &&
        !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        tbToolBar->show();
        settings().mnuShowTool.set(true);
        G().UILock = kFalse;
        event->accept();
        return;
    }
    QMainWindow::mousePressEvent(event);
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (!unloaded_ && !Form_QueryUnload()) {
        event->ignore();
        return;
    }
    event->accept();
    // An end that came while "Exit Program?" was up has unloaded already.
    if (!unloaded_) Form_Unload();
}

void frmMain::endUnasked() {
    // Not through close(): a close already waiting on "Exit Program?" would
    // swallow a second one, and the end would wait for an answer after all.
    if (unloaded_ || !askToEnd_) return; // ending already
    askToEnd_ = false;
    Form_QueryUnload();
    Form_Unload();
}

bool frmMain::Form_QueryUnload() {
    if (askToEnd_ && prompts().msgBox("Exit Program?", Prompts::YesNo, QApplication::applicationName()) != Prompts::Yes)
        return false;
    runStep([] { documents().CloseDatFile(); });
    // Plot objects are removed with the object area when the window goes.
    runStep([this] { if (links().SerialComm->PortOpen()) links().SerialComm->setPortOpen(false); });
    // The gateway link goes too, so a wait for the gateway ends with it
    // rather than holding the ending program until its time runs out.
    runStep([] { if (links().sckclient->state() != QAbstractSocket::UnconnectedState) tcpClosed(); });
    QCoreApplication::processEvents();
    return true;
}

void frmMain::Form_Unload() {
    unloaded_ = true;
    // Plug-in controls go before their libraries can: the program's own objects follow with the area.
    runStep([] { removePlugInControls(); });
    runStep([this] { if (links().SerialComm->PortOpen()) links().SerialComm->setPortOpen(false); });
    pump().Timer3.stop();
    QCoreApplication::processEvents();
    {
        // What the program keeps at its end reaches the settings file in one write.
        const SettingsBatch keep(appSettingsName());
        runStep([] { settings().savePort(); });
        runStep([] { OptionsForm().Form_Unload(); });
        runStep([] { if (isValuesFormLoaded()) ValuesForm().Form_Unload(); });
        runStep([] { if (isMsgsFormLoaded()) MsgsForm().Form_Unload(); });
        runStep([] { if (isLogFormLoaded()) LogForm().Form_Unload(); });
        runStep([] { unloadPromptWindows(); });
        QCoreApplication::processEvents();
        runStep([this] {
            if (isMinimized()) return;
            saveMainSetting("MainState", isMaximized() ? "2" : "0");
            if (isMaximized()) return;
            saveMainSetting("MainLeft", QString::number(pixelsToTwips(x())));
            saveMainSetting("MainTop", QString::number(pixelsToTwips(y())));
            saveMainSetting("MainWidth", QString::number(pixelsToTwips(width())));
            saveMainSetting("MainHeight", QString::number(pixelsToTwips(height())));
        });
    }
    QCoreApplication::processEvents();
    session().programEnding = true;
    EndProgram();
}
