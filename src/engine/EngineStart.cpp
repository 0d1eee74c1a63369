#include "engine/EngineStart.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "drawing/BackgroundImage.h"
#include "drawing/DrawCall.h"
#include "documents/OwnPlots.h"
#include "drawing/DrawData.h"
#include "interpreter/Instructions.h"
#include "interpreter/ProcessData.h"
#include "links/Links.h"
#include "links/Pump.h"
#include "platform/Prompts.h"
#include "platform/SerialControl.h"
#include "platform/SettingsStore.h"
#include "plot/DrawingReplay.h"
#include "plot/OptionsApply.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include "plot/PlotEngine.h"
#include "core/PlotState.h"
#include "shared/Value.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "state/Settings.h"
#include "state/WorkOrigin.h"
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {
// The user's documents folder; when the system names none, the home folder
// stands in, so that nothing is written relative to the working folder.
QString documentsFolder() {
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty()) docs = QDir::homePath();
    return QDir::toNativeSeparators(docs) + QDir::separator();
}
} // namespace

void plugEngine() {
    plugInterpreter(ProcessData, interpreterRunning);
    plugDrawing(DrawData, drawBIMG);
    // The codes a plot file's text names that reach outside, whichever
    // family runs them: "!" codes of no instruction are drawn.
    plugOutsideReach([](const QString& code) { return reachesOutside(code) || drawCodeReach(code) == Reach::Outside; });
    plugOwnPlotRecord(recordOpenedPlot);
    // Every box a plot file's work raises names the file, whoever raises it.
    plugPromptsFront(&workPrompts());
    // A settings file that could not be written is said in the log window,
    // whoever wrote it: many writes (a window's place, a colour) have no
    // one else to tell.
    plugSettingsReport([](const QString& text) { engineView().logEntry(text); });
}

void MakeFolders() {
    Globals& g = G();
    const QString sep = QDir::separator();
    g.DocPath = documentsFolder() + "Halvento Vivi Zaze" + sep;
    g.DataPath = g.DocPath + "Data" + sep;
    g.MacroPath = g.DocPath + "Macros" + sep;
    g.TemplatePath = g.DocPath + "Templates" + sep;
    g.SnapPath = g.DocPath + "Snapshots" + sep;
    g.PlotPath = g.DocPath + "Plots" + sep;
    for (const QString& folder : {g.DocPath, g.DataPath, g.SnapPath}) QDir().mkpath(folder);
}

void startState() {
    Session& s = session();
    PlotPages& p = pages();
    s.plotReady = true;
    s.lenBinary = 1;
    s.objEdited = s.objGridAll = s.savingPlot = false;
    s.inObjGrid = false;
    s.PPerX = s.PPerY = 100;
    s.StartUpMacT = "startup.zmc";
    p.drawPage = p.PicData;
    p.otherPage = p.PicData2;
    s.pageNum = 1;
    p.otherPage->hide();
}

void startPaths() {
    Session& s = session();
    const QString sep = QDir::separator();
    s.CommonDialog1.FileName = G().DocPath + "Plots" + sep + "Untitled.plt";
    s.CommonDialog2.FileName = s.AppPath + sep + "Macro" + sep + "Untitled.zmc";
    s.CommonDialog2.Filter = "Macros (*.zmc)|*.zmc|Pre 3.0 Macros (*.txt)|*.txt|All Files (*.*)|*.*";
    s.CommonDialog3.FileName = s.AppPath + sep + "Media" + sep + "*.JPG";
    s.CommonDialog3.Filter = "JPG (*.jpg)|*.jpg|GIF (*.gif)|*.gif|BMP (*.bmp)|*.bmp|All Files (*.*)|*.*";
}

void startPlotAmounts() {
    Session& s = session();
    s.markX = s.markY = 255;
    s.autoShiftPct = 50;
    s.manualShiftPct = 20;
    s.analogMask.restore(QStringLiteral("0.0"), nullptr);
    s.rightGap = 1;
}

void startEngine() {
    plugEngine();
    // Every step is trapped: a failing one is skipped and the start goes on.
    runStep([] { G().UILock = kTrue; });
    runStep([] { MakeFolders(); });
    runStep([] { session().AppPath = QCoreApplication::applicationDirPath(); });
    runStep([] {
        session().plotHidden = true;
        pages().PicData->hide();
    });
    runStep([] { startState(); });
    runStep([] { settings().loadStartup(); });
    runStep([] {
        session().printSizePct = 100;
        session().flushPct = 25;
        links().SerialComm->setParityReplace(QChar(8));
    });
    runStep([] { settings().loadOptions(); });
    runStep([] {
        session().markX = session().markY = 255;
        session().PlayerOpen = 0;
    });
    runStep([] { startPaths(); });
    runStep([] { ResetPlot(); });
    runStep([] { startPlotAmounts(); });
    runStep([] { newplot(); });
    runStep([] { startPointLimit(); });
    runStep([] { settings().loadFtp(); });
    runStep([] { session().pendingError.clear(); });
}

void startPointLimit() {
    takeStoredPointLimit(QStringLiteral("500"));
    // The store holds what the limit says, as every later reset makes it.
    if (session().points.MaxPoints() != Plot().MaxPoints) ResetPlot();
}
