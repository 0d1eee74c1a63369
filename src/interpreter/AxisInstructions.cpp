// The axis instructions: spans, time unit, labels, grid line counts, the
// logarithmic and clock-time axes, coordinate mode and gaps, automatic
// scaling, stepwise shifts and the shift amounts. Each leaves the settings
// and span lists as the menu command or configuration entry would, so the
// menus and boxes show the same; most end with a redraw.
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "documents/PlotFileText.h"
#include "interpreter/Instructions.h"
#include "plot/AxisLimits.h"
#include "plot/Conversions.h"
#include "plot/OptionsApply.h"
#include "plot/PlotEngine.h"
#include "core/PlotState.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <cmath>

namespace {

// A failing step is reported and the next one still runs.
void step(const std::function<void()>& f) { runStep(f, true); }
void redrawStep() { step([] { redraw(); }); }

double value(const QString& P) { return textValue(P); }

// Analog limits.
void setAMax(const Instruction& ins) {
    step([&] { setAnalogMax(value(ins.P)); });
    redrawStep();
}

void setAMin(const Instruction& ins) {
    step([&] { setAnalogMin(value(ins.P)); });
    redrawStep();
}

void SPAN(const Instruction& ins) {
    step([&] {
        if (const qsizetype comma = ins.P.indexOf(u','); comma >= 0)
            requireFiniteSpan(value(ins.P.left(comma)), value(ins.P.mid(comma + 1)));
        engineView().spanChosen(false, ins.P);
        applyAnalogSpanText(ins.P);
    });
    redrawStep();
}

// Time span 0 .. P in the current time unit. A clock time or a kept time
// is a moment, in seconds since the plot started: the axis ends at it, and
// the span list shows it in the unit.
void setTMax(const Instruction& ins) {
    step([&] {
        PlotState& p = Plot();
        QString field = ins.P;
        const QString converted = TConvert(field);
        const double v = textValue(converted);
        const bool moment = converted != ins.P && p.TDiv != 0 && std::isfinite(p.TDiv);
        // A number is in the time unit, which may carry it past the numbers.
        requireFiniteSpan(0, moment ? v : v * p.TDiv);
        const QString span = "0," + numberText(moment ? v / p.TDiv : v);
        engineView().spanChosen(true, span);
        applyTimeSpanText(span);
        if (moment) setTimeMax(v);
    });
    redrawStep();
}

// Time minimum in seconds; the maximum stays.
void setTMin(const Instruction& ins) {
    step([&] {
        QString field = ins.P;
        setTimeMin(textValue(TConvert(field)));
    });
    redrawStep();
}

void TDIV(const Instruction& ins) {
    step([&] { Plot().TDiv = requireTimeDivisor(value(ins.P)); });
    redrawStep();
}

void XLBL(const Instruction& ins) {
    step([&] { Plot().Tunits = withoutKeptMark(ins.P); });
    redrawStep();
}

void YLBL(const Instruction& ins) {
    step([&] { Plot().Aunits = withoutKeptMark(ins.P); });
    redrawStep();
}

void GRID(const Instruction& ins) {
    step([&] {
        const double x = value(ins.P);
        Plot().TLines = x;
        settings().txtTLines.set(shortText(x));
    });
    step([&] {
        const qsizetype comma = ins.P.indexOf(u',');
        if (comma < 0) return;
        const double y = value(ins.P.mid(comma + 1));
        Plot().ALines = y;
        settings().txtALines.set(shortText(y));
    });
    redrawStep();
}

void LOGY(const Instruction& ins) {
    const bool on = switchOn(ins.P);
    step([&] { settings().mnuLogY.set(on); });
    step([&] { settings().chkLogY.set(on); });
    step([] { SetLogY(); });
    redrawStep();
}

void RTIM(const Instruction& ins) {
    Settings& s = settings();
    PlotState& p = Plot();
    if (switchOn(ins.P)) {
        // Switched on again, real time would keep its own "Time" aside and
        // lose the label to bring back; a label set while it is on is kept.
        const bool ownLabel = s.mnuRealTime() && p.Tunits.withOrigin().value == QStringLiteral("Time");
        step([&] { s.mnuRealTime.set(true); });
        step([&] { s.chkRealTime.set(true); });
        step([&] {
            if (!ownLabel) p.savedXLabel = p.Tunits.withOrigin();
            p.Tunits = QStringLiteral("Time");
        });
    } else {
        // Switched off while it is off, nothing was kept aside: the label
        // in force stays rather than giving way to an empty or older one.
        const bool wasOn = s.mnuRealTime();
        step([&] { s.mnuRealTime.set(false); });
        step([&] { s.chkRealTime.set(false); });
        if (wasOn) step([&] { p.Tunits = p.savedXLabel.withOrigin(); });
    }
    redrawStep();
}

void PMOD(const Instruction& ins) {
    const double mode = value(ins.P);
    if (mode == 0 || mode == 1) {
        step([&] {
            Plot().plotMode = static_cast<int>(mode);
            settings().mnuArea1.set(mode == 0);
            settings().mnuArea2.set(mode == 1);
        });
    }
    redrawStep();
}

void RGAP(const Instruction& ins) {
    const bool on = switchOn(ins.P);
    step([&] {
        session().rightGap = on ? 3 : 1;
        settings().mnuRGAP.set(on);
    });
    redrawStep();
}

void TGAP(const Instruction& ins) {
    const bool on = switchOn(ins.P);
    step([&] {
        Plot().topGap = toFlag(on);
        settings().mnuTGAP.set(on);
    });
    redrawStep();
}

// The caption of "Auto Scale Channel" is the stored choice of channels.
void ASCL(const Instruction& ins) {
    step([&] {
        const QString upper = ins.P.toUpper();
        QString choice;
        if (upper.contains("ALL") || upper.contains("VIEW")) {
            choice = ins.P.trimmed();
        } else if (isNumericText(ins.P)) {
            const double ch = value(ins.P);
            if (ch > -1 && ch < 100) choice = numberText(std::floor(ch));
        }
        if (!choice.isEmpty()) setAutoScaleChanCaption("Auto Scale Channel - " + choice);
    });
    step([] { autoScale(); });
}

void SHFT(const Instruction& ins) {
    const bool on = switchOn(ins.P);
    step([&] { settings().mnuShiftLeftMax.set(on); });
}

// A percentage that is not above 0 means the default 50; one above 100 (or
// below 1) is refused, reported, and the amount in force kept.
void percent(const Instruction& ins, bool (*set)(double, const char*)) {
    double pct = value(ins.P);
    if (pct <= 0) pct = 50;
    step([&] {
        if (!set(pct, "Shift amount (")) throw RuntimeError(ins.code + " -- percentage must lie from 1 to 100:" + ins.P);
    });
}

void SAMT(const Instruction& ins) { percent(ins, setAutoShiftPct); }
void PAMT(const Instruction& ins) { percent(ins, setManualShiftPct); }

// The commands refuse, and report, a step that could leave no finite span.
void stepCommand(const char* code, void (*handler)()) {
    registerInstruction(QString::fromLatin1(code), [handler](const Instruction&) { step(handler); });
}

} // namespace

