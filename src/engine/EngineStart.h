#pragma once
// The engine's part of the program's start: the folders, the running state
// and the plot as they are before the first line. The main window's load runs
// these steps among its own; a run without windows runs startEngine().

// Hands the lower rooms the procedures of the rooms above them that they
// call: the interpreter to the pump, the drawing codes to the plot's grid and
// redraw, the instruction table's reach to the plot file's question, the
// plot file's naming of the boxes its work raises to the prompts. The main
// window's load and startEngine() call it first.
void plugEngine();

// The documents folder and its sub-folders, made where missing.
void MakeFolders();
// The running state's start values, before the stored settings are read.
void startState();
// The dialogs' start names and filters.
void startPaths();
// The shift, mark and gap amounts a plot starts with.
void startPlotAmounts();

// The point limit the start-up takes: the stored "DPNTS" (absent: 500), the
// store sized to it. Read after the start's new plot, whose own default is
// 1500.
void startPointLimit();

// The whole start without any window: the steps above with the stored
// settings and a new plot, in the order the main window's load takes them.
// The pump is not started; the caller runs ProcessData or starts it.
void startEngine();
