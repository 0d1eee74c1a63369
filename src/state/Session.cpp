#include "state/Session.h"
#include <QFile>

namespace {
Session g_session;
}

Session& session() { return g_session; }

void resetSession() { g_session = Session{}; }

void Session::addRaw(const QString& rdata, Flag SkipER) {
    if (SkipER == kTrue) {
        rawdatain.prepend(QString(rdata + '\r'));
    } else if (bracecheck) {
        QString text = rdata;
        text.remove('\r');
        text.replace("(ER)", "\r");
        rawdatain.prepend(QString('{' + text + "}\r"));
    } else {
        QString text = rdata;
        text.remove("(ER)");
        rawdatain.prepend(QString(text + "\r\n"));
    }
}

void Session::Queue(const QString& rdata) { addRaw(rdata, kFalse); }

void Session::QueueFront(const QString& Qstr) { rawdatain.prepend(QString(Qstr + '\r')); }

void Session::QueueFrontFramed(const QString& Qstr) {
    if (!bracecheck) {
        QueueFront(Qstr);
        return;
    }
    QString text = Qstr;
    text.remove('\r');
    rawdatain.prepend(QString('{' + text + "}\r"));
}

void Session::QueueBack(const QString& Qstr) { rawdatain.append(QString("\r\n" + Qstr + "\r\n"), workOrigin()); }
