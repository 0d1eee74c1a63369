// A new plot: every default of the plot, of the configuration window's
// boxes and of the menus, applied through the configuration window's own
// "Set" steps so that the window shows what is in force. Plot objects, the
// link and a few user choices (flush on/off and amount, print size, plot
// area percentages) are left as they are.
#include "core/ErrorLog.h"
#include "core/Forms.h"
#include "core/Globals.h"
#include "core/frmMain.h"
#include "macro/MacroOptions.h"
#include "platform/SettingsStore.h"
#include "plot/Page.h"
#include "plot/PlotEngine.h"
#include "plot/PlotState.h"
#include "state/Session.h"
#include "windows/ColorBox.h"
#include "windows/frmOptions.h"
#include "windows/frmValues.h"
#include <QAction>
#include <QCoreApplication>
#include <QToolBar>

namespace {

// Every step stands alone: a failing one is skipped and the next one runs.
void step(const std::function<void()>& f) { runStep(f); }

QString setting(const QString& key, const QString& def) {
    return getSetting(appSettingsName(), QStringLiteral("Settings"), key, def);
}

bool flagSetting(const QString& key, const QString& def) {
    const QString text = setting(key, def).trimmed();
    return text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || textValue(text) != 0;
}

// A stored list position; a list still empty (at start-up) cannot take it.
void listPosition(QComboBox* list, const QString& key, const QString& def) {
    const std::int64_t pos = roundHalfEven(textValue(setting(key, def)));
    if (pos < 0 || pos >= list->count()) throw RuntimeError("Invalid property value");
    list->setCurrentIndex(static_cast<int>(pos));
}

void listEntry(QComboBox* list, int entry) {
    if (entry >= list->count()) throw RuntimeError("Invalid property value");
    list->setCurrentIndex(entry);
}

void mark(QAction* item, bool on) {
    if (!item) throw RuntimeError("Object required");
    item->setChecked(on);
}

void clearTables() {
    ChannelTables& t = G().chan;
    const Value unset(QStringLiteral("?"));
    for (size_t ch = 0; ch < ChannelTables::kChannels; ++ch) {
        for (auto* row : {&t.AinVal, &t.AinMin, &t.AinMax, &t.AinTimeMax, &t.AinTimeMin}) (*row)[ch] = unset;
        t.AinCount[ch] = 0;
        t.AinAccum[ch] = 0;
        t.AinAve[ch] = 0;
        t.ChanSpan[ch] = 1;
        t.ChanOffset[ch] = 0;
        G().DataVal[ch] = Value(QString());
    }
}

void channelBoxes() {
    frmOptions& o = OptionsForm();
    for (size_t i = 0; i < 10; ++i) {
        step([&] {
            o.PicColorAnalog[i]->setBackColor(kPalette[i]);
            G().chan.ChanColor[i] = double(kPalette[i]);
        });
        step([&] { o.txtAinOffset[i]->setText("0"); });
        step([&] { o.txtAinSpan[i]->setText("1"); });
        step([&] { o.chkShowAnalog[i]->setChecked(true); });
    }
}

void dataFormat() {
    frmOptions& o = OptionsForm();
    step([&] { o.optACSII->setChecked(flagSetting("ASCII", "True")); });
    step([&] { o.optBinary->setChecked(flagSetting("BINARY", "False")); });
    step([&] { o.optParse->setChecked(flagSetting("PARSE", "False")); });
    step([&] { o.chkUseChecksum->setChecked(textValue(setting("CKSUM", "1")) != 0); });
    step([&] { o.txtBinNum->setText(setting("NUMBYTES", "1")); });
    step([&] { o.chkFlush->setChecked(textValue(setting("FLUSH", "1")) != 0); });
    step([&] { o.txtParseChar->setText(setting("PCHAR", ",")); });
    step([&] { o.cmdSetData_Click(); });
}

void serialBoxes() {
    frmOptions& o = OptionsForm();
    step([&] { listPosition(o.cboBaud, "Baud", "5"); });
    step([&] { listPosition(o.cboBits, "Bits", "4"); });
    step([&] { listPosition(o.cboParity, "Parity", "0"); });
    step([&] { listPosition(o.cboStopBits, "StopBits", "0"); });
    step([&] { o.txtBuffer->setText(setting("Queue", "3000")); });
    step([&] { o.chkDTR->setChecked(textValue(setting("DTR", "1")) != 0); });
    step([&] { o.chkRts->setChecked(textValue(setting("RTS", "0")) != 0); });
}

void colourBoxes() {
    frmOptions& o = OptionsForm();
    step([&] { o.PicColorBack->setBackColor(kPalette[15]); });
    step([&] { o.picColorText->setBackColor(kPalette[0]); });
    step([&] { o.picColorGrid->setBackColor(kPalette[2]); });
    step([&] { o.picColormGrid->setBackColor(kPalette[10]); });
    for (size_t i = 0; i < 10; ++i) step([&] { o.PicColorAnalog[i]->setBackColor(kPalette[i]); });
    step([&] { o.PicColorDigital->setBackColor(kPalette[9]); });
    step([&] { listEntry(o.cboAWidth, 1); });
    step([&] { listEntry(o.cboDWidth, 1); });
    step([&] { listEntry(o.cboGridWidth, 0); });
}

// The logarithmic scale and the clock-time axis are switched off before the
// axis boxes are filled and applied: applied while still on, the defaults
// would come out as 1 to 1000, and the X label as "Time".
void linearScaleAndPlotTime() {
    frmMain& m = MainForm();
    frmOptions& o = OptionsForm();
    step([&] {
        if (!m.mnuLogY->isChecked()) return;
        m.mnuLogY->setChecked(false);
        SetLogY();
    });
    step([&] { o.chkLogY->setChecked(false); });
    step([&] { o.chkRealTime->setChecked(false); });
}

void axisBoxes() {
    frmOptions& o = OptionsForm();
    const std::pair<QLineEdit*, const char*> boxes[] = {
        {o.txtMaxDataPoints, "1500"}, {o.txtmin, "0"},  {o.txtmax, "250"},    {o.txtTimeMin, "0"},
        {o.txtTimeMax, "120"},        {o.txtMult, "1"}, {o.txtALines, "10"}, {o.txtTLines, "10"},
    };
    for (const auto& box : boxes) step([&] { box.first->setText(QString::fromLatin1(box.second)); });
    step([&] {
        o.txtMaxDataPoints->setText(setting("DPNTS", "1500"));
        const double points = textValue(o.txtMaxDataPoints->text());
        if (validPointCount(points)) Plot().MaxPoints = static_cast<int>(roundHalfEven(points));
    });
}

void resetPages() {
    frmMain& m = MainForm();
    step([&] { m.drawPage->setPicture(QImage()); });
    step([&] { m.otherPage->setPicture(QImage()); });
    step([&] {
        m.drawPage = m.PicData;
        m.otherPage = m.PicData2;
        m.PicData2->hide();
    });
    step([&] { mark(m.mnuView1, false); });
    step([&] { mark(m.mnuView0, true); });
    step([&] { mark(m.mnuDraw0, true); });
    step([&] { mark(m.mnuDraw1, false); });
    step([&] { m.PicData->setDrawMode(Page::kCopyPen); });
    step([&] { m.PicData2->setDrawMode(Page::kCopyPen); });
}

void menus() {
    frmMain& m = MainForm();
    frmOptions& o = OptionsForm();
    step([&] { mark(m.mnuForm, false); });
    step([&] { mark(m.mnuPlayWav, true); });
    step([&] {
        mark(m.mnuAutoSave, false);
        o.txtAuotSaveTitle->setText("ASave");
    });
    step([&] {
        mark(m.mnuAutoSnap, false);
        o.txtAutoSnap->setText("ASave");
    });
    step([&] { mark(m.mnuAutoTime, true); });
    step([&] { mark(m.mnuAutoPoints, false); });
    step([&] { mark(m.mnuAutoPrint, false); });
    step([&] { mark(m.mnuErrT, false); });
    step([&] { mark(m.mnuUseMsgs, false); });
    step([&] { mark(m.tbTimeStamp, true); });
    step([&] { mark(m.mnuTimeStamp, true); });
    step([&] {
        mark(m.mnuSavDat, false);
        o.txtDatFileName->setText("SDat.txt");
    });
    step([&] {
        mark(m.mnuSaveMsgs, false);
        o.txtMsgFileName->setText("SMsg.txt");
    });
    step([&] { mark(m.mnuShowRedrawing, false); });
    step([&] {
        mark(m.mnuResetStop, false);
        mark(m.tbStop, false);
    });
    step([&] {
        mark(m.mnuShiftLeftMax, false);
        mark(m.tbShift, false);
    });
    step([&] { mark(m.mnuMaxTimeReset, true); });
    step([&] { mark(m.mnuResetPntsMax, false); });
    step([&] { m.mnuCircBuffer->setEnabled(true); });
    step([] { updatelogging(); });
    step([&] { mark(m.mnuSquareDig, true); });
}

void displayAndMacroMenus() {
    frmMain& m = MainForm();
    step([&] {
        Plot().plotMode = 0;
        mark(m.mnuArea1, true);
        mark(m.mnuArea2, false);
    });
    for (QAction* display : {m.mnuGrid, m.mnuDigital, m.mnuAnalog, m.mnuDrawing, m.mnuValues})
        step([&] { mark(display, true); });
    step([] { Plot().BIMG.clear(); });
    for (QAction* macro : {m.mnuUseDefault, m.mnuUseA, m.mnuMacTimed}) step([&] { mark(macro, false); });
    step([&] { m.tmrMac.stop(); });
    step([&] { mark(m.mnuMacReset, false); });
    step([&] { mark(m.mnuMacClick, false); });
    step([] { UpdateMacro(); });
    step([&] { mark(m.mnuShowTool, true); });
    step([&] { mark(m.mnuShowStatus, true); });
    step([&] { m.frmT->show(); });
    step([] { updateplotbar(); });
}

// The plot's default macro goes before whatever waits in the queue, so that
// controller data and the rest of a running macro are kept.
void queueDefaultMacro() {
    frmMain& m = MainForm();
    if (!m.mnuNewPStartup || !m.mnuNewPStartup->isChecked()) return;
    const QString params = session().startUpParams.isEmpty() ? QString() : "," + session().startUpParams;
    const QString file = QString(session().StartUpMac).remove(QLatin1String(".zmc"), Qt::CaseInsensitive);
    const QString call = "!MACR " + file + params;
    session().rawdatain.prepend(session().bracecheck ? QString('{' + call + "}\r") : QString(call + '\r'));
}

} // namespace

