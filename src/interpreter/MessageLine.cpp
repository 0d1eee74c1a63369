// The message path: free text from the controller is kept as the last
// message, announced to the objects that wait for messages, listed in the
// messages window and appended to the message log.
#include "core/Globals.h"
#include "documents/DataLog.h"
#include "interpreter/DataLines.h"
#include "interpreter/LinePass.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "state/Settings.h"
#include "state/WorkOrigin.h"
#include <QStringBuilder>

void MessageLine(const QString& raw) {
    const QString line = trimBlanks(QString(raw).remove(QStringLiteral("(ER)")));
    if (line.contains(QStringLiteral("Welcome to KOVRAN"))) return;
    const QString text = line.endsWith(u'\r') ? line.left(line.size() - 1) : line;
    if (text == QStringLiteral("INIT:")) return;
    if (line.contains(QStringLiteral("TCPMsg:"))) {
        prompts().msgBox(QStringLiteral("TCP Connection closed"), Prompts::OkOnly, kAppTitle);
        return;
    }
    session().lastMessage = text;
    if (text.isEmpty()) return;

    const Settings& s = settings();
    const bool macroOnly = s.mnuUseMsgs();
    if (s.mnuUseDefault() && macroOnly) callDefaultRoutine(text);
    queueArrivalActions(G().oMessageCode, QStringLiteral("DM_"), false);
    if (macroOnly) return;

    const QString entry = s.mnuTimeStamp() ? QString(messageStamp() % u',' % text) : text;
    engineView().messageListed(keptAsWork(entry), !session().msgsOff);
    WriteMessageLog(entry);
}