void registerAxisInstructions() {
    for (const char* code : {"AMAX", "YMAX"}) registerInstruction(code, setAMax);
    for (const char* code : {"AMIN", "YMIN"}) registerInstruction(code, setAMin);
    registerInstruction("SPAN", SPAN);
    for (const char* code : {"TMAX", "XMAX"}) registerInstruction(code, setTMax);
    for (const char* code : {"TMIN", "XMIN"}) registerInstruction(code, setTMin);
    registerInstruction("TDIV", TDIV);
    registerInstruction("XLBL", XLBL);
    registerInstruction("YLBL", YLBL);
    registerInstruction("GRID", GRID);
    registerInstruction("LOGY", LOGY);
    registerInstruction("RTIM", RTIM);
    registerInstruction("PMOD", PMOD);
    registerInstruction("RGAP", RGAP);
    registerInstruction("TGAP", TGAP);
    registerInstruction("ASCL", ASCL);
    registerInstruction("SHFT", SHFT);
    registerInstruction("SAMT", SAMT);
    registerInstruction("PAMT", PAMT);
    stepCommand("SFTU", shiftUp);
    stepCommand("SFTD", shiftDown);
    stepCommand("SFTL", shiftLeft);
    stepCommand("SFTR", shiftRight);
    for (const char* code : {"DBLT", "DBLX"}) stepCommand(code, doubleTimeSpan);
    for (const char* code : {"HLVT", "HLVX"}) stepCommand(code, halveTimeSpan);
    for (const char* code : {"DBLA", "DBLY"}) stepCommand(code, doubleAnalogSpan);
    for (const char* code : {"HLVA", "HLVY"}) stepCommand(code, halveAnalogSpan);
}
