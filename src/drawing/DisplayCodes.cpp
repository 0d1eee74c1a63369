// Display codes: the pen widths of the analog traces ("AWTH") and of the
// drawing codes ("DWTH"), the grid counts ("GRID") and the emptying of the
// kept drawing lines ("CLRC"). Nothing is redrawn here.
//
// A width that no page accepts would make every later drawing fail, the
// channel values among them, so analog data would be lost without a word;
// such a width is refused where it is set, and the refusal is reported.
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "drawing/DrawCall.h"
#include "core/PlotState.h"
#include "state/Settings.h"

namespace {

[[noreturn]] void refuseWidth(DrawCall& c) {
    c.setErrorText(QStringLiteral("Error in width instruction--"));
    throw RuntimeError("Invalid property value");
}

void analogWidthCode(DrawCall& c) {
    const double width = textValue(c.args());
    if (!validPenWidth(width)) refuseWidth(c);
    Plot().AnalogWidth = width;
    // The width list holds 1 to 10; it shows the width in force or none.
    constexpr std::int64_t kWidths = 10;
    const std::int64_t entry = roundHalfEven(width) - 1;
    settings().cboAWidth.set(entry >= 0 && entry < kWidths ? static_cast<int>(entry) : -1);
    c.result = c.Dtype + "AWTH " + c.args();
}

// 0 stands for the default width 2.
void drawingWidthCode(DrawCall& c) {
    const double width = textValue(c.args());
    if (!(width >= -0.5 && width < 32767.5)) refuseWidth(c);
    Plot().drawingWidth = static_cast<std::int16_t>(roundHalfEven(width));
    c.result = c.Dtype + "DWTH " + c.args();
}

// The time axis's count, then after a comma the value axis's; a count left
// out keeps its value. The boxes show the counts in signed-number text.
void gridCountCode(DrawCall& c) {
    const QString& a = c.args();
    const double timeLines = textValue(a);
    settings().txtTLines.set(shortText(timeLines));
    Plot().TLines = timeLines;
    if (const qsizetype comma = a.indexOf(u','); comma >= 0) {
        const double valueLines = textValue(a.mid(comma + 1));
        settings().txtALines.set(shortText(valueLines));
        Plot().ALines = valueLines;
    }
    c.result = c.Dtype + "GRID " + a;
}

void clearKeptCode(DrawCall& c) {
    DrawListStore& d = G().drawings;
    d.DrawCount = 0;
    d.DrawList[0].clear();
    c.result = c.Dtype + "CLRC";
}

} // namespace

void registerDisplayCodes() {
    registerDrawCode("AWTH", analogWidthCode);
    registerDrawCode("DWTH", drawingWidthCode);
    registerDrawCode("GRID", gridCountCode);
    registerDrawCode("CLRC", clearKeptCode);
}
