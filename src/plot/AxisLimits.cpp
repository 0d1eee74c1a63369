#include "plot/AxisLimits.h"
#include "core/PlotState.h"
#include "plot/OptionsApply.h"
#include "plot/PlotEngine.h"
#include "state/Settings.h"

namespace {
void takeAnalogMin(double v) {
    Plot().AMin = v;
    settings().txtmin.set(numberText(v));
}

void takeAnalogMax(double v) {
    Plot().AMax = v;
    settings().txtmax.set(numberText(v));
}

void takeTimeMin(double seconds) {
    PlotState& p = Plot();
    p.TMin = seconds;
    p.tMinSet = toFlag(seconds != 0);
    settings().txtTimeMin.set(timeBoxText(seconds));
}

void takeTimeMax(double seconds) {
    Plot().TMax = seconds;
    settings().txtTimeMax.set(timeBoxText(seconds));
}
} // namespace

// Each end is judged against the other end in force.
void setAnalogMin(double v) { requireFiniteSpan(v, Plot().AMax.toNumber()); takeAnalogMin(v); }
void setAnalogMax(double v) { requireFiniteSpan(Plot().AMin.toNumber(), v); takeAnalogMax(v); }
void setTimeMin(double seconds) { requireFiniteSpan(seconds, Plot().TMax.toNumber()); takeTimeMin(seconds); }
void setTimeMax(double seconds) { requireFiniteSpan(Plot().TMin.toNumber(), seconds); takeTimeMax(seconds); }

void setAnalogLimits(double low, double high) {
    requireFiniteSpan(low, high);
    takeAnalogMin(low);
    takeAnalogMax(high);
}

void setTimeLimits(double low, double high) {
    requireFiniteSpan(low, high);
    takeTimeMin(low);
    takeTimeMax(high);
}
