#pragma once
// The plot, axis, logging and view menu items of the plot, the tool bar's
// "Stop" and "Shift" buttons and the span lists' commands; the items' check
// marks are settings fields, their commands the plot's procedures.
class frmMain;

void addPlotMenus(frmMain& m);

// Connects both pages' pointer events to the plot's read-outs
// (plot/ReadOuts.h) and keeps the span lists' texts in the session.
void connectReadOuts(frmMain& m);
