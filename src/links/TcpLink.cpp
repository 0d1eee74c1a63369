#include "links/TcpLink.h"
#include "links/ArrivalMarks.h"
#include "links/BinaryFrames.h"
#include "links/LinkIntake.h"
#include "links/Links.h"
#include "links/SerialLink.h"
#include "links/Pump.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"
#include "shared/Value.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>
#include <utility>

namespace {

constexpr int kWaitMs = 10000;

struct LinkState {
    bool replied = false;     // the gateway has sent something since the password
    bool closingByUs = false; // our own close: its disconnect event is no news
    bool connecting = false;  // TCPSend waits for the connection and reports its failure itself
    bool delivered = false;   // the connection brought data since the last close
    bool closeBoxOpen = false; // the "TCP Connection Closed" box is on the screen
    QByteArray waiting;        // text handed over while the connection was being made
    int attempts = 0;          // connections begun: a later one takes over from an earlier one
    qint64 taken = 0;          // bytes read from the connection since it opened
    ArrivalMarks arrivals;     // when the bytes still in the socket came
};

LinkState& link() {
    static LinkState s;
    return s;
}

QTcpSocket& socket() { return *links().sckclient; }

void connectedLamp(EngineView::LampColour colour) { engineView().linkLamp(EngineView::LinkLamp::Connected, colour); }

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
QString decodeSocketBytes(const QByteArray& data) {
    if (!settings().mnuUseBinary()) return decodeLinkText(data);
    // A text line the mode change cut short goes ahead of the frames.
    const QString text = takeHeldLinkText();
    const int frame = qMax(1, session().lenBinary) + 1;
    addFrameBytes(data, frame);
    if (session().oldData.size() < frame) return text;
    const DecodedFrames decoded = decodeFrames(session().oldData, session().lenBinary, true, true);
    for (const DecodedFrames::BadFrame& bad : decoded.bad) {
        engineView().messagePanel(appClock().now().toString("HH:mm:ss") + " Checksum error");
        engineView().logEntry("Checksum error--" + bad.values);
    }
    return text.isEmpty() ? decoded.lines : text + decoded.lines;
}

// Takes from the socket what the queue has room for; the rest stays in the
// socket's bounded buffer and behind it in the system's, which slows the
// gateway down. Bytes that came at different times are read apart, each
// part noted with its own time.
// True when text went into the queue.
bool readSocket(QTcpSocket& s) {
    const bool binary = settings().mnuUseBinary();
    const int dataBytes = qMax(1, session().lenBinary);
    bool queued = false;
    for (;;) {
        // " 255," per byte, the last comma turned into the line end.
        const qint64 room = bytesToTake(s.bytesAvailable(), [&s](qint64 n) { return s.peek(n); },
                                        binary ? dataBytes + 1 : 0, 5 * dataBytes, session().oldData.size());
        if (room <= 0) return queued;
        WallTime when;
        const qint64 take = link().arrivals.piece(link().taken, room, when);
        // The bytes of a read go into room kept from read to read: a stream
        // reads many times a second, and each read would otherwise allocate. The
        // room is lent out for the read, so a read from within it (events let
        // through while it reports) fills room of its own.
        static QByteArray kept;
        QByteArray data = std::exchange(kept, QByteArray());
        data.resize(take);
        const qint64 got = s.read(data.data(), take);
        if (got <= 0) return queued;
        data.resize(got);
        link().taken += got;
        link().delivered = true;
        links().flashReceive();
        const qint64 from = session().rawdatain.backPosition();
        bool read = false;
        if (binary) {
            const QString text = decodeSocketBytes(data);
            session().rawdatain.append(text);
            read = !text.isEmpty();
        } else {
            read = appendLinkText(data);
        }
        if (read) noteLinkRead(from, when);
        queued = queued || read;
        kept = std::move(data);
        // A whole take is all there is room for, or all the socket holds.
        if (got == room) return queued;
    }
}

void closeSocket() {
    QTcpSocket& s = socket();
    // What the gateway sent before the close is data like any other: it
    // waits for room in the queue after the socket is gone.
    if (s.bytesAvailable() > 0) {
        holdBack(decodeSocketBytes(s.readAll()));
        link().delivered = true;
    }
    link().closingByUs = true;
    s.abort();
    link().closingByUs = false;
    link().taken = 0;
    link().arrivals.clear();
    if (link().delivered) dropCutLine();
    link().delivered = false;
}

bool isConnecting(const QTcpSocket& s) {
    return s.state() == QAbstractSocket::HostLookupState || s.state() == QAbstractSocket::ConnectingState;
}

} // namespace

void Stat(const QString& strtext) { engineView().linkStatus(strtext); }

void SecPause(double secondsToPause) {
    waitWhile([] { return true; }, static_cast<int>(secondsToPause * 1000));
}

