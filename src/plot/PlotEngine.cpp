// The plot's verbs and the commands that change the spans. Menus,
// instructions and the configuration window all act through these, so that
// the check marks, captions and boxes always show what is in force.
#include "plot/AxisLimits.h"
#include "plot/PlotEngine.h"
#include "platform/SerialControl.h"
#include "links/Links.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "plot/Conversions.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include "core/PlotState.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <cmath>

namespace {

using Caption = EngineView::PlotCaption;

QString percentCaption(const char* start, double pct) {
    return QString::fromLatin1(start) + numberText(pct) + "%)";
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

// The plot keeps its own copies of the check marks it reads while drawing;
// they follow the settings whoever sets them (a click, an instruction, a
// loaded plot), so nobody sets both.
const bool g_followsSettings = [] {
    QObject::connect(&settings(), &Settings::changed, [](const SettingBase* f) {
        Settings& s = settings();
        PlotState& p = Plot();
        const std::pair<const BoolSetting*, bool PlotState::*> marks[] = {
            {&s.mnuLogY, &PlotState::logY},
            {&s.mnuRealTime, &PlotState::realTime},
            {&s.mnuShowRedrawing, &PlotState::showRedrawing},
            {&s.mnuGrid, &PlotState::displayGrid},
            {&s.mnuAnalog, &PlotState::displayAnalog},
            {&s.mnuValues, &PlotState::displayScales},
            {&s.mnuDigital, &PlotState::displayDigital},
            {&s.mnuDrawing, &PlotState::displayDrawing},
            {&s.mnuSquareDig, &PlotState::squareDigital},
        };
        for (const auto& [mark, copy] : marks) {
            if (f == mark) {
                p.*copy = (*mark)();
                return;
            }
        }
        for (std::size_t i = 0; i < std::size_t(Settings::kChannels); ++i)
            if (f == s.chkShowAnalog[i]) p.showChannel[i] = (*s.chkShowAnalog[i])();
    });
    return true;
}();

} // namespace

// ---------------------------------------------------------------- verbs

void setAutoScaleChanCaption(const QString& caption) {
    session().autoScaleChanCaption = caption;
    engineView().plotCaption(Caption::AutoScaleChannel, caption);
}

void applyLogYScale() {
    SetLogY();
    redraw();
}

void toggleRightGap() {
    BoolSetting& mark = settings().mnuRGAP;
    mark.set(!mark());
    session().rightGap = mark() ? 3 : 1;
    redraw();
}

void toggleTopGap() {
    BoolSetting& mark = settings().mnuTGAP;
    mark.set(!mark());
    Plot().topGap = toFlag(mark());
    redraw();
}

void setPlotMode(int mode) {
    Plot().plotMode = mode;
    settings().mnuArea1.set(mode == 0);
    settings().mnuArea2.set(mode == 1);
    updateplotbar();
    redraw();
}

// Nothing is redrawn: later drawing goes to the chosen page, so a picture
// can be built on one page while the other is shown.
void drawOnPage(int page) {
    const bool first = page == 0;
    PlotPages& pg = pages();
    settings().mnuDraw0.set(first);
    settings().mnuDraw1.set(!first);
    pg.drawPage = first ? pg.PicData : pg.PicData2;
    pg.otherPage = first ? pg.PicData2 : pg.PicData;
    updateDisplay();
}

// Split vertically, both pages are in view and neither is hidden.
void viewPage(int page) {
    if (settings().mnuSplitScreenV()) return;
    const bool first = page == 0;
    PlotPages& pg = pages();
    settings().mnuView0.set(first);
    settings().mnuView1.set(!first);
    if (Page* hidden = first ? pg.PicData2 : pg.PicData) hidden->hide();
    if (Page* shown = first ? pg.PicData : pg.PicData2) shown->show();
    updateDisplay();
}

void toggleToolBar() {
    BoolSetting& mark = settings().mnuShowTool;
    const bool shown = !mark();
    mark.set(shown);
    engineView().toolBarShown(shown);
    engineView().relayout();
}

void toggleStatusStrip() {
    BoolSetting& mark = settings().mnuShowStatus;
    const bool shown = !mark();
    mark.set(shown);
    engineView().scaleStripShown(shown);
    engineView().relayout();
}

// Every channel's statistics start again: unset ("?") and no values counted.
void CMM() {
    ChannelTables& t = G().chan;
    const Value unset(QStringLiteral("?"));
    for (size_t ch = 0; ch <= 10; ++ch) {
        t.AinVal[ch] = unset;
        t.AinMin[ch] = unset;
        t.AinMax[ch] = unset;
        t.AinTimeMax[ch] = unset;
        t.AinTimeMin[ch] = unset;
        t.AinAve[ch] = unset;
        t.AinCount[ch] = 0;
        t.AinAccum[ch] = 0;
    }
}

void clearMinMax() {
    engineView().channelStatisticsCleared();
    CMM();
}

// ---------------------------------------------------------------- status panels

void updateplotbar() {
    const Settings& s = settings();
    QString text = s.mnuMaxTimeReset() ? "T" : "P";
    if (s.mnuCircBuffer()) text += " F";
    text += shortText(Plot().plotMode);
    engineView().plotPanel(QStringLiteral("Plot"), text);
}

void updatelogging() {
    const Settings& s = settings();
    const std::pair<const BoolSetting*, const char*> codes[] = {
        {&s.mnuSavDat, "D"},    {&s.mnuSaveMsgs, "M"},  {&s.mnuAutoSave, "F"},   {&s.mnuAutoSnap, "S"},
        {&s.mnuAutoPrint, "P"}, {&s.mnuAutoTime, "-T"}, {&s.mnuAutoPoints, "-P"},
    };
    QString text;
    for (const auto& [mark, code] : codes)
        if ((*mark)()) text += QLatin1String(code);
    engineView().plotPanel(QStringLiteral("logging"), text);
}

void updateDisplay() {
    const Settings& s = settings();
    const std::pair<const BoolSetting*, char> codes[] = {
        {&s.mnuGrid, 'G'}, {&s.mnuDigital, 'D'}, {&s.mnuAnalog, 'A'}, {&s.mnuDrawing, 'R'}, {&s.mnuValues, 'S'},
    };
    QString text;
    for (const auto& [mark, code] : codes)
        if ((*mark)()) text += QLatin1Char(code);
    text += s.mnuView0() ? " V0" : " V1";
    text += s.mnuDraw0() ? " D0" : " D1";
    engineView().plotPanel(QStringLiteral("Display"), text);
}

// ---------------------------------------------------------------- sizes and percentages

bool validPointCount(double n) { return n >= 1 && n <= kMostPoints; }
bool validPercent(double pct) { return pct >= 1 && pct <= 100; }

bool setAutoShiftPct(double pct, const char* captionStart) {
    if (!validPercent(pct)) return false;
    session().autoShiftPct = pct;
    engineView().plotCaption(Caption::AutoShift, percentCaption(captionStart, pct));
    return true;
}

bool setManualShiftPct(double pct, const char* captionStart) {
    if (!validPercent(pct)) return false;
    session().manualShiftPct = pct;
    engineView().plotCaption(Caption::ManualShift, percentCaption(captionStart, pct));
    return true;
}

bool setFlushPct(double pct) {
    if (!validPercent(pct)) return false;
    session().flushPct = pct;
    engineView().plotCaption(Caption::Flush, percentCaption("Flush Amount (", pct));
    return true;
}

// ---------------------------------------------------------------- commands

void requireFiniteSpan(double low, double high) {
    finiteOrOverflow((high - low) * kScaleRoom);
}

double requireTimeDivisor(double divisor) {
    if (divisor == 0) throw RuntimeError(QStringLiteral("Division by zero"));
    return finiteOrOverflow(divisor);
}

void clearConstantDrawings() {
    DrawListStore& d = G().drawings;
    d.DrawCount = 0;
    d.DrawList[0].clear();
    redraw();
}

bool applyAnalogSpanText(const QString& text) {
    double low = 0, high = 0;
    if (!splitSpan(text, low, high)) return false;
    setAnalogLimits(low, high);
    return true;
}

bool applyTimeSpanText(const QString& text) {
    double low = 0, high = 0;
    if (!splitSpan(text, low, high)) return false;
    // A preset is read in the time unit, which may carry it past the numbers.
    const double unit = Plot().TDiv;
    setTimeLimits(unit * low, unit * high);
    return true;
}

void cboASpans_click(const QString& text) {
    if (!G().ListFilling && applyAnalogSpanText(text)) redraw();
}

void cbotSpans_click(const QString& text) {
    if (!G().ListFilling && applyTimeSpanText(text)) redraw();
}

void SetLogY() {
    Settings& s = settings();
    PlotState& p = Plot();
    const bool logarithmic = s.mnuLogY();
    if (logarithmic == p.logScaleApplied) return;
    std::swap(p.AMin, p.otherAMin);
    std::swap(p.AMax, p.otherAMax);
    if (logarithmic) {
        if (p.AMin.isEmpty()) p.AMin = 0.1;
        if (p.AMax.isEmpty()) p.AMax = 1000;
        s.chkLogY.set(true);
    } else {
        if (p.AMin.isEmpty()) p.AMin = 0;
        if (p.AMax.isEmpty()) p.AMax = 250;
        s.chkLogY.set(false);
        p.ALines = textValue(s.txtALines());
    }
    s.txtmin.set(p.AMin.toText());
    s.txtmax.set(p.AMax.toText());
    p.logScaleApplied = logarithmic;
}

void toggleRealTime() {
    BoolSetting& mark = settings().mnuRealTime;
    PlotState& p = Plot();
    if (mark()) {
        p.Tunits = p.savedXLabel.withOrigin();
    } else {
        p.savedXLabel = p.Tunits.withOrigin();
        p.Tunits = QStringLiteral("Time");
    }
    mark.set(!mark());
    redraw();
}

namespace {
// The channel a caption names: what follows the menu's or the line's own
// lead-in, so that 7.0 or 1e1 is channel 7 or 10; a caption without either
// lead-in gives its last two characters.
QString chosenChannelText(const QString& caption) {
    for (const QLatin1String lead : {QLatin1String("Auto Scale Channel: "), QLatin1String("Auto Scale Channel - ")})
        if (caption.startsWith(lead, Qt::CaseInsensitive)) return caption.mid(lead.size()).trimmed();
    return caption.right(2).trimmed();
}
} // namespace

void autoScale() {
    const QString caption = session().autoScaleChanCaption;
    const QString upper = caption.toUpper();
    const ChannelTables& t = G().chan;
    double low = 0, high = 0;
    bool found = false;
    if (upper.contains("ALL") || upper.contains("VIEW")) {
        const bool all = upper.contains("ALL");
        const int last = all ? 99 : 9;
        for (int ch = 0; ch <= last; ++ch) {
            const auto i = static_cast<size_t>(ch);
            if (!all && !(*settings().chkShowAnalog[i])()) continue;
            if (!t.AinMax[i].isNumeric()) continue;
            const double lo = textValue(t.AinMin[i].toText()), hi = textValue(t.AinMax[i].toText());
            low = found ? std::min(low, lo) : lo;
            high = found ? std::max(high, hi) : hi;
            found = true;
        }
    } else {
        const std::int64_t ch = roundHalfEven(textValue(chosenChannelText(caption)));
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
    // Statistics past the numbers give no span a page can hold; the refusal
    // is reported, whether the menu or a line asked for the scaling.
    if (!runStep([&] { requireFiniteSpan(low, high); }, true)) return;
    p.AMax = high;
    p.AMin = low;
    redraw();
}

namespace {
// The double, halve and shift commands move a limit by at most twice the
// span, or ten times a limit on the logarithmic scale; they are refused
// where that could leave no finite span.
void requireRoomToMove(const Value& low, const Value& high) {
    const double a = low.toNumber(), b = high.toNumber();
    const double furthest = 10 * (std::abs(a) + std::abs(b)) + 2 * std::abs(b - a);
    finiteOrOverflow(furthest * kScaleRoom);
}

// The decade of a limit on the logarithmic scale; a limit of 0 or less is
// first repaired as LogC does.
double decade(Value& limit) {
    LogC(limit);
    return std::log10(limit.toNumber());
}

// Whether a step may move these limits; a refusal is reported, whichever of
// the menu, the tool bar or a line asked for the step.
bool roomToMove(const Value& low, const Value& high) {
    return runStep([&] { requireRoomToMove(low, high); }, true);
}
bool roomToMoveAnalog() { return roomToMove(Plot().AMin, Plot().AMax); }
bool roomToMoveTime() { return roomToMove(Plot().TMin, Plot().TMax); }

// A step that would leave the span at nothing is refused and reported, and
// the span stays: a halving narrower than the numbers can tell from the
// minimum, which no doubling widens again, or a doubling of limits typed
// equal, which twice nothing leaves as they are. New limits give the axis
// its span again.
bool spanLeft(double low, double high, const char* refusal) {
    return runStep(
        [&] {
            if (high == low) throw RuntimeError(QString::fromLatin1(refusal));
        },
        true);
}
} // namespace

void doubleAnalogSpan() {
    if (!roomToMoveAnalog()) return;
    PlotState& p = Plot();
    if (p.logY) p.AMax = std::pow(10.0, decade(p.AMax) + 1);
    else if (!spanLeft(num(p.AMin), num(p.AMax), "The span is 0 and cannot be doubled")) return;
    else p.AMax = num(p.AMin) + 2 * (num(p.AMax) - num(p.AMin));
    redraw();
}

void halveAnalogSpan() {
    if (!roomToMoveAnalog()) return;
    PlotState& p = Plot();
    if (p.logY) {
        p.AMax = std::pow(10.0, decade(p.AMax) - 1);
    } else {
        const double high = num(p.AMin) + (num(p.AMax) - num(p.AMin)) / 2;
        if (!spanLeft(num(p.AMin), high, "The span cannot be halved any further")) return;
        p.AMax = high;
    }
    redraw();
}

void doubleTimeSpan() {
    if (!roomToMoveTime()) return;
    PlotState& p = Plot();
    if (!spanLeft(num(p.TMin), num(p.TMax), "The span is 0 and cannot be doubled")) return;
    p.TMax = num(p.TMin) + 2 * (num(p.TMax) - num(p.TMin));
    redraw();
}

void halveTimeSpan() {
    if (!roomToMoveTime()) return;
    PlotState& p = Plot();
    const double high = num(p.TMin) + (num(p.TMax) - num(p.TMin)) / 2;
    if (!spanLeft(num(p.TMin), high, "The span cannot be halved any further")) return;
    p.TMax = high;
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

void shiftUp() {
    if (!roomToMoveAnalog()) return;
    // No serial receive event may run inside this redraw.
    links().SerialComm->setRThreshold(0);
    shiftAnalog(-1, 0.5 - 1);
    redraw();
    links().SerialComm->setRThreshold(1);
}

void shiftDown() {
    if (!roomToMoveAnalog()) return;
    shiftAnalog(1, 1.5);
    redraw();
}

void shiftLeft() {
    if (!roomToMoveTime()) return;
    shiftTime(1);
    redraw();
}

void shiftRight() {
    if (!roomToMoveTime()) return;
    shiftTime(-1);
    redraw();
}
