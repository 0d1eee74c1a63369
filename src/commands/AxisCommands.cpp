#include "commands/AxisCommands.h"
#include "commands/CommandPrompts.h"
#include "commands/MenuTree.h"
#include "core/ErrorLog.h"
#include "core/PlotState.h"
#include "plot/AxisLimits.h"
#include "plot/Conversions.h"
#include "plot/OptionsApply.h"
#include "plot/PlotEngine.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <QAction>

namespace {

struct SpanPrompt {
    const char* prompt;
    Value PlotState::*limit;
    void (*set)(double);
    bool analog;
};

constexpr SpanPrompt kAMin{"Please enter the Analog Minimum value", &PlotState::AMin, setAnalogMin, true};
constexpr SpanPrompt kAMax{"Please enter the Analog Maximum value", &PlotState::AMax, setAnalogMax, true};
constexpr SpanPrompt kTMin{"Please enter the Time Minimum value", &PlotState::TMin, setTimeMin, false};
constexpr SpanPrompt kTMax{"Please enter the Time Maximum value", &PlotState::TMax, setTimeMax, false};

// The logarithmic scale takes only whole decades; another answer gives the
// scale's own default limit, which is what the grid would correct it to.
void toDecade(const SpanPrompt& sp, double& v) {
    // Nothing at or below 0 lies on the scale: it is judged by the minimum.
    if (!(v > 0)) v = Plot().AMin.toNumber();
    if (decadeLimit(v, 0) == v) return;
    v = sp.limit == &PlotState::AMin ? 0.1 : 1000;
}

void askSpan(const SpanPrompt& sp) {
    PlotState& p = Plot();
    const std::optional<QString> answer = askNumber(QString::fromLatin1(sp.prompt), (p.*sp.limit).toText());
    if (!answer) return;
    double v = textValue(*answer);
    if (sp.analog && settings().mnuLogY()) toDecade(sp, v);
    if (!runStep([&] { sp.set(v); }, true)) return;
    redraw();
}

// The box first, then the count, as typed; the grid guards counts below 1.
void askGrid(const char* prompt, TextSetting& box, Value& lines) {
    const std::optional<QString> answer = askNumber(QString::fromLatin1(prompt), box());
    if (!answer) return;
    box.set(*answer);
    lines = textValue(*answer);
    redraw();
}

// The spans stay in seconds; the option button's own rule writes the
// configuration's X label.
void timeBase(double divisor, const QString& unit, BoolSetting& option) {
    if (settings().mnuRealTime()) toggleRealTime();
    PlotState& p = Plot();
    p.TDiv = divisor;
    p.Tunits = unit;
    Settings& s = settings();
    for (BoolSetting* o : {&s.optSec, &s.optMin, &s.optHr})
        if (o != &option) o->set(false);
    option.set(true);
    // The configuration reads its time boxes in the chosen unit.
    s.txtTimeMin.set(timeBoxText(p.TMin.toNumber()));
    s.txtTimeMax.set(timeBoxText(p.TMax.toNumber()));
    redraw();
}

void askLabel(const char* prompt, Tagged<QString>& label) {
    const std::optional<QString> answer = askText(QString::fromLatin1(prompt), label.withOrigin().value);
    if (!answer) return;
    label = *answer;
    redraw();
}

} // namespace

void mnuAmin_Click() { askSpan(kAMin); }
void mnuAmax_Click() { askSpan(kAMax); }
void mnuTmin_Click() { askSpan(kTMin); }
void mnuTmax_Click() { askSpan(kTMax); }

void mnuGridX_Click() {
    askGrid("Please enter the number of grid lines for the X Axis", settings().txtTLines, Plot().TLines);
}

void mnuGridY_Click() {
    askGrid("Please enter the number of grid lines for the Y Axis", settings().txtALines, Plot().ALines);
}

void mnuSec_Click() { timeBase(1, QStringLiteral("Seconds"), settings().optSec); }
void mnuMin_Click() { timeBase(60, QStringLiteral("Minutes"), settings().optMin); }
void mnuHours_Click() { timeBase(3600, QStringLiteral("Hours"), settings().optHr); }

void mnuCustomTime_Click() { askLabel("Enter a custom label for X axis:", Plot().Tunits); }
void mnuYlabel_Click() { askLabel("Enter a label for Y axis:", Plot().Aunits); }

void mnuValueMask_Click() {
    Tagged<QString>& mask = session().analogMask;
    const std::optional<QString> answer =
        askText(QStringLiteral("Enter a mask for analog values"), mask.withOrigin().value);
    if (!answer) return;
    mask = *answer;
    if (QAction* item = menuItem(QStringLiteral("mnuValueMask"))) item->setText("Decimal Mask (" + *answer + ")...");
    redraw();
}
