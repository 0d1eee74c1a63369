#pragma once
// The "&Macros" menu's commands: running, editing and choosing macros, the
// start-up macro and the macro timer's interval.
#include <QString>

// True, after telling the person "This feature is currently restricted.",
// while the interface lock is on.
bool lockedOut();

// "Run Macro": the chosen macro file's start section runs.
void mnuMacLoad_Click();
// "Edit Macro with notepad" (under the lock: refused): the chosen macro file,
// created empty when it is new and the person agrees, opens in the desktop's
// editor.
void mnuEditMacro_Click();
// "Set current as Start-Up Macro" (under the lock: refused): the chosen file
// becomes the start-up macro, stored for later starts (a file of the
// program's macro folder by its bare name); a failure keeps the old one.
// Then "Start a new plot using this Macro?" Yes runs it.
void mnuDefStartupmac_Click();
// "Run installed interface select Macro": the queue holds only the call of
// the program's "Startup" macro.
void mnuMacrSelect_Click();
// "Set Timer Interval": asks for the macro timer's interval, 1 to 60 seconds.
void mnuMacTimerInt_Click();

// The caption of "Set current as Start-Up Macro" for a start-up macro name,
// the documents folder written "Docs: ".
QString startupMacroCaption(const QString& name);

// Connects the items above and "Run Start-up Macro" on the tree built last.
void connectMacroCommands();
