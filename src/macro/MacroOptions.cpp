#include "macro/MacroOptions.h"
#include "commands/StatusBar.h"
#include "core/Forms.h"
#include "core/frmMain.h"
#include "state/Session.h"
#include <QAction>
#include <QLabel>
#include <QMenu>

namespace {
QAction* addOption(frmMain& m, const char* caption, bool hidden, bool refreshPanel) {
    QAction* item = m.mnuMacros->addAction(QString::fromLatin1(caption));
    item->setCheckable(true);
    item->setVisible(!hidden);
    if (refreshPanel) QObject::connect(item, &QAction::triggered, &m, [] { UpdateMacro(); });
    return item;
}
} // namespace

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

    m.tmrMac.setInterval(10000);
    QObject::connect(&m.tmrMac, &QTimer::timeout, &m, [&m] { session().addRaw(QStringLiteral("!MACR .TIMER"), kFalse); });
    // The timer follows the check mark, whoever sets it.
    QObject::connect(m.mnuMacTimed, &QAction::toggled, &m, [&m](bool on) {
        if (on) m.tmrMac.start();
        else m.tmrMac.stop();
    });
}

void UpdateMacro() {
    frmMain& m = MainForm();
    const std::pair<const QAction*, char> codes[] = {
        {m.mnuUseStartup, 'S'}, {m.mnuNewPStartup, 'N'}, {m.mnuUseDefault, 'D'}, {m.mnuUseA, 'A'},
        {m.mnuMacTimed, 'T'},   {m.mnuMacReset, 'R'},    {m.mnuMacClick, 'C'},   {m.mnuUsePlotMax, 'P'},
    };
    QString panel;
    for (const auto& [item, code] : codes)
        if (item && item->isChecked()) panel += QLatin1Char(code);
    if (QLabel* label = m.sbStatusBar ? m.sbStatusBar->panel(QStringLiteral("Macro")) : nullptr) label->setText(panel);
}
