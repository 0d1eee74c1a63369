#pragma once
// The macro options' status panel and the macro timer. The options are the
// settings mnuUseStartup, mnuNewPStartup, ... (state/Settings.h); their menu
// items are built with the menu tree (commands/MenuTree.h).
class QTimer;

// The macro timer: its tick queues "!MACR .TIMER" (10 s, off at first).
QTimer& macroTimer();

// Starts the macro timer while "Use .Timer Routine " is checked and its
// interval is above 0, and stops it otherwise. Only the menu item's own click
// and "!USET" switch the timer: boxes that merely show the option (the
// configuration window's, the macro builder's) change the check mark alone.
void followTimedOption();

// Switches the macro timer on or off by itself, the check mark staying as it
// is; switched on, it ticks whenever its interval is above 0.
void switchMacroTimer(bool on);

// The macro timer's interval; at 0 it stops, so it never fires on every
// pass of the event loop. A running timer keeps running at the new interval,
// and one that is switched on but was held at 0 starts again.
void setMacroTimerInterval(int milliseconds);

// Rebuilds the status panel "Macro": one letter for each checked option, in
// the order S N D A T R C P.
void UpdateMacro();
