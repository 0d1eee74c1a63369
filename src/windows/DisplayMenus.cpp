/*
 * Builds six checkable layer switches on the View menu through one lambda, which stores each new
 * action in the frmMain member passed to it by reference. Each action's first check mark is read
 * from a PlotState flag through a member pointer.
 */
#include "windows/frmMain.h"
#include "plot/PlotEngine.h"
#include "core/PlotState.h"
#include <QMenu>

// The View menu's layer switches; the plot's own switches follow their
// settings, and a click redraws.
void frmMain::addDisplayMenus() {
    auto add = [this](QAction*& action, const char* caption, bool PlotState::*flag) {
        action = mnuView->addAction(QString::fromLatin1(caption));
        action->setCheckable(true);
        action->setChecked(Plot().*flag);
        connect(action, &QAction::triggered, this, [] { redraw(); });
    };
    add(mnuGrid, "Display Grid", &PlotState::displayGrid);
    add(mnuAnalog, "Display Analog", &PlotState::displayAnalog);
    add(mnuValues, "Display Scales", &PlotState::displayScales);
    add(mnuDigital, "Display Digital", &PlotState::displayDigital);
    add(mnuDrawing, "Display Drawing", &PlotState::displayDrawing);
    add(mnuSquareDig, "Square digital lines", &PlotState::squareDigital);
}
