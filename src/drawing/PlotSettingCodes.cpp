// Plot-setting codes: they change a setting of the plot or of the windows
// and draw nothing. A changed axis, label or mode shows at the next grid
// drawing or redraw; kept or stored, a setting is applied again at every replay.
//
// Text from a line is shown only in plain-text places: the caption, the
// status box and the configuration boxes show it exactly as written.
#include "core/Caption.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "drawing/DrawCall.h"
#include "core/FieldSplit.h"
#include "plot/AxisLimits.h"
#include "plot/PlotColors.h"
#include "plot/Conversions.h"
#include "plot/OptionsApply.h"
#include "plot/Page.h"
#include "plot/PlotEngine.h"
#include "core/PlotState.h"
#include "shared/Colors.h"
#include "macro/ValueSources.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "state/Settings.h"

namespace {

// The usual returned text: prefix, code, blank, the argument text.
void echo(DrawCall& c) { c.result = c.Dtype + c.code() + u' ' + c.args(); }

void channelColourCode(DrawCall& c) {
    parseData(c.args());
    const QStringList& fields = G().ParsedFields;
    const QString colourText = fields.value(1);
    const std::int64_t channel = roundHalfEven(textValue(fields.value(0)));
    const auto& colours = settings().PicColorAnalog;
    if (channel < 0 || channel >= static_cast<std::int64_t>(colours.size())) throw RuntimeError("Subscript out of range");
    const std::optional<ColorSpec> spec = colorField(colourText);
    if (!spec) throw RuntimeError("Type mismatch");
    const std::int64_t colour = requireColor(spec->color());
    if (!isDrawableColor(colour)) throw RuntimeError("Invalid property value");
    colours[static_cast<size_t>(channel)]->set(colour);
    // A palette colour is kept as its value, a written one as its text.
    G().chan.ChanColor[static_cast<size_t>(channel)] =
        spec->form == ColorSpec::Form::Index ? Value(static_cast<double>(colour)) : Value(colourText);
}

void fontCode(DrawCall& c) {
    c.page().setFontName(c.args());
    echo(c);
}

void backgroundCode(DrawCall& c) {
    Plot().BIMG = c.args();
    // The configuration window's picture box follows: its colour "Set"
    // applies the box, and would otherwise put an older picture back.
    settings().txtPlotImage.set(c.args());
    echo(c);
}

void analogSpanCode(DrawCall& c) {
    engineView().showAnalogSpan(c.args());
    echo(c);
}

// A limit is set as the axis instructions set it: one with no finite span
// to the other end in force is refused, as the plot could draw no grid or
// scale on it.
void limitCode(DrawCall& c, void (*set)(double)) {
    set(textValue(c.args()));
    echo(c);
}

void plotModeCode(DrawCall& c) {
    const double mode = textValue(c.args());
    Settings& s = settings();
    if (mode == 0 || mode == 1) {
        const bool full = mode == 1;
        Plot().plotMode = full ? 1 : 0;
        (full ? s.mnuArea2 : s.mnuArea1).set(true);
        (full ? s.mnuArea1 : s.mnuArea2).set(false);
    }
    echo(c);
}

void timeSpanCode(DrawCall& c) {
    QString text = c.args();
    const QString converted = TConvert(text);
    const double tMax = textValue(converted);
    // The axis runs from the time minimum in force, which stays.
    setTimeMax(tMax);
    engineView().showTimeSpan("0," + c.args());
    echo(c);
    // A clock time counts from this plot's start: a kept or stored line
    // carries the seconds it came to, since a reopened plot starts at
    // another time and would put the axis end elsewhere.
    if (converted != c.args() && c.Dtype != QLatin1String("~")) c.result = c.Dtype + c.code() + u' ' + numberText(tMax);
}

void multiplierCode(DrawCall& c) {
    // A failing write ends the line, reported once, before anything changed.
    setChannelZeroMultiplier(textValue(c.args()), [](const std::function<void()>& write) { write(); });
    echo(c);
}

void squareDigitalCode(DrawCall& c) {
    const bool on = switchOn(c.args());
    settings().mnuSquareDig.set(on);
    echo(c);
}

void rightGapCode(DrawCall& c) {
    const bool on = switchOn(c.args());
    session().rightGap = on ? 3 : 1;
    settings().mnuRGAP.set(on);
    echo(c);
}

void clearStatisticsCode(DrawCall& c) {
    clearMinMax();
    c.result = c.Dtype + c.code();
}

void clearOnResetCode(DrawCall& c) {
    settings().chkRstMMClear.set(switchOn(c.args()));
    echo(c);
}

void userStatusCode(DrawCall& c) {
    valuesource::setUserStatusText(c.args());
    echo(c);
}

void shiftCode(DrawCall& c) {
    const bool on = switchOn(c.args());
    settings().mnuShiftLeftMax.set(on); // also the tool bar's "Shift"
    echo(c);
}

void textSettingCode(DrawCall& c, Tagged<QString> PlotState::*setting) {
    Plot().*setting = c.args();
    echo(c);
}

void timeUnitCode(DrawCall& c) {
    Plot().TDiv = requireTimeDivisor(textValue(c.args()));
    echo(c);
}


void titleCode(DrawCall& c) {
    Plot().plotTitle = c.args();
    settings().txtTitle.set(c.args());
    setMainCaption(c.args() + QLatin1String("  "));
    echo(c);
}

} // namespace

void registerPlotSettingCodes() {
    registerDrawCode("ACLR", channelColourCode);
    registerDrawCode("FONT", fontCode);
    registerDrawCode("BIMG", backgroundCode);
    registerDrawCode("SPAN", analogSpanCode);
    registerDrawCode("AMAX", [](DrawCall& c) { limitCode(c, setAnalogMax); });
    registerDrawCode("AMIN", [](DrawCall& c) { limitCode(c, setAnalogMin); });
    registerDrawCode("PMOD", plotModeCode);
    registerDrawCode("TMAX", timeSpanCode);
    registerDrawCode("AMUL", multiplierCode);
    registerDrawCode("SQRD", squareDigitalCode);
    registerDrawCode("RGAP", rightGapCode);
    registerDrawCode("CLMM", clearStatisticsCode);
    registerDrawCode("CMMR", clearOnResetCode);
    registerDrawCode("USRS", userStatusCode);
    registerDrawCode("STAT", userStatusCode);
    registerDrawCode("SHFT", shiftCode);
    registerDrawCode("XLBL", [](DrawCall& c) { textSettingCode(c, &PlotState::Tunits); });
    registerDrawCode("TDIV", timeUnitCode);
    registerDrawCode("YLBL", [](DrawCall& c) { textSettingCode(c, &PlotState::Aunits); });
    registerDrawCode("TITL", titleCode);
}
