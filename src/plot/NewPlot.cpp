// A new plot: every default of the plot, of the configuration window's
// boxes and of the menus, applied through the configuration window's own
// "Set" steps so that the window shows what is in force. Plot objects, the
// link and a few user choices (flush on/off and amount, print size, plot
// area percentages) are left as they are.
#include "core/Caption.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "state/MacroOptions.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include "plot/OptionsApply.h"
#include "plot/PlotEngine.h"
#include "core/PlotState.h"
#include "state/EngineView.h"
#include "state/QueueText.h"
#include "state/Session.h"
#include "state/Settings.h"
#include "state/WorkOrigin.h"
#include <QTimer>
#include <QCoreApplication>

namespace {

// Every step stands alone: a failing one is skipped and the next one runs.
void step(const std::function<void()>& f) { runStep(f); }

Settings& S() { return settings(); }

Page& page(Page* p) {
    if (!p) throw RuntimeError("Object required");
    return *p;
}

// The time unit option buttons: seconds chosen, the others not.
void secondsUnit() {
    Settings& s = S();
    s.optSec.set(true);
    s.optMin.set(false);
    s.optHr.set(false);
}

void clearTables() {
    ChannelTables& t = G().chan;
    const Value unset(QStringLiteral("?"));
    for (size_t ch = 0; ch < ChannelTables::kChannels; ++ch) {
        for (auto* row : {&t.AinVal, &t.AinMin, &t.AinMax}) (*row)[ch] = unset;
        for (auto* row : {&t.AinTimeMax, &t.AinTimeMin}) (*row)[ch] = unset;
        t.AinCount[ch] = 0;
        t.AinAccum[ch] = 0;
        t.AinAve[ch] = 0;
        t.ChanSpan[ch] = 1;
        t.ChanOffset[ch] = 0;
        // Back to the program's start: nobody's text is left in it.
        G().DataVal[ch].restore(Value(QString()), nullptr);
    }
}

void channelBoxes() {
    Settings& s = S();
    for (size_t i = 0; i < 10; ++i) {
        step([&] {
            s.PicColorAnalog[i]->set(kPalette[i]);
            G().chan.ChanColor[i] = double(kPalette[i]);
        });
        step([&] { s.txtAinOffset[i]->set("0"); });
        step([&] { s.txtAinSpan[i]->set("1"); });
        step([&] { s.chkShowAnalog[i]->set(true); });
    }
}

// The stored data format, applied as the data tab's "Set for current" applies it.
void dataFormat() {
    step([] { S().loadDataFormat(); });
    step([] { cmdSetData_Click(); });
}

void colourBoxes() {
    Settings& s = S();
    step([&] { s.PicColorBack.set(kPalette[15]); });
    step([&] { s.picColorText.set(kPalette[0]); });
    step([&] { s.picColorGrid.set(kPalette[2]); });
    step([&] { s.picColormGrid.set(kPalette[10]); });
    for (size_t i = 0; i < 10; ++i) step([&] { s.PicColorAnalog[i]->set(kPalette[i]); });
    step([&] { s.PicColorDigital.set(kPalette[9]); });
    step([&] { s.cboAWidth.set(1); });
    step([&] { s.cboDWidth.set(1); });
    step([&] { s.cboGridWidth.set(0); });
}

// The logarithmic scale and the clock-time axis are switched off before the
// axis boxes are filled and applied: applied while still on, the defaults
// would come out as 1 to 1000, and the X label as "Time".
void linearScaleAndPlotTime() {
    Settings& s = S();
    step([&] {
        if (!s.mnuLogY()) return;
        s.mnuLogY.set(false);
        SetLogY();
    });
    step([&] { s.chkLogY.set(false); });
    step([&] { s.chkRealTime.set(false); });
}

void axisBoxes() {
    Settings& s = S();
    const std::pair<TextSetting*, const char*> boxes[] = {
        {&s.txtmin, "0"},  {&s.txtmax, "250"},    {&s.txtTimeMin, "0"}, {&s.txtTimeMax, "120"},
        {&s.txtMult, "1"}, {&s.txtALines, "10"}, {&s.txtTLines, "10"},
    };
    for (const auto& box : boxes) step([&] { box.first->set(QString::fromLatin1(box.second)); });
    step([] { takeStoredPointLimit(S().txtMaxDataPoints.defaultValue()); });
}

void resetPages() {
    PlotPages& pg = pages();
    Settings& s = S();
    step([&] { page(pg.drawPage).setPicture(QImage()); });
    step([&] { page(pg.otherPage).setPicture(QImage()); });
    step([&] {
        pg.drawPage = pg.PicData;
        pg.otherPage = pg.PicData2;
        page(pg.PicData2).hide();
    });
    step([&] { s.mnuView1.set(false); });
    step([&] { s.mnuView0.set(true); });
    step([&] { s.mnuDraw0.set(true); });
    step([&] { s.mnuDraw1.set(false); });
    step([&] { page(pg.PicData).setDrawMode(Page::kCopyPen); });
    step([&] { page(pg.PicData2).setDrawMode(Page::kCopyPen); });
}

void menus() {
    Settings& s = S();
    step([&] { s.mnuForm.set(false); });
    step([&] { s.mnuPlayWav.set(true); });
    step([&] {
        s.mnuAutoSave.set(false);
        s.txtAuotSaveTitle.set("ASave");
    });
    step([&] {
        s.mnuAutoSnap.set(false);
        s.txtAutoSnap.set("ASave");
    });
    step([&] { s.mnuAutoTime.set(true); });
    step([&] { s.mnuAutoPoints.set(false); });
    step([&] { s.mnuAutoPrint.set(false); });
    step([&] { s.mnuErrT.set(false); });
    step([&] { s.mnuUseMsgs.set(false); });
    step([&] { s.mnuTimeStamp.set(true); }); // and the tool bar's "TimeStamp"
    step([&] {
        s.mnuSavDat.set(false);
        s.txtDatFileName.set("SDat.txt");
    });
    step([&] {
        s.mnuSaveMsgs.set(false);
        s.txtMsgFileName.set("SMsg.txt");
    });
    step([&] { s.mnuShowRedrawing.set(false); });
    step([&] { s.mnuResetStop.set(false); });    // and the tool bar's "Stop"
    step([&] { s.mnuShiftLeftMax.set(false); }); // and the tool bar's "Shift"
    step([&] { s.mnuMaxTimeReset.set(true); });
    step([&] { s.mnuResetPntsMax.set(false); });
    step([] { updatelogging(); });
    step([&] { s.mnuSquareDig.set(true); });
}

void displayAndMacroMenus() {
    Settings& s = S();
    step([&] {
        Plot().plotMode = 0;
        s.mnuArea1.set(true);
        s.mnuArea2.set(false);
    });
    for (BoolSetting* display : {&s.mnuGrid, &s.mnuDigital, &s.mnuAnalog, &s.mnuDrawing, &s.mnuValues})
        step([&] { display->set(true); });
    // The picture box goes as well: the colour tab's "Set" below (and any
    // later one) would otherwise bring the old plot's picture back.
    step([] {
        Plot().BIMG.restore(QString(), nullptr);
        S().txtPlotImage.set(QString());
    });
    for (BoolSetting* macro : {&s.mnuUseDefault, &s.mnuUseA, &s.mnuMacTimed}) step([&] { macro->set(false); });
    step([] { switchMacroTimer(false); });
    step([&] { s.mnuMacReset.set(false); });
    step([&] { s.mnuMacClick.set(false); });
    step([] { UpdateMacro(); });
    // The tool bar and its mark stay as they are: a new plot neither shows
    // nor hides it.
    step([&] { s.mnuShowStatus.set(true); });
    step([] { engineView().scaleStripShown(true); });
    step([] { updateplotbar(); });
}

// The plot's default macro goes before whatever waits in the queue, so that
// controller data and the rest of a running macro are kept.
void queueDefaultMacro() {
    if (!settings().mnuNewPStartup()) return;
    const KeptText& kept = session().startUpParams;
    const QString params = kept.isEmpty() ? QString() : "," + kept.text;
    const QString file = QString(session().StartUpMac.read()).remove(QLatin1String(".zmc"), Qt::CaseInsensitive);
    // Parameters ending in "(;)" would carry the call on into what waits.
    const QString call = withoutEndingCarryOn("!MACR " + file + params);
    const WorkOriginScope as(joinedOrigin(kept));
    session().rawdatain.prepend(session().bracecheck ? QString('{' + call + "}\r") : QString(call + '\r'));
}

} // namespace

