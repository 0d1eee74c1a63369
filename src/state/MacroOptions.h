#pragma once
// The macro options' status panel and the macro timer. The options are the
// settings mnuUseStartup, mnuNewPStartup, ... (state/Settings.h); their menu
// items are built with the menu tree (commands/MenuTree.h).
class QTimer;

// The macro timer: its tick queues "!MACR .TIMER" (10 s, off until "Use
// .Timer Routine " is checked). It runs while that option is checked,
// whoever checks it, with or without a window.
QTimer& macroTimer();

// Rebuilds the status panel "Macro": one letter for each checked option, in
// the order S N D A T R C P.
void UpdateMacro();
