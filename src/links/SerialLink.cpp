#include "links/SerialLink.h"
#include "core/ErrorLog.h"
#include "links/Links.h"
#include "links/LinkIntake.h"
#include "links/Pump.h"
#include "links/SerialReceive.h"
#include "links/TcpLink.h"
#include "platform/Prompts.h"
#include "platform/SerialControl.h"
#include "shared/Value.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <QCoreApplication>
#include <QTcpSocket>
#include <limits>
#include <optional>

namespace {

// How deep the connect toggle is running (it runs itself again on a failed
// open, and the TCP waits let other events in). While it runs, a closed port
// is the toggle's own business, not a lost link.
int g_toggleDepth = 0;

struct ToggleRunning {
    ToggleRunning() { ++g_toggleDepth; }
    ~ToggleRunning() { --g_toggleDepth; }
    ToggleRunning(const ToggleRunning&) = delete;
    ToggleRunning& operator=(const ToggleRunning&) = delete;
};

constexpr int kMaxPortNumber = 99;

// The connection-state lines queued last, and where they begin in the
// running count of the queue's front.
struct StateLines {
    qint64 at = std::numeric_limits<qint64>::min();
    QString text;
};
StateLines g_stateLines;

QString removeAnyCase(QString text, const QString& what) {
    for (qsizetype i = text.indexOf(what, 0, Qt::CaseInsensitive); i >= 0;
         i = text.indexOf(what, i, Qt::CaseInsensitive))
        text.remove(i, what.size());
    return text;
}

using Lamp = EngineView::LinkLamp;
using Colour = EngineView::LampColour;

void connectedLamp(Colour colour) { engineView().linkLamp(Lamp::Connected, colour); }

// A port that closed under the program (device unplugged, far end gone) is
// reported once, by its device, as the system's own words alone would not
// say which port went; what it delivered before stays, and the link shows
// as down.
void takeDownLostPort(SerialControl& port, const QString& what = QStringLiteral("lost")) {
    const QString why = port.lastErrorText();
    session().ErrText = "Serial port " + port.openedLocation() + ' ' + what + (why.isEmpty() ? QString() : ": " + why);
    ErrLog();
    holdBackSerialInput();
    port.setPortOpen(false); // done with: reported, and what it held taken
    dropCutLine();
    queueLinkState(false);
    engineView().portBoxesEnabled(true);
}

// Closes an open serial port as a disconnect does, and takes down one that
// went away before the pump noticed; a closed one is left alone.
void closeSerialPort() {
    SerialControl& port = *links().SerialComm;
    if (port.closedOnItsOwn()) {
        takeDownLostPort(port);
        return;
    }
    if (!port.PortOpen()) return;
    holdBackSerialInput();
    // Replies a controller that stopped reading never took go with the port.
    if (const qint64 n = port.OutBufferCount(); n > 0)
        engineView().logEntry(QString("Closing the serial port: %1 byte%2 not taken by the controller discarded")
                                  .arg(n)
                                  .arg(n == 1 ? "" : "s"));
    port.setPortOpen(false);
    dropCutLine();
    port.setDTREnable(false);
    queueLinkState(false);
    engineView().portBoxesEnabled(true);
}

// Opens the port with the configuration's settings; 0 or the serial
// control's error number.
int openSerialPort() {
    const Settings& s = settings();
    SerialControl& port = *links().SerialComm;
    if (const int e = port.setSettings(serialSettingsText())) return e;
    port.setDTREnable(s.chkDTR() != 0);
    selectPort(port, s.cboCom());
    const bool hardware = s.chkRts() == 1;
    if (const int e = port.setHandshaking(hardware ? SerialControl::comRTS : SerialControl::comNone)) return e;
    port.setRTSEnable(hardware);
    if (s.chkRTS_ON() == 1) port.setRTSEnable(true);
    // What the controller sent before goes; the program's own lines at the
    // front (the rest of the routine or action that connects) run on.
    session().discardDelivered(QStringLiteral("Opening the serial port"));
    // What the old link left behind the queue is as old as the queue was.
    discardLinkBacklog(QStringLiteral("Opening the serial port"));
    port.setReadBufferBytes(serialReadBufferBytes());
    if (const int e = port.setPortOpen(true)) return e;
    connectedLamp(Colour::Green);
    // Whatever waited before the link was wanted, also what the system kept
    // for the port while it was closed: it would arrive as fresh lines.
    if (const qint64 n = port.discardInput(); n > 0)
        engineView().logEntry(QString("Opening the serial port: %1 byte%2 that waited at the port discarded")
                                  .arg(n)
                                  .arg(n == 1 ? "" : "s"));
    settings().tbConnect.set(true);
    engineView().portBoxesEnabled(false);
    queueLinkState(true);
    return 0;
}

// The entry at a list position of a configuration list; "" for none.
QString listEntry(const QStringList& list, int pos) { return pos >= 0 && pos < list.size() ? list[pos] : QString(); }

} // namespace

