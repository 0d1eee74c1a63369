#pragma once
// The "&Macros" menu's commands and the "&User" items: running, editing and
// choosing macros, the start-up macro, the macro timer's interval and the
// user macro buttons.
#include <QString>
#include <cstddef>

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
// User macro button index (0 to 12): its code and a line end go to the front
// of the queue, before everything that waits.
void cmdMacButton_Click(std::size_t index);

// The caption of "Set current as Start-Up Macro" for a start-up macro name,
// the documents folder written "Docs: ".
QString startupMacroCaption(const QString& name);

// Connects the items above, "Run Start-up Macro" and the "&User" items on the
// tree built last.
void connectMacroCommands();
