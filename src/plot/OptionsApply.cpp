#include "plot/AxisLimits.h"
#include "plot/OptionsApply.h"
#include "core/Caption.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "links/BinaryFrames.h"
#include "plot/Conversions.h"
#include "plot/PlotEngine.h"
#include "core/PlotState.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <cmath>

namespace {
// A point count the store cannot take is reported; the limit in force stays.
void refusePointCount(const QString& typed) {
    session().ErrText = QString("Max Data Points must lie from 1 to %1: ").arg(kMostPoints) + typed;
    ErrLog();
}

// Seconds per unit of the time boxes; 0 while no unit option is chosen.
double boxUnit() {
    const Settings& s = settings();
    return s.optSec() ? 1 : s.optMin() ? 60 : s.optHr() ? 3600 : 0;
}
} // namespace

QString timeBoxSeconds(const QString& text) {
    const double unit = boxUnit();
    if (unit == 0 || unit == 1 || !isNumericText(text)) return text;
    return numberText(textValue(text) * unit);
}

QString timeBoxText(double seconds) {
    const double unit = boxUnit();
    return numberText(unit == 0 ? seconds : seconds / unit);
}

void OK_Click() {
    if (!runStep([] { applyAxes(); })) engineView().logEntry("An error occurred setting the scales");
}

void applyAxes() {
    PlotState& p = Plot();
    Settings& s = settings();
    // Set as "!TITL" sets it, not queued as a line: a title may hold line
    // breaks or markers that would run as instructions of their own. The
    // box's title is whose the box holds it as: a title the person left as
    // the plot gave it stays that plot's.
    setPlotTitle(s.txtTitle.text());
    // Clock time switched on here keeps the X label aside, as the menu does,
    // for the menu to bring back when it ends clock time.
    if (s.chkRealTime() && !s.mnuRealTime()) p.savedXLabel = p.Tunits.withOrigin();
    s.mnuRealTime.set(s.chkRealTime());
    // The limits in force belong to the scale last switched to; when this
    // apply changes the scale, they are kept as the other scale's pair, so
    // that the menu's next switch starts from the scale set here.
    const Value inForceMin = p.AMin, inForceMax = p.AMax;
    // Limits with no finite span between them are refused, as the axis
    // instructions refuse them: no point could be placed on such an axis.
    if (s.chkLogY()) {
        // The typed limits, when the logarithmic scale can take them.
        const double low = decadeLimit(textValue(s.txtmin()), 1);
        const double high = decadeLimit(textValue(s.txtmax()), 1000);
        setAnalogLimits(low, high);
        s.mnuLogY.set(true);
    }
    const double low = textValue(s.txtmin()), high = textValue(s.txtmax());
    requireFiniteSpan(low, high);
    // Refused limits keep the scale in force with the limits.
    if (!s.chkLogY()) s.mnuLogY.set(false);
    setAnalogLimits(low, high);
    if (s.mnuLogY() != p.logScaleApplied) {
        p.otherAMin = inForceMin;
        p.otherAMax = inForceMax;
        p.logScaleApplied = s.mnuLogY();
    }
    const double unit = boxUnit();
    if (unit != 0) {
        setTimeLimits(textValue(s.txtTimeMin()) * unit, textValue(s.txtTimeMax()) * unit);
        p.TDiv = unit;
    }
    p.Tunits.assign(s.txtXlabel(), s.txtXlabel.origin());
    p.Aunits.assign(s.txtYLabel(), s.txtYLabel.origin());
    p.AMul = textValue(s.txtMult());
    p.ALines = textValue(s.txtALines());
    p.TLines = textValue(s.txtTLines());
    engineView().spanChosen(false, s.txtmin() + "," + s.txtmax());
    engineView().spanChosen(true, s.txtTimeMin() + "," + s.txtTimeMax());
    redraw();
}

void setChannelZeroMultiplier(double multiplier, const SettingStep& step) {
    // Past the numbers, every later value of the channel would be endless.
    step([&] { settings().txtAinSpan[0]->set(numberText(finiteOrOverflow(multiplier))); });
    step([&] { G().chan.ChanSpan[0] = finiteOrOverflow(multiplier); });
    step([&] { settings().txtMult.set(numberText(finiteOrOverflow(multiplier))); });
}

void cmdColorSet_Click() {
    PlotState& p = Plot();
    ChannelTables& t = G().chan;
    const Settings& s = settings();
    p.GridColor = ColorValue(s.picColorGrid());
    p.AnalogColor = ColorValue((*s.PicColorAnalog[0])());
    p.DigitalColor = ColorValue(s.PicColorDigital());
    p.PlotBackColor = ColorValue(s.PicColorBack());
    p.PlotTextColor = ColorValue(s.picColorText());
    p.MGridColor = ColorValue(s.picColormGrid());
    for (size_t i = 0; i < 10; ++i) {
        t.ChanColor[i] = double(ColorValue((*s.PicColorAnalog[i])()));
        t.ChanSpan[i] = Value((*s.txtAinSpan[i])());
        t.ChanOffset[i] = Value((*s.txtAinOffset[i])());
    }
    // Entry i of a width list shows the width i + 1, typed beyond the list
    // as well; a list without a usable width keeps the width in force.
    auto width = [](const IntSetting& entry, double& out) {
        const int i = entry();
        const double w = i >= 0 ? double(i) + 1 : 0;
        if (validPenWidth(w)) out = w;
    };
    width(s.cboAWidth, p.AnalogWidth);
    width(s.cboDWidth, p.DigitalWidth);
    width(s.cboGridWidth, p.GridWidth);
    p.BIMG.assign(s.txtPlotImage(), s.txtPlotImage.origin());
    redraw();
}

void cmdSetData_Click() {
    Session& state = session();
    Settings& s = settings();
    s.mnuUseBinary.set(s.optBinary()); // the port's input mode follows it (links/SerialLink.h)
    s.mnuUseChecksum.set(s.chkUseChecksum());
    s.mnuSpecialParse.set(s.optParse());
    G().ParseChar = s.txtParseChar();
    const double points = textValue(s.txtMaxDataPoints());
    if (!validPointCount(points)) {
        refusePointCount(s.txtMaxDataPoints());
    } else if (const int limit = static_cast<int>(roundHalfEven(points)); limit != Plot().MaxPoints) {
        Plot().MaxPoints = limit;
        ResetPlot();
    }
    // The receivers read whole bytes only, and a plot saved with another
    // count would write a "!NUMB" its reopening refuses.
    const double bytes = textValue(s.txtBinNum());
    if (validFrameBytes(bytes)) {
        state.lenBinary = static_cast<int>(bytes);
    } else {
        state.ErrText = "Number of Bytes must be a whole number from 1 to 32767: " + s.txtBinNum();
        ErrLog();
    }
    engineView().binaryFrameSizeShown(shortText(state.lenBinary));
}

void takeStoredPointLimit(const QString& absent) {
    Settings& s = settings();
    s.loadMaxDataPoints(absent);
    if (!validPointCount(textValue(s.txtMaxDataPoints()))) {
        refusePointCount(s.txtMaxDataPoints());
        s.txtMaxDataPoints.set(absent);
    }
    Plot().MaxPoints = static_cast<int>(roundHalfEven(textValue(s.txtMaxDataPoints())));
}
