#pragma once
// The one way a window the person opens comes up, whichever room shows it:
// the windows' toggles and menus, the editors, the about box.
#include <QWidget>

// A window the person opens: shown, or restored when minimised, in front of
// the others and with the keyboard.
void bringUp(QWidget& window);
