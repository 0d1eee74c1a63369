#pragma once
// The macro options of the "&Macros" menu.
class frmMain;

// Adds the option items to the "&Macros" menu; each shows its setting
// (bound with the window's other controls) and refreshes the status panel
// "Macro" when clicked, except "Use messages for macro only".
void addMacroOptionMenus(frmMain& m);
