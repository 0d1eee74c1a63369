#include "core/TcpLink.h"
#include "commands/StatusBar.h"
#include "core/BinaryFrames.h"
#include "core/Forms.h"
#include "core/LinkIntake.h"
#include "core/SerialLink.h"
#include "core/frmMain.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"
#include "shared/Value.h"
#include "state/Session.h"
#include "windows/frmLog.h"
#include "windows/frmOptions.h"
#include <QApplication>
#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>

namespace {

constexpr int kWaitMs = 10000;

struct LinkState {
    bool replied = false;     // the gateway has sent something since the password
    bool closingByUs = false; // our own close: its disconnect event is no news
    bool connecting = false;  // TCPSend waits for the connection and reports its failure itself
};

LinkState& link() {
    static LinkState s;
    return s;
}

QTcpSocket& socket() { return *OptionsForm().sckclient; }

QString messageTitle() { return QApplication::applicationName(); }

// Lets window events run while `cond` holds, for at most `ms` milliseconds.
// The waits run on a steady clock, so a wait over midnight ends on time.
void waitWhile(const std::function<bool()>& cond, int ms) {
    QDeadlineTimer deadline(ms);
    QTimer tick; // wakes the loop when nothing else happens
    tick.start(10);
    while (cond() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Turns bytes from the socket into queue text: as they are, or decoded from
// frames that on the gateway always carry their checksum byte.
QString decodeSocketBytes(frmMain& m, const QByteArray& data) {
    if (!m.mnuUseBinary->isChecked()) return QString::fromLatin1(data);
    session().oldData += data;
    if (session().oldData.size() < qMax(1, session().lenBinary) + 1) return QString();
    const DecodedFrames decoded = decodeFrames(session().oldData, session().lenBinary, true, true);
    for (const DecodedFrames::BadFrame& bad : decoded.bad) {
        m.sbStatusBar->setPanelText(2, appClock().now().toString("HH:mm:ss") + " Checksum error");
        LogForm().addEntry("Checksum error--" + bad.values);
    }
    return decoded.lines;
}

// Takes from the socket what the queue has room for; the rest stays in the
// socket's bounded buffer and behind it in the system's, which slows the
// gateway down.
void readSocket(QTcpSocket& s) {
    frmMain& m = MainForm();
    const bool binary = m.mnuUseBinary->isChecked();
    const int dataBytes = qMax(1, session().lenBinary);
    // " 255," per byte, the last comma turned into the line end.
    const qint64 take = bytesToTake(s.bytesAvailable(), [&s](qint64 n) { return s.peek(n); },
                                    binary ? dataBytes + 1 : 0, 5 * dataBytes, session().oldData.size());
    if (take <= 0) return;
    const QByteArray data = s.read(take);
    if (data.isEmpty()) return;
    flashLamp(m.lblRX, OptionsForm().tmrRX);
    session().rawdatain.append(decodeSocketBytes(m, data));
}

void closeSocket() {
    QTcpSocket& s = socket();
    // What the gateway sent before the close is data like any other: it
    // waits for room in the queue after the socket is gone.
    if (s.bytesAvailable() > 0) holdBack(decodeSocketBytes(MainForm(), s.readAll()));
    link().closingByUs = true;
    s.abort();
    link().closingByUs = false;
}

bool isConnecting(const QTcpSocket& s) {
    return s.state() == QAbstractSocket::HostLookupState || s.state() == QAbstractSocket::ConnectingState;
}

} // namespace

void Stat(const QString& strtext) { OptionsForm().lblStatus->setText(strtext); }

void SecPause(double secondsToPause) {
    waitWhile([] { return true; }, static_cast<int>(secondsToPause * 1000));
}

QString gatewayPassword() {
    const QString typed = OptionsForm().txtPassword->text();
    if (!typed.isEmpty()) return typed;
    return getSetting(appSettingsName(), "Settings", "DefaultPSWD", "DORVAMint");
}

void TCPConnect() {
    frmMain& m = MainForm();
    Stat("Connecting via TCP");
    setLamp(m.lblconnected, Qt::yellow);
    if (socket().state() != QAbstractSocket::UnconnectedState) {
        closeSocket();
        SecPause(0.5);
    }
    const QString password = gatewayPassword();
    link().replied = false;
    TCPSend(password);
    waitWhile([] { return socket().state() == QAbstractSocket::ConnectedState && !link().replied; }, kWaitMs);
    if (socket().state() == QAbstractSocket::ConnectedState) {
        Stat("Passed... Connected");
        setLamp(m.lblconnected, Qt::green);
    }
}

void tcpClosed() {
    Stat("TCP Connection Closed");
    closeSocket();
    setLamp(MainForm().lblconnected, Qt::red);
}

void TCPSend(const QString& strSend) {
    frmOptions& o = OptionsForm();
    QCoreApplication::processEvents();
    QTcpSocket& s = socket();
    if (s.state() != QAbstractSocket::ConnectedState) {
        closeSocket();
        const std::int64_t port = roundHalfEven(textValue(o.txtPort->text()));
        if (port >= 0 && port <= 65535) {
            link().connecting = true;
            s.connectToHost(o.txtIP->text().trimmed(), static_cast<quint16>(port));
            waitWhile([&s] { return isConnecting(s); }, kWaitMs);
            link().connecting = false;
        }
        if (s.state() != QAbstractSocket::ConnectedState) {
            closeSocket();
            Stat("Err-Closed");
            prompts().msgBox("The TCP Connection failed.\n"
                             "The IP/Port setting may be incorrect,\n"
                             "or the Gateway may not be listening or is currently busy",
                             Prompts::OkOnly, messageTitle());
            frmMain& m = MainForm();
            setLamp(m.lblconnected, Qt::red);
            if (m.mnuConnect->isChecked()) m.mnuConnect_Click();
            return;
        }
    }
    flashLamp(MainForm().lblTX, o.tmrTX);
    s.write(strSend.toLatin1());
}

void readLinkSocket() {
    if (!isOptionsFormLoaded()) return;
    QTcpSocket& s = socket();
    if (s.bytesAvailable() > 0) readSocket(s);
}

void sckclient_DataArrival() {
    QTcpSocket& s = socket();
    if (s.bytesAvailable() <= 0) return;
    link().replied = true;
    readSocket(s);
}

void sckclient_Close() {
    if (link().closingByUs) return;
    frmMain& m = MainForm();
    Stat("TCP Connection Closed");
    prompts().msgBox("TCP Connection Closed", Prompts::OkOnly, messageTitle());
    closeSocket();
    setLamp(m.lblconnected, Qt::red);
    // Only a link that is wanted is taken down; the toggle would open a closed one.
    if (m.mnuConnect->isChecked()) m.mnuConnect_Click();
}

void sckclient_Error(QAbstractSocket::SocketError error) {
    // A gateway that hangs up is the close event's business; a connection
    // that does not come up is reported by the sender that waits for it.
    if (error == QAbstractSocket::RemoteHostClosedError || link().connecting || link().closingByUs) return;
    closeSocket();
    Stat("Error- TCP Closed");
    setLamp(MainForm().lblconnected, Qt::red);
    prompts().msgBox("The TCP Connection closed on an errror.", Prompts::OkOnly, messageTitle());
}