void newplot() {
    PlotState& p = Plot();
    Settings& s = S();
    step([&] {
        p.plotTitle = QString();
        setMainCaption(QString());
    });
    step([&] {
        G().drawings.DrawCount = 0;
        session().lastDigital = QString();
        // The drawings go, and with them what a plot file's work had made:
        // the new plot is the work of whoever starts it, a file's when its
        // work runs the new plot, nobody's for the person's.
        session().plotOrigin = workOrigin();
        endPlotFileAnswers();
    });
    step([] { setAutoScaleChanCaption("Auto Scale Channel - ALL"); });
    step(clearTables);
    channelBoxes();
    step([&] {
        session().pntrVal = 0;
        p.tMinSet = kFalse;
        session().historyMode = kFalse;
    });
    step([] { ResetPlot(); });
    step([] { clearConstantDrawings(); });
    QCoreApplication::processEvents();
    step([&] {
        session().manualShiftPct = 20;
        session().autoShiftPct = 50;
        session().analogMask.restore(QStringLiteral("0.0"), nullptr);
        session().rightGap = 1;
        session().macCall.clear();
    });
    // The mark goes with the gap: left checked over a plot without the gap,
    // it would be saved with the plot and bring the gap back on reopening.
    step([&] {
        p.topGap = kFalse;
        s.mnuTGAP.set(false);
    });
    step([] {
        Globals& g = G();
        for (size_t i = 0; i < 100; ++i) g.MathVars[i].restore(Value(QString()), nullptr);
        g.MathVarCount = 0;
    });
    step([] { clearMinMax(); });
    step([&] { s.chkAppendDT.set(true); });
    dataFormat();
    step([] { S().loadSerial(); });
    colourBoxes();
    step(secondsUnit);
    linearScaleAndPlotTime();
    axisBoxes();
    QCoreApplication::processEvents();
    resetPages();
    menus();
    step([&] {
        p.TDiv = 1;
        p.Tunits.restore(QStringLiteral("Seconds"), nullptr);
        secondsUnit();
    });
    step([] {
        setAutoShiftPct(50, "Automatic Shift plot amount (");
        setManualShiftPct(20, "Manual Shift plot amount (");
    });
    step([&] { s.txtTitle.set("Untitled"); });
    displayAndMacroMenus();
    step([] { OK_Click(); });
    step([] { cmdColorSet_Click(); });
    step([] {
        for (auto& v : G().DataVal) v.restore(Value(0), nullptr);
        for (auto& label : G().DataLabel) label.restore(QString(), nullptr);
        engineView().dataValuesCleared();
    });
    step([&] {
        s.mnuLogY.set(false);
        s.chkLogY.set(false);
        s.mnuRealTime.set(false);
        s.chkRealTime.set(false);
    });
    step([&] {
        p.coorX1.restore(0, nullptr);
        p.coorY1.restore(0, nullptr);
        p.coorX2.restore(20, nullptr);
        p.coorY2.restore(20, nullptr);
    });
    step(queueDefaultMacro);
    step([] { ResetPlot(); });
    step([] { engineView().relayout(); });
}
