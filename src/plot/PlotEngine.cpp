// The plot's menu items and the commands that change the spans. Menus,
// instructions and the configuration window all act through these, so that
// the check marks, captions and boxes always show what is in force.
#include "plot/PlotEngine.h"
#include "commands/StatusBar.h"
#include "core/ErrorLog.h"
#include "core/Forms.h"
#include "core/Globals.h"
#include "core/frmMain.h"
#include "platform/Prompts.h"
#include "platform/SerialControl.h"
#include "plot/Conversions.h"
#include "plot/Page.h"
#include "plot/PlotState.h"
#include "state/Session.h"
#include "windows/frmOptions.h"
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <cmath>

namespace {

bool checked(const QAction* a) { return a && a->isChecked(); }

QAction* item(QMenu* menu, const char* caption, const char* shortcut = nullptr, bool check = false,
              bool on = false) {
    QAction* a = menu->addAction(QString::fromLatin1(caption));
    if (shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    a->setCheckable(check);
    a->setChecked(on);
    return a;
}

// Two items of which exactly one is checked; a click on either checks it.
void pair(frmMain& m, QAction* a, QAction* b, void (*after)()) {
    QObject::connect(a, &QAction::triggered, &m, [a, b, after] {
        a->setChecked(true);
        b->setChecked(false);
        after();
    });
    QObject::connect(b, &QAction::triggered, &m, [a, b, after] {
        b->setChecked(true);
        a->setChecked(false);
        after();
    });
}

// A check item whose command inverts the mark itself: the action's own flip
// is undone first.
void ownToggle(frmMain& m, QAction* a, void (*command)()) {
    QObject::connect(a, &QAction::triggered, &m, [a, command] {
        a->setChecked(!a->isChecked());
        command();
    });
}

// Two controls that show one setting: whichever is set, the other follows.
void mirror(QAction* a, QAction* b) {
    QObject::connect(a, &QAction::toggled, b, &QAction::setChecked);
    QObject::connect(b, &QAction::toggled, a, &QAction::setChecked);
}

QString percentCaption(const char* start, double pct) {
    return QString::fromLatin1(start) + numberText(pct) + "%)";
}

// The percent prompts keep the amount in force when the answer is no usable
// percentage (a cancel included).
void askPercent(const QString& prompt, double current, bool (*set)(double)) {
    bool cancelled = false;
    const QString answer = prompts().inputBox(prompt, QString(), numberText(current), &cancelled);
    if (cancelled) return;
    if (set(textValue(answer))) return;
    session().ErrText = "A percentage from 1 to 100 is needed, not " + answer;
    ErrLog();
}

void mnuAutoScaleChan_Click() {
    const QString answer = prompts()
                               .inputBox("Enter the Channel number to AutoScale to (0-99)\r\n'All' for channels 0 to "
                                         "99\r\n'Plot' for only visible plotting channels.",
                                         QString(), QString())
                               .trimmed();
    const QString upper = answer.toUpper();
    if (isNumericText(answer)) {
        const double ch = textValue(answer);
        if (ch < 0 || ch > 99) return;
    } else if (!upper.contains("VIEW") && !upper.contains("ALL")) {
        return;
    }
    MainForm().mnuAutoScaleChan->setText("Auto Scale Channel: " + answer);
}

void mnuRGAP_Click() {
    frmMain& m = MainForm();
    m.mnuRGAP->setChecked(!m.mnuRGAP->isChecked());
    session().rightGap = m.mnuRGAP->isChecked() ? 3 : 1;
    redraw();
}

void mnuTGAP_Click() {
    frmMain& m = MainForm();
    m.mnuTGAP->setChecked(!m.mnuTGAP->isChecked());
    Plot().topGap = toFlag(m.mnuTGAP->isChecked());
    redraw();
}

void setPlotMode(int mode) {
    frmMain& m = MainForm();
    Plot().plotMode = mode;
    m.mnuArea1->setChecked(mode == 0);
    m.mnuArea2->setChecked(mode == 1);
    updateplotbar();
    redraw();
}

void drawOnPage(bool first) {
    frmMain& m = MainForm();
    m.mnuDraw0->setChecked(first);
    m.mnuDraw1->setChecked(!first);
    m.drawPage = first ? m.PicData : m.PicData2;
    m.otherPage = first ? m.PicData2 : m.PicData;
    updateDisplay();
}

void viewPage(bool first) {
    frmMain& m = MainForm();
    m.mnuView0->setChecked(first);
    m.mnuView1->setChecked(!first);
    (first ? m.PicData2 : m.PicData)->hide();
    (first ? m.PicData : m.PicData2)->show();
    updateDisplay();
}

void showBar(QAction* mark, QWidget* bar) {
    bar->setVisible(!mark->isChecked());
    mark->setChecked(!mark->isChecked());
    MainForm().formResize();
}

void addPlotItems(frmMain& m) {
    QMenu* p = m.mnuPlot;
    m.mnuReset = item(p, "Reset Plot", "F12");
    QObject::connect(m.mnuReset, &QAction::triggered, &m, [] { mnuReset_Click(); });
    m.mnuRefresh = item(p, "Refresh Plot", "F5");
    QObject::connect(m.mnuRefresh, &QAction::triggered, &m, [] { redraw(); });
    p->addSeparator();
    m.mnuMaxTimeReset = item(p, "Reset based on max time", "F8", true, true);
    m.mnuResetPntsMax = item(p, "Reset based on max data points when not Flushing", "F9", true);
    pair(m, m.mnuMaxTimeReset, m.mnuResetPntsMax, [] {
        updateplotbar();
        updatelogging();
    });
    m.mnuResetStop = item(p, "Stop at max", nullptr, true);
    m.mnuShiftLeftMax = item(p, "Shift Left at Max", nullptr, true);
    m.mnuShiftAamount = item(p, "Automatic Shift Amount (50%)...");
    QObject::connect(m.mnuShiftAamount, &QAction::triggered, &m, [] {
        askPercent("Enter the % to shift the plot at Max", session().autoShiftPct,
                   [](double v) { return setAutoShiftPct(v, "Automatic shift plot amount ("); });
    });
    m.mnuCircBuffer = item(p, "Flush old Data Points", "F11", true);
    QObject::connect(m.mnuCircBuffer, &QAction::triggered, &m, [] { updateplotbar(); });
    // The configuration's "Flush old Data" shows the same setting.
    QObject::connect(m.mnuCircBuffer, &QAction::toggled, &m, [](bool on) { OptionsForm().chkFlush->setChecked(on); });
    m.mnuFlushAmount = item(p, "Flush Amount (%25)");
    QObject::connect(m.mnuFlushAmount, &QAction::triggered, &m, [] {
        askPercent("Enter the % to shift the plot at Max", session().flushPct, setFlushPct);
    });
    p->addSeparator();
    QMenu* advanced = p->addMenu("Advanced");
    m.mnuClrDraw = item(advanced, "Clear Constant Drawings", "Shift+F12");
    QObject::connect(m.mnuClrDraw, &QAction::triggered, &m, [] { mnuClrDraw_Click(); });
    m.mnuArea1 = item(advanced, "0-100 Graduated Area", nullptr, true, true);
    m.mnuArea2 = item(advanced, "0-255 Full Area", nullptr, true);
    QObject::connect(m.mnuArea1, &QAction::triggered, &m, [] { setPlotMode(0); });
    QObject::connect(m.mnuArea2, &QAction::triggered, &m, [] { setPlotMode(1); });
    m.mnuRGAP = item(advanced, "Right Graphics Gap", nullptr, true);
    ownToggle(m, m.mnuRGAP, mnuRGAP_Click);
    m.mnuTGAP = item(advanced, "Top Graphics Gap", nullptr, true);
    ownToggle(m, m.mnuTGAP, mnuTGAP_Click);
    for (QAction* hidden : {m.mnuArea1, m.mnuArea2, m.mnuRGAP, m.mnuTGAP}) hidden->setVisible(false);
    m.mnuShowRedrawing = item(advanced, "Show redrawing", nullptr, true);
    QObject::connect(m.mnuShowRedrawing, &QAction::toggled, &m, [](bool on) { Plot().showRedrawing = on; });
}

void addLoggingItems(frmMain& m) {
    QMenu* l = m.mnuLogging;
    l->addSeparator();
    m.mnuAutoSave = item(l, "Auto Save Plot File at Max", "Ctrl+F7", true);
    m.mnuAutoSnap = item(l, "Auto Snapshot at Max", "Ctrl+F8", true);
    m.mnuAutoPrint = item(l, "Auto Print at Max", "Ctrl+F9", true);
    for (QAction* a : {m.mnuAutoSave, m.mnuAutoSnap, m.mnuAutoPrint})
        QObject::connect(a, &QAction::triggered, &m, [] { updatelogging(); });
    m.mnuAutoPoints = item(l, "Base Auto action on Points if not Flushing", "Ctrl+F11", true);
    m.mnuAutoTime = item(l, "Base Auto action on Time", "Ctrl+F12", true, true);
    pair(m, m.mnuAutoTime, m.mnuAutoPoints, [] { updatelogging(); });
}

void addAxisItems(frmMain& m) {
    QMenu* a = m.mnuAxis;
    m.mnuAutoScaleChan = item(a, "Auto Scale Channel - All");
    QObject::connect(m.mnuAutoScaleChan, &QAction::triggered, &m, [] { mnuAutoScaleChan_Click(); });
    m.mnuAutoScale = item(a, "Auto Scale", "Ctrl+A");
    QObject::connect(m.mnuAutoScale, &QAction::triggered, &m, [] { mnuAutoScale_Click(); });
    m.mnuShiftvar = item(a, "Manual shift plot amount (20%)");
    QObject::connect(m.mnuShiftvar, &QAction::triggered, &m, [] {
        askPercent("Enter the % to shift the plot using buttons:", session().manualShiftPct,
                   [](double v) { return setManualShiftPct(v, "Manual Shift plot amount ("); });
    });
    a->addSeparator();
    m.mnuLogY = item(a, "Logarithmic Y Scale", "Ctrl+L", true);
    QObject::connect(m.mnuLogY, &QAction::toggled, &m, [](bool on) { Plot().logY = on; });
    QObject::connect(m.mnuLogY, &QAction::triggered, &m, [] {
        SetLogY();
        redraw();
    });
    QMenu* timeBase = a->addMenu("Time Base");
    m.mnuRealTime = item(timeBase, "Real Time", "Ctrl+R", true);
    QObject::connect(m.mnuRealTime, &QAction::toggled, &m, [](bool on) { Plot().realTime = on; });
    ownToggle(m, m.mnuRealTime, mnuRealTime_Click);
}

void addViewItems(frmMain& m) {
    QMenu* v = m.mnuView;
    m.mnuPlayWav = item(v, "Play WAV Files", nullptr, true, true);
    QMenu* advanced = v->addMenu("Advanced");
    m.mnuView0 = item(advanced, "View Page 0", "F3", true, true);
    m.mnuView1 = item(advanced, "View Page 1", "F4", true);
    m.mnuDraw0 = item(advanced, "Draw Page 0", "Ctrl+F3", true, true);
    m.mnuDraw1 = item(advanced, "Draw Page 1", "Ctrl+F4", true);
    QObject::connect(m.mnuView0, &QAction::triggered, &m, [] { viewPage(true); });
    QObject::connect(m.mnuView1, &QAction::triggered, &m, [] { viewPage(false); });
    QObject::connect(m.mnuDraw0, &QAction::triggered, &m, [] { drawOnPage(true); });
    QObject::connect(m.mnuDraw1, &QAction::triggered, &m, [] { drawOnPage(false); });
    m.mnuShowTool = item(advanced, "&Show toolbar", "F2", true, true);
    ownToggle(m, m.mnuShowTool, [] { showBar(MainForm().mnuShowTool, MainForm().tbToolBar); });
    m.mnuShowStatus = item(advanced, "Show Status and Scale Select", nullptr, true, true);
    ownToggle(m, m.mnuShowStatus, [] { showBar(MainForm().mnuShowStatus, MainForm().frmT); });

    m.mnuForm = new QAction("Save/Print/snap entire form", &m);
    m.mnuForm->setCheckable(true);
    m.mnufile->insertAction(m.mnuExit, m.mnuForm);
}

void addToolButtons(frmMain& m) {
    auto button = [&](const char* key, const char* tip) {
        QAction* b = m.tbToolBar->addAction(QString::fromLatin1(key));
        b->setObjectName(QString::fromLatin1(key));
        b->setToolTip(QString::fromLatin1(tip));
        b->setCheckable(true);
        return b;
    };
    m.tbStop = button("Stop", "Sets plot to Stop/Reset after max data points");
    m.tbShift = button("Shift", "Auto Shift left");
    mirror(m.mnuResetStop, m.tbStop);
    mirror(m.mnuShiftLeftMax, m.tbShift);
    QObject::connect(m.cboASpans, &QComboBox::activated, &m, [] { cboASpans_click(); });
    QObject::connect(m.cboTSpans, &QComboBox::activated, &m, [] { cbotSpans_click(); });
}

// The text after the first comma and the text before it; false without a comma.
bool splitSpan(const QString& text, double& low, double& high) {
    const qsizetype comma = text.indexOf(u',');
    if (comma < 0) return false;
    low = textValue(text.left(comma));
    high = textValue(text.mid(comma + 1));
    return true;
}

double num(const Value& v) { return v.toNumber(); }

} // namespace

void addPlotMenus(frmMain& m) {
    addPlotItems(m);
    addLoggingItems(m);
    addAxisItems(m);
    addViewItems(m);
    addToolButtons(m);
}

// ---------------------------------------------------------------- status panels

void updateplotbar() {
    frmMain& m = MainForm();
    QString text = checked(m.mnuMaxTimeReset) ? "T" : "P";
    if (checked(m.mnuCircBuffer)) text += " F";
    text += shortText(Plot().plotMode);
    if (QLabel* panel = m.sbStatusBar->panel(QStringLiteral("Plot"))) panel->setText(text);
}

void updatelogging() {
    frmMain& m = MainForm();
    const std::pair<const QAction*, const char*> codes[] = {
        {m.mnuSavDat, "D"},   {m.mnuSaveMsgs, "M"},  {m.mnuAutoSave, "F"},   {m.mnuAutoSnap, "S"},
        {m.mnuAutoPrint, "P"}, {m.mnuAutoTime, "-T"}, {m.mnuAutoPoints, "-P"},
    };
    QString text;
    for (const auto& [menu, code] : codes)
        if (checked(menu)) text += QLatin1String(code);
    if (QLabel* panel = m.sbStatusBar->panel(QStringLiteral("logging"))) panel->setText(text);
}

void updateDisplay() {
    frmMain& m = MainForm();
    const std::pair<const QAction*, char> codes[] = {
        {m.mnuGrid, 'G'}, {m.mnuDigital, 'D'}, {m.mnuAnalog, 'A'}, {m.mnuDrawing, 'R'}, {m.mnuValues, 'S'},
    };
    QString text;
    for (const auto& [menu, code] : codes)
        if (checked(menu)) text += QLatin1Char(code);
    text += checked(m.mnuView0) ? " V0" : " V1";
    text += checked(m.mnuDraw0) ? " D0" : " D1";
    if (QLabel* panel = m.sbStatusBar->panel(QStringLiteral("Display"))) panel->setText(text);
}

// ---------------------------------------------------------------- sizes and percentages

bool validPointCount(double n) { return n >= 1 && n <= kMostPoints; }
bool validPercent(double pct) { return pct >= 1 && pct <= 100; }

bool setAutoShiftPct(double pct, const char* captionStart) {
    if (!validPercent(pct)) return false;
    frmMain& m = MainForm();
    session().autoShiftPct = pct;
    m.mnuShiftAamount->setText(percentCaption(captionStart, pct));
    return true;
}

bool setManualShiftPct(double pct, const char* captionStart) {
    if (!validPercent(pct)) return false;
    frmMain& m = MainForm();
    session().manualShiftPct = pct;
    m.mnuShiftvar->setText(percentCaption(captionStart, pct));
    return true;
}

bool setFlushPct(double pct) {
    if (!validPercent(pct)) return false;
    frmMain& m = MainForm();
    session().flushPct = pct;
    m.mnuFlushAmount->setText(percentCaption("Flush Amount (", pct));
    return true;
}

// ---------------------------------------------------------------- commands

void mnuReset_Click() { ResetPlot(); }

void mnuClrDraw_Click() {
    DrawListStore& d = G().drawings;
    d.DrawCount = 0;
    d.DrawList[0].clear();
    redraw();
}

void cboASpans_click() {
    if (G().ListFilling) return;
    double low = 0, high = 0;
    if (!splitSpan(MainForm().cboASpans->currentText(), low, high)) return;
    PlotState& p = Plot();
    p.AMin = low;
    p.AMax = high;
    OptionsForm().txtmin->setText(numberText(low));
    OptionsForm().txtmax->setText(numberText(high));
    redraw();
}

void cbotSpans_click() {
    if (G().ListFilling) return;
    double low = 0, high = 0;
    if (!splitSpan(MainForm().cboTSpans->currentText(), low, high)) return;
    PlotState& p = Plot();
    p.TMax = p.TDiv * high;
    p.TMin = p.TDiv * low;
    p.tMinSet = toFlag(num(p.TMin) != 0);
    redraw();
}

void SetLogY() {
    frmMain& m = MainForm();
    PlotState& p = Plot();
    const bool logarithmic = m.mnuLogY->isChecked();
    if (logarithmic == p.logScaleApplied) return;
    std::swap(p.AMin, p.otherAMin);
    std::swap(p.AMax, p.otherAMax);
    frmOptions& o = OptionsForm();
    if (logarithmic) {
        if (p.AMin.isEmpty()) p.AMin = 0.1;
        if (p.AMax.isEmpty()) p.AMax = 1000;
        o.chkLogY->setChecked(true);
    } else {
        if (p.AMin.isEmpty()) p.AMin = 0;
        if (p.AMax.isEmpty()) p.AMax = 250;
        o.chkLogY->setChecked(false);
        p.ALines = textValue(o.txtALines->text());
    }
    o.txtmin->setText(p.AMin.toText());
    o.txtmax->setText(p.AMax.toText());
    p.logScaleApplied = logarithmic;
}

void mnuRealTime_Click() {
    frmMain& m = MainForm();
    PlotState& p = Plot();
    if (m.mnuRealTime->isChecked()) {
        p.Tunits = p.savedXLabel;
    } else {
        p.savedXLabel = p.Tunits;
        p.Tunits = QStringLiteral("Time");
    }
    m.mnuRealTime->setChecked(!m.mnuRealTime->isChecked());
    redraw();
}

void mnuAutoScale_Click() {
    const QString caption = MainForm().mnuAutoScaleChan->text();
    const QString upper = caption.toUpper();
    const ChannelTables& t = G().chan;
    double low = 0, high = 0;
    bool found = false;
    if (upper.contains("ALL") || upper.contains("VIEW")) {
        const bool all = upper.contains("ALL");
        const int last = all ? 99 : 9;
        // The maximum starts at 0, so only maxima above 0 widen it.
        for (int ch = 0; ch <= last; ++ch) {
            const auto i = static_cast<size_t>(ch);
            if (!all && !OptionsForm().chkShowAnalog[i]->isChecked()) continue;
            if (!t.AinMax[i].isNumeric()) continue;
            const double lo = textValue(t.AinMin[i].toText()), hi = textValue(t.AinMax[i].toText());
            low = found ? std::min(low, lo) : lo;
            high = std::max(high, hi);
            found = true;
        }
    } else {
        const std::int64_t ch = roundHalfEven(textValue(caption.right(2).trimmed()));
        if (ch < 0 || ch > 99) return;
        low = textValue(t.AinMin[static_cast<size_t>(ch)].toText());
        high = textValue(t.AinMax[static_cast<size_t>(ch)].toText());
        found = true;
    }
    if (high - low > 10) {
        low = std::floor(low);
        high = std::floor(high);
    }
    PlotState& p = Plot();
    if (!found || !(high - low > 0.01) || p.AMin == p.AMax) return;
    p.AMax = high;
    p.AMin = low;
    redraw();
}

namespace {
// The decade of a limit on the logarithmic scale; a limit of 0 or less is
// first repaired as LogC does.
double decade(Value& limit) {
    LogC(limit);
    return std::log10(limit.toNumber());
}
} // namespace

void mnuDoubleA_Click() {
    PlotState& p = Plot();
    if (p.logY) p.AMax = std::pow(10.0, decade(p.AMax) + 1);
    else p.AMax = num(p.AMin) + 2 * (num(p.AMax) - num(p.AMin));
    redraw();
}

void mnuHalfA_Click() {
    PlotState& p = Plot();
    if (p.logY) p.AMax = std::pow(10.0, decade(p.AMax) - 1);
    else p.AMax = num(p.AMin) + (num(p.AMax) - num(p.AMin)) / 2;
    redraw();
}

void mnuDoubleT_Click() {
    PlotState& p = Plot();
    p.TMax = num(p.TMin) + 2 * (num(p.TMax) - num(p.TMin));
    redraw();
}

void mnuHalveT_Click() {
    PlotState& p = Plot();
    p.TMax = num(p.TMin) + (num(p.TMax) - num(p.TMin)) / 2;
    redraw();
}

namespace {
// Moves the analog span by a share of its width, or on the logarithmic
// scale each limit to a whole decade and one decade on.
void shiftAnalog(double direction, double logStep) {
    PlotState& p = Plot();
    if (p.logY) {
        for (Value* limit : {&p.AMax, &p.AMin}) *limit = std::pow(10.0, std::floor(decade(*limit) + logStep));
        return;
    }
    const double d = session().manualShiftPct * (num(p.AMax) - num(p.AMin)) / 100;
    p.AMax = num(p.AMax) + direction * d;
    p.AMin = num(p.AMin) + direction * d;
}

void shiftTime(double direction) {
    PlotState& p = Plot();
    const double d = session().manualShiftPct * (num(p.TMax) - num(p.TMin)) / 100;
    p.TMax = num(p.TMax) + direction * d;
    p.TMin = num(p.TMin) + direction * d;
}
} // namespace

void mnuShiftUp_Click() {
    // No serial receive event may run inside this redraw.
    SerialControl& port = *MainForm().SerialComm;
    port.setRThreshold(0);
    shiftAnalog(-1, 0.5 - 1);
    redraw();
    port.setRThreshold(1);
}

void mnuShiftDown_Click() {
    shiftAnalog(1, 1.5);
    redraw();
}

void mnuShiftLeft_Click() {
    shiftTime(1);
    redraw();
}

void mnuShiftRight_Click() {
    shiftTime(-1);
    redraw();
}
