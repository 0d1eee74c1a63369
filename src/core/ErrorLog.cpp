/*
 * Reports errors in the log window and the message panel, and turns a step's failure into the
 * session's pending error. stepFailed stores the failure's text, lists it through ErrLog only when
 * report is set, then clears it through ErrTrap. ErrLog lists ErrText when it is set and the
 * pending error otherwise, and then empties ErrText.
 */
#include "core/ErrorLog.h"
#include "platform/Clock.h"
#include "platform/FileTable.h"
#include "platform/SettingsStore.h"
#include "state/EngineView.h"
#include "state/Session.h"

void listReport(const QString& text) {
    const QString time = appClock().now().toString("HH:mm:ss");
    engineView().logEntry(">" + time + " " + text);
    engineView().messagePanel(time + " " + text);
}

void ErrLog() {
    FileTable::closeAll();
    EngineView& v = engineView();
    // A text naming chkConn or objComm is not listed, and the early return leaves ErrText and
    // errLogged as they were.
    if (session().ErrText.contains("chkConn") || session().ErrText.contains("objComm")) return;
    if (session().ErrText.isEmpty()) {
        v.logEntry(session().pendingError);
        v.messagePanel(session().pendingError);
    } else {
        listReport(session().ErrText);
    }
    session().ErrText.clear();
    session().errLogged = -1;
}

void LogError(QString& err) {
    session().ErrText = err;
    ErrLog();
}

void reportInvalidSetting(const QString& key) {
    listReport(QStringLiteral("Invalid property value: ") + key);
}

void settingsNotSaved(const QString& path) {
    settingsFailureTold();
    throw RuntimeError(QStringLiteral("Settings could not be saved: ") + path);
}

void ErrTrap(const QString&) { session().pendingError.clear(); }

bool runStep(const std::function<void()>& step, bool report) { return runStepNow(step, report); }

bool stepFailed(const std::exception& e, bool report) {
    // A RuntimeError gives its own QString description; any other exception's what() bytes are
    // read as UTF-8.
    const auto* runtime = dynamic_cast<const RuntimeError*>(&e);
    session().pendingError = runtime ? runtime->description() : QString::fromUtf8(e.what());
    if (report) ErrLog();
    ErrTrap(QString());
    return false;
}
