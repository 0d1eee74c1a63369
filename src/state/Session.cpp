#include "state/Session.h"
#include "state/EngineView.h"
#include "state/QueueText.h"
#include <QFile>

Session session_detail::instance;

void resetSession() { session_detail::instance = Session{}; }

void Session::addRaw(const QString& rdata, Flag SkipER) {
    if (SkipER == kTrue) {
        // The "(ER)" stays for the object code that keeps it; each line still
        // needs its frame while the intake drops unframed lines.
        const QString text = withoutEndingCarryOn(rdata);
        rawdatain.prepend(QString((bracecheck ? framedLines(text) : text) + '\r'));
    } else if (bracecheck) {
        QString text = rdata;
        text.replace("(ER)", "\r");
        // The intake checks and takes one framed line at a time: an action of
        // several lines in one frame would be dropped as unframed pieces or
        // run together, so each of its lines gets a frame of its own. A TAB
        // or a "(;)" ends a line there as a line end does.
        if (firstLineEnd(text) >= 0 || text.contains(u'\t') || text.contains(QStringLiteral("(;)")))
            QueueFrontFramed(text);
        else
            rawdatain.prepend(QString('{' + text + "}\r"));
    } else {
        QString text = rdata;
        text.remove("(ER)");
        rawdatain.prepend(withoutEndingCarryOn(text) + "\r\n");
    }
}

void Session::addRaw(const QString& rdata, Flag SkipER, const OriginRef& origin) {
    const WorkOriginScope stored(origin);
    addRaw(rdata, SkipER);
}

void Session::Queue(const QString& rdata) { addRaw(rdata, kFalse); }

void Session::QueueFront(const QString& Qstr) { rawdatain.prepend(withoutEndingCarryOn(Qstr) + '\r'); }

void Session::QueueFrontFramed(const QString& Qstr) {
    if (!bracecheck) {
        QueueFront(Qstr);
        return;
    }
    // The intake takes and checks the lines one by one, so each line gets its
    // own braces, after its continuation "(;)" has joined the next line.
    const QString text = framedQueueText(Qstr);
    rawdatain.prepend(text.endsWith(u'\r') ? text : text + u'\r');
}

void Session::discardQueue(const QString& what) {
    if (rawdatain.isEmpty()) return;
    engineView().logEntry(QString("%1: queue emptied, %2 characters discarded").arg(what).arg(rawdatain.size()));
    rawdatain.clear();
}

void Session::discardDelivered(const QString& what) {
    const qsizetype work = rawdatain.frontWork();
    if (work == 0) {
        discardQueue(what);
        return;
    }
    const qsizetype behind = rawdatain.size() - work;
    if (behind == 0) return;
    engineView().logEntry(QString("%1: %2 characters waiting in the queue discarded").arg(what).arg(behind));
    rawdatain.dropBack(behind);
}

void Session::QueueBack(const QString& Qstr) {
    // In framed-line mode the intake drops a line without its braces: a
    // plug-in's line is framed as the program's own lines are.
    const QString text = bracecheck ? framedQueueText(Qstr) : withoutEndingCarryOn(Qstr);
    appendOwnText(rawdatain, QString("\r\n" + text + "\r\n"), workOrigin());
}