QString serialSettingsText() {
    const Settings& s = settings();
    return s.cboBaudText().trimmed() + ',' + listEntry(Settings::parities(), s.cboParity()) + ',' +
           listEntry(Settings::dataBits(), s.cboBits()) + ',' + listEntry(Settings::stopBits(), s.cboStopBits());
}

void applyInputMode(SerialControl& port) {
    const bool binary = settings().mnuUseBinary();
    port.setInputMode(binary ? SerialControl::comInputModeBinary : SerialControl::comInputModeText);
    // The port hands every byte over: the text intake drops NUL bytes, with
    // a note, for the serial and the TCP link alike.
    port.setNullDiscard(false);
}

void applyInputMode() { applyInputMode(*links().SerialComm); }

QString portEntry(const QString& location) {
    static const QString devices = QStringLiteral("/dev/");
    return location.startsWith(devices) ? location.mid(devices.size()) : location;
}

namespace {
// The number a port text counts the listed ports by; none for a path or a name.
std::optional<std::int64_t> portNumber(const QString& text) {
    if (text.startsWith('/')) return std::nullopt;
    const QString number = removeAnyCase(text, "COM").trimmed();
    if (!number.isEmpty() && number[0].isLetter()) return std::nullopt;
    return roundHalfEven(textValue(number));
}
} // namespace

QString portShown(const QString& portText) {
    const std::optional<std::int64_t> n = portNumber(portText.trimmed());
    if (!n) return portText;
    const QStringList ports = SerialControl::listPorts();
    return *n >= 1 && *n <= ports.size() ? portEntry(ports[qsizetype(*n - 1)]) : portText;
}

void selectPort(SerialControl& port, const QString& portText) {
    const QString text = portText.trimmed();
    if (text.startsWith('/')) {
        port.setPortName(text);
        return;
    }
    const std::optional<std::int64_t> count = portNumber(text);
    if (!count) {
        // A name: the listed port of that name, in any letter case, as a
        // plot file's "!PORT" line comes in capitals; else the device of
        // that name, which the open reports when there is none.
        QString location = text;
        for (const QString& listed : SerialControl::listPorts())
            if (portEntry(listed).compare(text, Qt::CaseInsensitive) == 0) location = listed;
        port.setPortName(location);
        return;
    }
    port.setPortName(QString());
    // A number past any port's names none; cut down to its low bits it
    // would name some other port.
    const bool fits = *count >= std::numeric_limits<int>::min() && *count <= std::numeric_limits<int>::max();
    port.setCommPort(fits ? static_cast<int>(*count) : 0);
}

namespace {
// The ports the system lists, as many as numbers can name.
QStringList numberedPorts() { return SerialControl::listPorts().mid(0, kMaxPortNumber); }
} // namespace

