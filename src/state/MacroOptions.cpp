#include "state/MacroOptions.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <QObject>
#include <QTimer>
#include <utility>

QTimer& macroTimer() {
    std::shared_ptr<QTimer>& kept = session().tmrMac;
    if (!kept) {
        kept = std::make_shared<QTimer>();
        QTimer* t = kept.get();
        t->setInterval(10000);
        QObject::connect(t, &QTimer::timeout, t, [] { session().addRaw(QStringLiteral("!MACR .TIMER"), kFalse); });
        // The timer follows the option, whoever sets it.
        QObject::connect(&settings(), &Settings::changed, t, [t](const SettingBase* field) {
            if (field != &settings().mnuMacTimed) return;
            if (settings().mnuMacTimed()) t->start();
            else t->stop();
        });
        if (settings().mnuMacTimed()) t->start();
    }
    return *kept;
}

void UpdateMacro() {
    const Settings& s = settings();
    const std::pair<const BoolSetting*, char> codes[] = {
        {&s.mnuUseStartup, 'S'}, {&s.mnuNewPStartup, 'N'}, {&s.mnuUseDefault, 'D'}, {&s.mnuUseA, 'A'},
        {&s.mnuMacTimed, 'T'},   {&s.mnuMacReset, 'R'},    {&s.mnuMacClick, 'C'},   {&s.mnuUsePlotMax, 'P'},
    };
    QString panel;
    for (const auto& [option, code] : codes)
        if ((*option)()) panel += QLatin1Char(code);
    engineView().showMacroOptions(panel);
}
