#pragma once
// The main window's menu bar: eight menus built from one table, every item a
// QAction named after its control ("mnuNew", "mnuFileSavePlot", ...), with its
// caption, shortcut, check mark and hidden state. Hidden items are built and
// never shown; their check marks are live state all the same.
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// Builds the tree on the bar and connects the commands the engine offers;
// the window's own commands are connected by the window. Every item is also
// put on `window`, so that its shortcut works while the menus are hidden.
void buildMainMenus(QMenuBar& bar, QWidget& window);

// An item or a menu of the tree built last, by its control name; nullptr
// when there is none (or no tree).
QAction* menuItem(const QString& name);
QMenu* mainMenu(const QString& name);

// The eight top-level menus shown or hidden, each on its own.
void showMainMenus(bool shown);

// "Show Menus": hides or shows the eight menus relative to its check mark,
// flips the mark and lays the window out again.
void mnuShowMenu_Click();
// "Show redrawing": flips its check mark, nothing else.
void mnuShowRedrawing_Click();
