// The plot-state instructions: refresh, new plot, reset, the size of the
// point store, the kept drawing list, plotting on or off and the rules for
// the plot's maximum. The rules are the settings that menu check marks and
// tool bar buttons show, which these set exactly as the menu commands do;
// the status bar then shows the new state.
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "interpreter/Instructions.h"
#include "plot/PlotEngine.h"
#include "core/PlotState.h"
#include "state/Session.h"
#include "state/Settings.h"

namespace {

void step(const std::function<void()>& f) { runStep(f, true); }

// Checks the first item and unchecks the second.
void choose(BoolSetting Settings::*on, BoolSetting Settings::*off) {
    Settings& s = settings();
    step([&] {
        (s.*on).set(true);
        (s.*off).set(false);
    });
}

void RSET(const Instruction&) {
    step([] { ResetPlot(); });
    // The maximum check after this line must not see the time of the line
    // before the reset.
    session().lineTime = 0;
}

// A store size outside 1 to kMostPoints is refused and the plot kept.
void PNTS(const Instruction& ins) {
    const double points = textValue(ins.P);
    if (!validPointCount(points)) {
        step([&] {
            throw RuntimeError(QString("PNTS -- the number of points must lie from 1 to %1:").arg(kMostPoints) + ins.P);
        });
        return;
    }
    step([&] { Plot().MaxPoints = static_cast<int>(roundHalfEven(points)); });
    step([&] { settings().txtMaxDataPoints.set(ins.P); });
    step([] { ResetPlot(); });
}

void DELL(const Instruction&) {
    int& count = G().drawings.DrawCount;
    if (count > 0) --count;
}

void PLOT(const Instruction& ins) {
    const bool on = switchOn(ins.P);
    const bool wasOn = settings().mnuPlotData();
    step([&] { settings().mnuPlotData.set(on); });
    if (on && !wasOn) step([] { plottingSwitchedOn(); });
}

void stopAtMax(bool on) {
    step([&] { settings().mnuResetStop.set(on); });
}

void MAXT(const Instruction&) {
    choose(&Settings::mnuMaxTimeReset, &Settings::mnuResetPntsMax);
    step([] { updateplotbar(); });
    step([] { updatelogging(); });
}

void MAXP(const Instruction&) {
    choose(&Settings::mnuResetPntsMax, &Settings::mnuMaxTimeReset);
    step([] { updateplotbar(); });
    step([] { updatelogging(); });
}

void AUTT(const Instruction&) {
    choose(&Settings::mnuAutoTime, &Settings::mnuAutoPoints);
    step([] { updatelogging(); });
}

void AUTP(const Instruction&) {
    choose(&Settings::mnuAutoPoints, &Settings::mnuAutoTime);
    step([] { updatelogging(); });
}

// "ASAV", "ASNP", "APRN": an automatic action at the maximum on or off.
void autoAction(BoolSetting Settings::*menu, const Instruction& ins) {
    step([&] { (settings().*menu).set(switchOn(ins.P)); });
    step([] { updatelogging(); });
}

void FLSH(const Instruction& ins) {
    step([&] { settings().mnuCircBuffer.set(switchOn(ins.P)); });
    step([] { updateplotbar(); });
}

// A percentage that is not above 0 means 50; one above 100 (or below 1) is
// refused, reported, and the amount in force kept.
void FAMT(const Instruction& ins) {
    double pct = textValue(ins.P);
    if (pct <= 0) pct = 50;
    step([&] {
        if (!setFlushPct(pct)) throw RuntimeError("FAMT -- percentage must lie from 1 to 100:" + ins.P);
    });
}

} // namespace

void registerPlotStateInstructions() {
    registerInstruction("REFR", [](const Instruction&) { step([] { redraw(); }); });
    registerInstruction("NEWP", [](const Instruction&) { step([] { newplot(); }); });
    registerInstruction("RSET", RSET);
    registerInstruction("PNTS", PNTS);
    registerInstruction("CLRC", [](const Instruction&) { step([] { clearConstantDrawings(); }); });
    registerInstruction("DELL", DELL);
    registerInstruction("PLOT", PLOT);
    registerInstruction("MAXS", [](const Instruction&) { stopAtMax(true); });
    registerInstruction("MAXR", [](const Instruction&) { stopAtMax(false); });
    registerInstruction("MAXT", MAXT);
    registerInstruction("MAXP", MAXP);
    registerInstruction("AUTT", AUTT);
    registerInstruction("AUTP", AUTP);
    registerInstruction("ASAV",
                        [](const Instruction& ins) { autoAction(&Settings::mnuAutoSave, ins); },
                        Reach::Outside);
    registerInstruction("ASNP",
                        [](const Instruction& ins) { autoAction(&Settings::mnuAutoSnap, ins); },
                        Reach::Outside);
    registerInstruction("APRN",
                        [](const Instruction& ins) { autoAction(&Settings::mnuAutoPrint, ins); },
                        Reach::Outside);
    registerInstruction("FLSH", FLSH);
    registerInstruction("FAMT", FAMT);
}