QString gatewayPassword() {
    const QString typed = settings().txtPassword();
    if (!typed.isEmpty()) return typed;
    return getSetting(appSettingsName(), "Settings", "DefaultPSWD", "DORVAMint");
}

void TCPConnect() {
    Stat("Connecting via TCP");
    connectedLamp(EngineView::LampColour::Yellow);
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
        connectedLamp(EngineView::LampColour::Green);
    }
}

void tcpClosed() {
    Stat("TCP Connection Closed");
    link().waiting.clear();
    closeSocket();
    connectedLamp(EngineView::LampColour::Red);
}

void TCPSend(const QString& strSend) {
    const Settings& o = settings();
    QCoreApplication::processEvents();
    // The events may have been the gateway's hang-up: the link is down now,
    // and a connection made for this text would be one the program takes
    // for closed.
    if (!o.mnuConnect()) return;
    // A send from within the wait for a connection (a timer's, a click's)
    // goes out behind the text the connection is being made for, so that the
    // password is still the first thing sent; a second connection would also
    // throw the first one away.
    QTcpSocket& s = socket();
    if (link().connecting && s.state() != QAbstractSocket::UnconnectedState) {
        link().waiting += encodeLinkText(strSend);
        return;
    }
    if (s.state() != QAbstractSocket::ConnectedState) {
        closeSocket();
        const int attempt = ++link().attempts;
        const std::int64_t port = roundHalfEven(textValue(o.txtPort()));
        if (port >= 0 && port <= 65535) {
            link().connecting = true;
            s.connectToHost(o.txtIP().trimmed(), static_cast<quint16>(port));
            waitWhile([&s] { return isConnecting(s); }, kWaitMs);
            // The link was taken down and opened again within the wait (the
            // connect toggle clicked twice): the new connection, with its own
            // password, is the link now, and this text belonged to the old one.
            if (attempt != link().attempts) return;
            link().connecting = false;
        }
        // Taken down while it was being made: nothing failed, nothing goes out.
        if (!o.mnuConnect()) {
            link().waiting.clear();
            closeSocket();
            return;
        }
        if (s.state() != QAbstractSocket::ConnectedState) {
            link().waiting.clear();
            closeSocket();
            Stat("Err-Closed");
            // The lamp tells the link is down while the box says why.
            connectedLamp(EngineView::LampColour::Red);
            prompts().msgBox("The TCP Connection failed.\n"
                             "The IP/Port setting may be incorrect,\n"
                             "or the Gateway may not be listening or is currently busy",
                             Prompts::OkOnly, QCoreApplication::applicationName());
            if (settings().mnuConnect()) mnuConnect_Click();
            return;
        }
    }
    links().flashSend();
    s.write(encodeLinkText(strSend));
    if (!link().waiting.isEmpty()) s.write(std::exchange(link().waiting, QByteArray()));
}

void readLinkSocket() {
    QTcpSocket& s = socket();
    if (s.bytesAvailable() > 0) readSocket(s);
}

void sckclient_DataArrival() {
    QTcpSocket& s = socket();
    if (s.bytesAvailable() <= 0) return;
    link().arrivals.buffered(link().taken, s.bytesAvailable());
    link().replied = true;
    // The lines are worked off at once, not at the pump's next tick, so the
    // interpreter never idles while they wait.
    if (readSocket(s)) pumpSoon();
}

void reportLinkClosed() {
    // The box waits for the person; shown from within the interpreter's call
    // it would hold that call, and every further hang-up would stack another.
    if (link().closeBoxOpen) return;
    if (interpreterBusy()) {
        links().tmrClosed.start(10);
        return;
    }
    links().tmrClosed.stop();
    link().closeBoxOpen = true;
    prompts().msgBox("TCP Connection Closed", Prompts::OkOnly, QCoreApplication::applicationName());
    link().closeBoxOpen = false;
}

void sckclient_Close() {
    if (link().closingByUs) return;
    Stat("TCP Connection Closed");
    closeSocket();
    connectedLamp(EngineView::LampColour::Red);
    // Only a link that is wanted is taken down; the toggle would open a closed one.
    if (settings().mnuConnect()) mnuConnect_Click();
    // Hang-ups while a report waits or shows are told by that one report.
    if (!link().closeBoxOpen && !links().tmrClosed.isActive()) {
        if (interpreterBusy()) links().tmrClosed.start(0);
        else reportLinkClosed();
    }
}

void sckclient_Error(QAbstractSocket::SocketError error) {
    // A gateway that hangs up is the close event's business; a connection
    // that does not come up is reported by the sender that waits for it.
    if (error == QAbstractSocket::RemoteHostClosedError || link().connecting || link().closingByUs) return;
    closeSocket();
    Stat("Error- TCP Closed");
    connectedLamp(EngineView::LampColour::Red);
    prompts().msgBox("The TCP Connection closed on an errror.", Prompts::OkOnly, QCoreApplication::applicationName());
}
