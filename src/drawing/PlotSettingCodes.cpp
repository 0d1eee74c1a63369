// Plot-setting codes: they change a setting of the plot or of the windows
// and draw nothing. A changed axis, label or mode shows at the next grid
// drawing or redraw; kept or stored, a setting is applied again at every replay.
//
// Text from a line is shown only in plain-text places: the caption, the
// status box and the configuration boxes show it exactly as written.
#include "core/Caption.h"
#include "core/ErrorLog.h"
#include "core/Forms.h"
#include "core/Globals.h"
#include "core/frmMain.h"
#include "drawing/DrawCall.h"
#include "interpreter/FieldSplit.h"
#include "interpreter/PlotColors.h"
#include "plot/Conversions.h"
#include "plot/Page.h"
#include "plot/PlotState.h"
#include "shared/Colors.h"
#include "state/Session.h"
#include "windows/ColorBox.h"
#include "windows/frmOptions.h"
#include "windows/frmValues.h"
#include <QAction>
#include <QComboBox>
#include <QLineEdit>

namespace {

// The usual returned text: prefix, code, blank, the argument text.
void echo(DrawCall& c) { c.result = c.Dtype + c.code() + u' ' + c.args(); }

template <typename W> W& control(W* w) {
    if (!w) throw RuntimeError("Object required");
    return *w;
}

void check(QAction* item, bool on) { control(item).setChecked(on); }

// Adds the entry to a span list unless it is there, then shows it. The
// list's own handlers stand still meanwhile: showing an entry is not picking it.
void showSpan(QComboBox* list, const QString& entry) {
    QComboBox& box = control(list);
    G().ListFilling = kTrue;
    constexpr auto exact = Qt::MatchExactly | Qt::MatchCaseSensitive;
    if (box.findText(entry, exact) < 0) box.addItem(entry);
    box.setCurrentIndex(box.findText(entry, exact));
    G().ListFilling = kFalse;
}

void channelColourCode(DrawCall& c) {
    parseData(c.args());
    const QStringList& fields = G().ParsedFields;
    const QString colourText = fields.value(1);
    const std::int64_t channel = roundHalfEven(textValue(fields.value(0)));
    const auto& boxes = OptionsForm().PicColorAnalog;
    if (channel < 0 || channel >= static_cast<std::int64_t>(boxes.size())) throw RuntimeError("Subscript out of range");
    const std::optional<ColorSpec> spec = colorField(colourText);
    if (!spec) throw RuntimeError("Type mismatch");
    const std::int64_t colour = requireColor(spec->color());
    boxes[static_cast<size_t>(channel)]->setBackColor(colour);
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
    echo(c);
}

void analogSpanCode(DrawCall& c) {
    showSpan(MainForm().cboASpans, c.args());
    echo(c);
}

void limitCode(DrawCall& c, Value PlotState::*limit, QLineEdit* frmOptions::*box) {
    const double v = textValue(c.args());
    Plot().*limit = v;
    control(OptionsForm().*box).setText(numberText(v));
    echo(c);
}

void plotModeCode(DrawCall& c) {
    const double mode = textValue(c.args());
    frmMain& m = MainForm();
    if (mode == 0 || mode == 1) {
        const bool full = mode == 1;
        Plot().plotMode = full ? 1 : 0;
        check(full ? m.mnuArea2 : m.mnuArea1, true);
        check(full ? m.mnuArea1 : m.mnuArea2, false);
    }
    echo(c);
}

void timeSpanCode(DrawCall& c) {
    QString text = c.args();
    const double tMax = textValue(TConvert(text));
    Plot().TMax = tMax;
    showSpan(MainForm().cboTSpans, "0," + c.args());
    control(OptionsForm().txtTimeMax).setText(numberText(tMax));
    echo(c);
}

void multiplierCode(DrawCall& c) {
    const double v = textValue(c.args());
    G().chan.ChanSpan[0] = v;
    frmOptions& o = OptionsForm();
    control(o.txtAinSpan[0]).setText(numberText(v));
    control(o.txtMult).setText(numberText(v));
    echo(c);
}

void squareDigitalCode(DrawCall& c) {
    const bool on = switchOn(c.args());
    check(MainForm().mnuSquareDig, on);
    Plot().squareDigital = on;
    echo(c);
}

void rightGapCode(DrawCall& c) {
    const bool on = switchOn(c.args());
    frmMain& m = MainForm();
    session().rightGap = on ? 3 : 1;
    check(m.mnuRGAP, on);
    echo(c);
}

void clearStatisticsCode(DrawCall& c) {
    ValuesForm().cmdClearMM_Click();
    c.result = c.Dtype + c.code();
}

void clearOnResetCode(DrawCall& c) {
    control(ValuesForm().chkRstMMClear).setChecked(switchOn(c.args()));
    echo(c);
}

void userStatusCode(DrawCall& c) {
    control(MainForm().txtUserStatus).setText(c.args());
    echo(c);
}

void shiftCode(DrawCall& c) {
    const bool on = switchOn(c.args());
    frmMain& m = MainForm();
    check(m.tbShift, on);
    check(m.mnuShiftLeftMax, on);
    echo(c);
}

void textSettingCode(DrawCall& c, QString PlotState::*setting) {
    Plot().*setting = c.args();
    echo(c);
}

void timeUnitCode(DrawCall& c) {
    Plot().TDiv = textValue(c.args());
    echo(c);
}


void titleCode(DrawCall& c) {
    Plot().plotTitle = c.args();
    control(OptionsForm().txtTitle).setText(c.args());
    setMainCaption(c.args() + QLatin1String("  "));
    echo(c);
}

} // namespace

void registerPlotSettingCodes() {
    registerDrawCode("ACLR", channelColourCode);
    registerDrawCode("FONT", fontCode);
    registerDrawCode("BIMG", backgroundCode);
    registerDrawCode("SPAN", analogSpanCode);
    registerDrawCode("AMAX", [](DrawCall& c) { limitCode(c, &PlotState::AMax, &frmOptions::txtmax); });
    registerDrawCode("AMIN", [](DrawCall& c) { limitCode(c, &PlotState::AMin, &frmOptions::txtmin); });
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
