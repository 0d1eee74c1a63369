/*
 * The "&Logging" menu's log-file commands. Showing and deleting a log go through reported, which
 * clears the session's error text before handing the step to runStep; the two replay commands hand
 * replayChosenLog to runStep directly. replayChosenLog closes the data log, starts the open dialog
 * at the configured data log, and replays the chosen file with or without its times.
 * connectLogCommands ties six items to their handlers through onMenuItem; "Save Messages to File"
 * is reached through the menu table in MenuCommands.cpp instead.
 */
#include "commands/LogCommands.h"
#include "commands/MenuCommands.h"
#include "core/ErrorLog.h"
#include "core/FileGuard.h"
#include "core/Globals.h"
#include "documents/DataLog.h"
#include "platform/Prompts.h"
#include "plot/PlotEngine.h"
#include "state/DocumentsService.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <QCoreApplication>

namespace {
const QString kLogFilter = QStringLiteral("Logs (*.txt) |*.txt|All Files (*.*)|*.*");

// A failing step is reported with what failed, whatever error text an
// earlier step left behind.
void reported(const std::function<void()>& step) {
    session().ErrText.clear();
    runStep(step, true);
}

void replayChosenLog(bool withTime) {
    documents().CloseDatFile();
    FileDialogState& dialog = session().cmdPlotLog;
    const QString name = settings().txtDatFileName();
    // A configured full path is where the log is; a bare name lies in the Data folder.
    dialog.FileName = isFullPath(name) ? name : G().DataPath + name;
    const QString chosen = prompts().openFileName(QStringLiteral("Open"), dialog.FileName.read(), kLogFilter);
    // An empty name means Cancel: the data log has already been closed, but nothing is replayed
    // and no message is shown.
    if (chosen.isEmpty()) return;
    dialog.FileName = chosen;
    allowChosenFile(chosen);
    if (withTime) documents().PlotLogTime(chosen);
    else documents().PlotLog(chosen);
}
} // namespace

void mnuOpenDat_Click() {
    reported([] {
        documents().CloseDatFile();
        showLog(dataLogPath());
    });
}

void mnuOpenMsg_Click() {
    reported([] {
        CloseMsgLog();
        showLog(msgLogPath());
    });
}

void mnuDelDat_Click() {
    if (!askedYes(QStringLiteral("Are you sure you wish to delete the date file?"))) return;
    reported([] {
        documents().CloseDatFile();
        // Pending events are handled between closing the data log and deleting its file.
        QCoreApplication::processEvents();
        DelDatFile();
    });
}

void mnuDelMsgs_Click() {
    if (!askedYes(QStringLiteral("Are you sure you wish to delete the message file?"))) return;
    reported(DelMsgFile);
}

void mnuSaveMsgs_Click() {
    // The mark has already followed the click, so a still-checked mark means messages are now
    // being saved and nothing is closed; CloseMsgLog runs only when the mark is off.
    if (!settings().mnuSaveMsgs() && !CloseMsgLog()) {
        engineView().beep();
        prompts().msgBox(QStringLiteral("A file error occurred"), Prompts::OkOnly, QString());
    }
    // The logging panel is updated whether or not the close failed.
    updatelogging();
}

// Unlike the show and delete commands, the replays do not clear the earlier error text first.
void mnuPlotLogRaw_Click() {
    runStep([] { replayChosenLog(false); });
}

void mnuLogPlot_Click() {
    runStep([] { replayChosenLog(true); });
}

void connectLogCommands() {
    onMenuItem("mnuOpenDat", mnuOpenDat_Click);
    onMenuItem("mnuOpenMsg", mnuOpenMsg_Click);
    onMenuItem("mnuDelDat", mnuDelDat_Click);
    onMenuItem("mnuDelMsgs", mnuDelMsgs_Click);
    onMenuItem("mnuPlotLogRaw", mnuPlotLogRaw_Click);
    onMenuItem("mnuLogPlot", mnuLogPlot_Click);
}