void cmdCommLoad_Click() {
    if (settings().mnuConnect()) mnuConnect_Click();
    // The system names its ports without opening them, so the probe never
    // disturbs a port that is in use.
    const QStringList devices = numberedPorts();
    QStringList entries;
    for (const QString& location : devices) entries << portEntry(location);
    engineView().portsListed(entries, devices);
    SerialControl& port = *links().SerialComm;
    port.setRThreshold(1);
    if (!port.PortOpen()) port.Input();
}

QString GetPortsList() {
    QString list;
    const qsizetype count = numberedPorts().size();
    for (qsizetype n = 1; n <= count; ++n) list += ' ' + QString::number(n) + ',';
    return list;
}

void queueLinkState(bool up) {
    InputQueue& q = session().rawdatain;
    // The state lines the link queued a moment ago and nothing has taken
    // yet (a close just before an open) tell a state that no longer holds:
    // they go, so the objects end with the state the link has.
    const qsizetype told = g_stateLines.text.size();
    if (g_stateLines.at == q.frontPosition() && q.frontWork() >= told && q.view().startsWith(g_stateLines.text))
        q.dropFront(told);
    const qint64 before = q.frontPosition();
    const QString n = up ? "1" : "0";
    session().addRaw("\r!O chkConn=" + n + "\r", kFalse);
    session().addRaw("\r!O objComm=" + n + "\r", kFalse);
    g_stateLines = {q.frontPosition(), q.view().left(qsizetype(before - q.frontPosition())).toString()};
}

void checkSerialLink() {
    if (g_toggleDepth > 0) return;
    SerialControl& port = *links().SerialComm;
    if (!settings().mnuConnect() || port.PortOpen() || !settings().optSer()) return;
    takeDownLostPort(port);
    mnuConnect_Click(); // unchecks "Connected"; the port is already closed
}

void serialSendFailed() {
    Settings& s = settings();
    // While the toggle runs, the port is being opened or closed: a failed
    // open is reported by the toggle, which also decides how the link ends.
    if (g_toggleDepth > 0 || !s.mnuConnect() || !s.optSer()) return;
    SerialControl& port = *links().SerialComm;
    {
        ToggleRunning running; // the loss is reported here, not again by the pump
        takeDownLostPort(port, QStringLiteral("write failed"));
        mnuConnect_Click(); // unchecks "Connected"; the port is already closed
    }
    prompts().msgBox("The serial port did not take the text sent.\n"
                     "The controller may be switched off or unplugged;\n"
                     "the serial link has been closed.",
                     Prompts::OkOnly, QCoreApplication::applicationName());
}

void mnuConnect_Click() {
    ToggleRunning running;
    Settings& s = settings();
    session().bracecheck = kFalse;
    pump().Timer3.start();
    s.mnuConnect.set(!s.mnuConnect());
    const bool connecting = s.mnuConnect();

    if (!s.optSer()) {
        if (connecting) {
            TCPConnect();
            if (s.mnuConnect()) s.tbConnect.set(true);
        } else {
            // A serial port opened before the transport changed goes too.
            closeSerialPort();
            tcpClosed();
            s.tbConnect.set(false);
        }
        return;
    }

    connectedLamp(Colour::Yellow);
    if (!connecting) {
        closeSerialPort();
        // A gateway link opened before the transport changed goes too.
        if (links().sckclient->state() != QAbstractSocket::UnconnectedState) tcpClosed();
        connectedLamp(Colour::Red);
        s.tbConnect.set(false);
        return;
    }

    const int error = openSerialPort();
    if (error == 0) return;
    engineView().beep();
    // The lamp tells the link is down while the box says why.
    connectedLamp(Colour::Red);
    if (error == SerialControl::comPortInUse) {
        prompts().msgBox("The selected port is in use by another application.", Prompts::OkOnly, QCoreApplication::applicationName());
    } else {
        prompts().msgBox("The selected port is not available.\n"
                         "Please check the selected Port and Baud and that\n"
                         "it is not in use by another application.",
                         Prompts::OkOnly, QCoreApplication::applicationName());
        queueLinkState(false);
        engineView().portBoxesEnabled(true);
    }
    mnuConnect_Click();
}