void newplot() {
    frmMain& m = MainForm();
    PlotState& p = Plot();
    frmOptions& o = OptionsForm();
    step([&] {
        p.plotTitle.clear();
        m.setWindowTitle(QString());
    });
    step([&] {
        G().drawings.DrawCount = 0;
        session().lastDigital.clear();
    });
    step([&] { m.mnuAutoScaleChan->setText("Auto Scale Channel - ALL"); });
    step(clearTables);
    channelBoxes();
    step([&] {
        session().pntrVal = 0;
        p.tMinSet = kFalse;
        session().historyMode = kFalse;
    });
    step([] { mnuReset_Click(); });
    step([] { mnuClrDraw_Click(); });
    QCoreApplication::processEvents();
    step([&] {
        session().manualShiftPct = 20;
        session().autoShiftPct = 50;
        session().analogMask = "0.0";
        session().rightGap = 1;
        p.topGap = kFalse;
        session().macCall.clear();
    });
    step([] {
        Globals& g = G();
        for (size_t i = 0; i < 100; ++i) g.MathVars[i] = Value(QString());
        g.MathVarCount = 0;
    });
    step([] { ValuesForm().cmdClearMM_Click(); });
    step([&] { o.chkAppendDT->setChecked(true); });
    dataFormat();
    serialBoxes();
    colourBoxes();
    step([&] { o.optSec->setChecked(true); });
    linearScaleAndPlotTime();
    axisBoxes();
    QCoreApplication::processEvents();
    resetPages();
    menus();
    step([&] {
        p.TDiv = 1;
        p.Tunits = "Seconds";
        o.optSec->setChecked(true);
    });
    step([] {
        setAutoShiftPct(50, "Automatic Shift plot amount (");
        setManualShiftPct(20, "Manual Shift plot amount (");
    });
    step([&] { o.txtTitle->setText("Untitled"); });
    displayAndMacroMenus();
    step([&] { o.OK_Click(); });
    step([&] { o.cmdColorSet_Click(); });
    step([] {
        for (Value& v : G().DataVal) v = 0;
        for (QString& label : G().DataLabel) label.clear();
        ValuesForm().showClearedData();
    });
    step([&] {
        mark(m.mnuLogY, false);
        o.chkLogY->setChecked(false);
        mark(m.mnuRealTime, false);
        o.chkRealTime->setChecked(false);
    });
    step([&] {
        p.coorX1 = 0;
        p.coorY1 = 0;
        p.coorX2 = 20;
        p.coorY2 = 20;
    });
    step(queueDefaultMacro);
    step([] { mnuReset_Click(); });
    step([&] { m.formResize(); });
}
