/*
 * Keeps a single macro timer in the session, made on first use, whose tick queues a timer macro
 * line. Switching, interval changes and the timed option all act on it. The session's tmrMacOn
 * flag lets a new interval restart a timer that is switched on. The status panel string is built
 * from eight settings.
 */
#include "state/MacroOptions.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <QObject>
#include <QTimer>
#include <utility>

QTimer& macroTimer() {
    std::shared_ptr<QTimer>& kept = session().tmrMac;
    // Made on first use and kept in the session, so the timeout is connected only once.
    if (!kept) {
        kept = std::make_shared<QTimer>();
        QTimer* t = kept.get();
        t->setInterval(10000);
        QObject::connect(t, &QTimer::timeout, t, [] { session().addRaw(QStringLiteral("!MACR .TIMER"), kFalse); });
    }
    return *kept;
}

void switchMacroTimer(bool on) {
    session().tmrMacOn = on;
    QTimer& timer = macroTimer();
    // At 0 ms a timer would fire on every pass of the event loop.
    if (on && timer.interval() > 0) {
        if (!timer.isActive()) timer.start();
    } else {
        timer.stop();
    }
}

void followTimedOption() { switchMacroTimer(settings().mnuMacTimed()); }

void setMacroTimerInterval(int milliseconds) {
    QTimer& timer = macroTimer();
    timer.setInterval(milliseconds);
    // tmrMacOn is left as it is, so a later positive interval starts the timer again.
    if (milliseconds <= 0) timer.stop();
    else if (session().tmrMacOn && !timer.isActive()) timer.start();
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
