#pragma once
// The "&File" menu's commands: new, open and save plot, the printer set-up
// and printed size, snapshots and the clipboard copy. Each asks through
// prompts() and hands the work to the documents and the plot.

// "&New Plot": "Start a new plot?" Yes starts one; "Delete all obects?" Yes
// removes every plot object (its lines go ahead of what waits in the queue)
// and clears "Run default macro on New Plot". Waiting lines stay. Either Yes
// starts a new macro in the macro builder.
void mnuNew_Click();
// "&Open Plot": a ".zmc" runs as the current macro file (start section), a
// ".plt" opens as the plot, anything else opens as a document on the
// desktop, never run; the plot is redrawn after each.
void mnuOpenPlot_Click();
// "&Save Plot": the save dialog, which starts at the last name chosen in it
// (the Plots folder's "untitled.plt" the first time); the name chosen becomes
// the current plot file name and the plot is written there.
void mnuFileSavePlot_Click();
// "Page Set&up...": the printer set-up dialog; Cancel changes nothing.
void mnuFilePageSetup_Click();
// "Plot Size (100%)": asks for the printed size in percent.
void mnuSize_Click();
// "Take Snapshot": a snapshot named after the plot title ("Untilted" without one).
void mnuSnapshot_Click();
// "Snapshop to Clipboard": the whole window, or the plot page shown, as a
// picture on the clipboard; the message panel says what was placed there.
void mnuClipboard_Click();

// Connects the items above on the tree built last.
void connectFileCommands();
