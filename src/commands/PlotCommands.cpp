/*
 * Turns menu clicks into plot engine calls. Most commands forward straight to one engine verb,
 * while the channel prompt and the three percentage prompts read text first. The percentage
 * prompts share askPercent, which shows the amount in force, passes the typed value to a setter
 * that reports whether it took it, and logs a refused answer through the session's ErrText and
 * ErrLog. The channel prompt sets only the caption that names the auto-scale channel.
 */
#include "commands/PlotCommands.h"
#include "commands/CommandPrompts.h"
#include "core/ErrorLog.h"
#include "plot/PlotEngine.h"
#include "state/Session.h"

namespace {

// The percent prompts keep the amount in force when the answer is no usable
// percentage (a cancel included).
void askPercent(const QString& prompt, double current, bool (*set)(double)) {
    const std::optional<QString> answer = askText(prompt, numberText(current));
    // A cancelled prompt returns with nothing logged; any answer, an empty one too, goes on to the
    // setter.
    if (!answer) return;
    if (set(textValue(*answer))) return;
    session().ErrText = "A percentage from 1 to 100 is needed, not " + *answer;
    ErrLog();
}

} // namespace

void mnuReset_Click() { ResetPlot(); }
void mnuClrDraw_Click() { clearConstantDrawings(); }
void mnuRealTime_Click() { toggleRealTime(); }
void mnuAutoScale_Click() { autoScale(); }

void mnuAutoScaleChan_Click() {
    const QString answer = prompts()
                               .inputBox("Enter the Channel number to AutoScale to (0-99)\r\n'All' for channels 0 to "
                                         "99\r\n'Plot' for only visible plotting channels.",
                                         QString(), QString())
                               .trimmed();
    const QString upper = answer.toUpper();
    // The prompt offers 'Plot' for what the scaling knows as "VIEW".
    if (upper == QLatin1String("PLOT")) {
        setAutoScaleChanCaption("Auto Scale Channel: VIEW");
        return;
    }
    // Example: '42' passes the 0 to 99 check and sets 'Auto Scale Channel: 42', while '150' or
    // '-1' leaves the caption as it was; text holding VIEW or ALL in any case, such as 'all',
    // passes too.
    if (isNumericText(answer)) {
        const double ch = textValue(answer);
        if (ch < 0 || ch > 99) return;
    } else if (!upper.contains("VIEW") && !upper.contains("ALL")) {
        return;
    }
    // The caption keeps the answer as typed after trimming, not upper-cased.
    setAutoScaleChanCaption("Auto Scale Channel: " + answer);
}

void mnuShiftAamount_Click() {
    // The lambdas capture nothing, so they convert to the plain function pointer askPercent takes;
    // each binds its setter's caption prefix.
    askPercent("Enter the % to shift the plot at Max", session().autoShiftPct,
               [](double v) { return setAutoShiftPct(v, "Automatic shift plot amount ("); });
}

void mnuShiftvar_Click() {
    askPercent("Enter the % to shift the plot using buttons:", session().manualShiftPct,
               [](double v) { return setManualShiftPct(v, "Manual Shift plot amount ("); });
}

void mnuFlushAmount_Click() { askPercent("Enter the % to shift the plot at Max", session().flushPct, setFlushPct); }

void mnuLogY_Click() { applyLogYScale(); }
void mnuDoubleA_Click() { doubleAnalogSpan(); }
void mnuHalfA_Click() { halveAnalogSpan(); }
void mnuDoubleT_Click() { doubleTimeSpan(); }
void mnuHalveT_Click() { halveTimeSpan(); }
void mnuShiftUp_Click() { shiftUp(); }
void mnuShiftDown_Click() { shiftDown(); }
void mnuShiftLeft_Click() { shiftLeft(); }
void mnuShiftRight_Click() { shiftRight(); }
void mnuRGAP_Click() { toggleRightGap(); }
void mnuTGAP_Click() { toggleTopGap(); }
void mnuShowTool_Click() { toggleToolBar(); }
void mnuShowStatus_Click() { toggleStatusStrip(); }
void mnuDraw0_Click() { drawOnPage(0); }
void mnuDraw1_Click() { drawOnPage(1); }
void mnuView0_Click() { viewPage(0); }
void mnuView1_Click() { viewPage(1); }
