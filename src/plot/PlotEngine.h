#pragma once
// Entry points of the plot engine that the rest of the program calls.
#include "core/PlotState.h"
#include "state/Session.h"
#include <QString>
#include <algorithm>

void ResetPlot();
void newplot();
void redraw();
// The end-of-plot rules, run after every interpreted line and every channel
// value with the line time; a reset they make sets the line time to 0.
// True when they did more than note that no maximum holds: what they then
// do may change the page, the scale, the line time and the store.
bool CheckMax(double lineTime);
// The point store is full: MaxPoints reached, but never beyond the store as
// it is sized. Asked before every value of a data line after its first, so
// the call is inline.
inline bool pointMaxReached() {
    const PointStore& s = session().points;
    return s.DatPointer >= std::min(Plot().MaxPoints, s.MaxPoints());
}
// An automatic save at the maximum failed and is still to be made: the full
// store waits for it and must not be reset.
bool autoSaveOwed();
// "Plot Data" has just been switched on: a full store would stop the plot at
// its first line, so it starts afresh, unless its points still wait for their
// automatic save, which the next line tries again.
void plottingSwitchedOn();
// Plotting stopped because the automatic save failed, and that save is still
// to be made.
bool stoppedForAutoSave();
// A plot reset ends the wait between two shifts at the time maximum.
void endShiftHold();
// A plot reset leaves no points for a failed automatic save to keep.
void forgetOwedSave();
// How many replays redraw has run, for tests and benchmarks.
unsigned redrawPasses();

// Status panels rebuilt from the menu check marks: "Plot", "logging", "Display".
void updateplotbar();
void updatelogging();
void updateDisplay();

// The plot's verbs: the menus, the tool bar, instructions and drawing codes
// all run these, and none of them asks the person anything.
void clearConstantDrawings(); // empties the kept "@" lines, redraws
// A span list's text "min,max" (the time list's in time units), applied
// unless the list is being filled.
void cboASpans_click(const QString& text);
void cbotSpans_click(const QString& text);
// A span text applied without the redraw, for a caller that redraws once
// when it has set all it sets: whether the text was a span.
bool applyAnalogSpanText(const QString& text);
bool applyTimeSpanText(const QString& text);
void SetLogY();             // swaps the spans kept for the linear and the logarithmic scale
void applyLogYScale();      // applies "Logarithmic Y Scale" as now checked, redraws
void autoScale();           // analog span from the statistics of the chosen channels
void doubleAnalogSpan();
void halveAnalogSpan();
void doubleTimeSpan();
void halveTimeSpan();
void shiftUp();
void shiftDown();
void shiftLeft();
void shiftRight();
// A verb that switches a check mark inverts the mark as it finds it, so a
// menu item runs it with the mark as it was before the click.
void toggleRealTime();      // the clock-time X axis
void toggleRightGap();      // "Right Graphics Gap"
void toggleTopGap();        // "Top Graphics Gap"
void toggleToolBar();       // "&Show toolbar"
void toggleStatusStrip();   // "Show Status and Scale Select"
void setPlotMode(int mode); // 0 "0-100 Graduated Area", 1 "0-255 Full Area"
// The pages, 0 or 1: the menu items and the page codes "DPG0", "DPG1",
// "VPG0" and "VPG1" run these. Drawing on a page redraws nothing; with
// "Split Screen Vertical" the page shown stays.
void drawOnPage(int page);
void viewPage(int page);
// The caption naming the channel choice that "Auto Scale" scales to.
void setAutoScaleChanCaption(const QString& caption);
// "Clear min/max on reset" and the values window's "Clear": every channel's
// extremes, average and count start again.
void clearMinMax();
// Every channel's statistics back to unset; no window is told.
void CMM();

// Limits are refused, and those in force kept, when the span between them is
// no finite number. The page's scale reaches about twice the span once the
// gaps around the plot are added, so a span must stay finite with room to
// spare, or nothing could be placed on the axis. Throws RuntimeError.
constexpr double kScaleRoom = 16;
void requireFiniteSpan(double low, double high);
// The time unit's divisor in seconds: every time label and read-out is
// divided by it, so 0 (or no number at all) is refused and the unit in
// force kept. Throws RuntimeError; returns the divisor.
double requireTimeDivisor(double divisor);

// Sizes and percentages that reach the plot from lines, prompts or boxes:
// the point store holds 1 to kMostPoints records beyond entry 0, and the
// shift and flush amounts lie from 1 to 100 percent.
constexpr int kMostPoints = 10'000'000;
bool validPointCount(double n);
bool validPercent(double pct);
// Setters of the three percentages with their menu captions; false (and the
// old value kept) when pct is refused.
bool setAutoShiftPct(double pct, const char* captionStart);
bool setManualShiftPct(double pct, const char* captionStart);
bool setFlushPct(double pct);
