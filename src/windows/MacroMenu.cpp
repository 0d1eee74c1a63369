/*
 * Adds the macro option items to the window's "&Macros" menu and keeps each in its frmMain member,
 * in menu order. mnuMacros must already exist, since every item is added to it directly.
 */
#include "windows/MacroMenu.h"
#include "windows/frmMain.h"
#include "state/MacroOptions.h"
#include <QAction>
#include <QMenu>

namespace {
// The item is only hidden, not left out, so it stays checkable and keeps its place in the menu
// order. With refreshPanel set, every click runs UpdateMacro.
QAction* addOption(frmMain& m, const char* caption, bool hidden, bool refreshPanel) {
    QAction* item = m.mnuMacros->addAction(QString::fromLatin1(caption));
    item->setCheckable(true);
    item->setVisible(!hidden);
    if (refreshPanel) QObject::connect(item, &QAction::triggered, &m, [] { UpdateMacro(); });
    return item;
}
} // namespace

// Seven of the nine items start hidden. The timer interval item is added directly, so it is
// neither checkable nor connected to UpdateMacro.
void addMacroOptionMenus(frmMain& m) {
    m.mnuNewPStartup = addOption(m, "Run default macro on New Plot", true, true);
    m.mnuUseDefault = addOption(m, "Use '.Default' macro routine", true, true);
    m.mnuUseA = addOption(m, "Use analog data for macro only", false, true);
    m.mnuUseMsgs = addOption(m, "Use messages for macro only", false, false);
    m.mnuMacTimed = addOption(m, "Use .Timer Routine ", true, true);
    m.mnuMacTimerInt = m.mnuMacros->addAction(QStringLiteral("Set Timer Interval (10 sec)"));
    m.mnuMacTimerInt->setVisible(false);
    m.mnuUsePlotMax = addOption(m, "Use .PlotMax Routine", true, true);
    m.mnuMacReset = addOption(m, "Use .Reset Routine", true, true);
    m.mnuMacClick = addOption(m, "Use .DblClick Routine", true, true);
}
