#include "core/ErrorLog.h"
#include "commands/StatusBar.h"
#include "core/Forms.h"
#include "core/frmMain.h"
#include "platform/Clock.h"
#include "platform/FileTable.h"
#include "state/Session.h"
#include "windows/frmLog.h"

void ErrLog() {
    FileTable::closeAll();
    frmMain& m = MainForm();
    if (session().ErrText.contains("chkConn") || session().ErrText.contains("objComm")) return;
    if (session().ErrText.isEmpty()) {
        LogForm().addEntry(session().pendingError);
        m.sbStatusBar->setPanelText(2, session().pendingError);
    } else {
        const QString time = appClock().now().toString("HH:mm:ss");
        LogForm().addEntry(">" + time + " " + session().ErrText);
        m.sbStatusBar->setPanelText(2, time + " " + session().ErrText);
    }
    session().ErrText.clear();
    session().errLogged = -1;
}

void LogError(QString& err) {
    session().ErrText = err;
    ErrLog();
}

void ErrTrap(const QString&) {
    if (isMainFormLoaded()) session().pendingError.clear();
}

bool runStep(const std::function<void()>& step, bool report) {
    try {
        step();
        return true;
    } catch (const RuntimeError& e) {
        session().pendingError = e.description();
    } catch (const std::exception& e) {
        session().pendingError = QString::fromUtf8(e.what());
    }
    if (report) ErrLog();
    ErrTrap(QString());
    return false;
}
