#include "links/SerialReceive.h"
#include "links/ArrivalMarks.h"
#include "links/BinaryFrames.h"
#include "links/LinkIntake.h"
#include "links/Links.h"
#include "links/Pump.h"
#include "platform/Clock.h"
#include "platform/SerialControl.h"
#include "core/PlotState.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "state/Settings.h"

namespace {

// A line error loses what the port holds at that moment; the link stays open.
void discardOnLineError(SerialControl& port, const QString& logText, const QString& status) {
    engineView().logEntry(logText);
    port.Input();
    engineView().statusMessage(status);
}

QString decodeBinary(const QByteArray& received, bool& incomplete) {
    const bool checksum = settings().mnuUseChecksum();
    const int frame = qMax(1, session().lenBinary) + (checksum ? 1 : 0);
    addFrameBytes(received, frame);
    if (session().oldData.size() < frame) {
        incomplete = true;
        return QString();
    }
    const DecodedFrames decoded = decodeFrames(session().oldData, session().lenBinary, checksum, false);
    for (const DecodedFrames::BadFrame& bad : decoded.bad) {
        const QString report = " Checksum error--" + bad.values + "-- " + QString::number(bad.checksum);
        engineView().messagePanel(appClock().now().toString("HH:mm:ss") + report);
        engineView().logEntry(report.mid(1));
    }
    return decoded.lines;
}

QString decodeReceived(SerialControl& port, const QByteArray& received, bool& incomplete) {
    if (port.InputMode() != SerialControl::comInputModeBinary) return decodeLinkText(received);
    // A text line the mode change cut short goes ahead of the frames.
    const QString text = takeHeldLinkText();
    const QString lines = decodeBinary(received, incomplete);
    if (text.isEmpty()) return lines;
    incomplete = false;
    return text + lines;
}

// Bytes to take now: as many as the queue has room for, in whole frames in binary mode.
qint64 takeNow(SerialControl& port) {
    const bool binary = port.InputMode() == SerialControl::comInputModeBinary;
    const int dataBytes = qMax(1, session().lenBinary);
    const int frame = binary ? dataBytes + (settings().mnuUseChecksum() ? 1 : 0) : 0;
    // "255," per byte, the last comma turned into the line end.
    return bytesToTake(port.InBufferCount(), [&port](qint64 n) { return port.Peek(n); }, frame, 4 * dataBytes,
                       session().oldData.size());
}

// Only a checked box keeps RTS up; a greyed one does not, as at connect.
bool rtsAlwaysOn() { return settings().chkRTS_ON() == 1; }

// The controller is told to pause while the queue has no room for what it sent.
void holdController(SerialControl& port) {
    if (settings().chkDTR() != 0) port.setDTREnable(false);
    if (port.Handshaking() == SerialControl::comRTS && !rtsAlwaysOn()) port.setRTSEnable(false);
}

// When the bytes still in the port came.
ArrivalMarks& arrivals() {
    static ArrivalMarks marks;
    return marks;
}

// True when text went into the queue. Bytes that came at different times
// are taken apart, each part noted with its own time.
bool receive(SerialControl& port) {
    port.setRThreshold(0); // no further events until the pump re-arms reception
    bool queued = false;
    for (;;) {
        const qint64 room = takeNow(port);
        if (room <= 0) {
            holdController(port);
            return queued;
        }
        WallTime when;
        const qint64 take = arrivals().piece(port.bytesTaken(), room, when);
        const QByteArray received = port.Input(take);
        links().flashReceive();
        if (port.InBufferCount() > 0) holdController(port);

        const qint64 from = session().rawdatain.backPosition();
        bool read = false;
        bool incomplete = false;
        if (port.InputMode() != SerialControl::comInputModeBinary) {
            read = appendLinkText(received);
        } else {
            const QString text = decodeReceived(port, received, incomplete);
            session().rawdatain.append(text);
            read = !text.isEmpty();
        }
        if (read) noteLinkRead(from, when);
        queued = queued || read;
        // A whole take is all there is room for, or all the port holds.
        if (take == room) {
            if (incomplete) return queued;
            break;
        }
    }

    // Hold the controller back at a line end until the queue has been worked off.
    if (port.Handshaking() == SerialControl::comRTS && !session().rawdatain.isEmpty() && !rtsAlwaysOn()) {
        const QChar last = session().rawdatain.at(session().rawdatain.size() - 1);
        if (last == '\r' || last == '\n') port.setRTSEnable(false);
    }
    return queued;
}

} // namespace

void SerialComm_OnComm() {
    Plot().fileStartDate = Plot().plotStartDate; // the start a saved plot records
    SerialControl& port = *links().SerialComm;
    switch (port.CommEvent()) {
    case SerialControl::comEventFrame:
        discardOnLineError(port, "Data Framing error", "Framing Error, Data Discarded");
        return;
    case SerialControl::comEventOverrun:
        discardOnLineError(port, "Port overrun error", "Port Overrun");
        return;
    case SerialControl::comEventRxParity:
        discardOnLineError(port, "Parity Error", "Parity Error, Data Discarded");
        return;
    default:
        break;
    }
    // Bytes that arrived while reception was paused carry no receive event
    // of their own; the pump's call must collect them all the same.
    if (port.CommEvent() != SerialControl::comEvReceive && port.InBufferCount() <= 0) return;
    // The port reports data between the pump's ticks: its lines are taken at
    // once, so the interpreter never idles while they wait.
    if (receive(port)) pumpSoon();
}

void serialBuffered() {
    SerialControl& port = *links().SerialComm;
    arrivals().buffered(port.bytesTaken(), port.InBufferCount());
}

void holdBackSerialInput() {
    SerialControl& port = *links().SerialComm;
    if (port.InBufferCount() <= 0) return;
    bool incomplete = false;
    holdBack(decodeReceived(port, port.Input(), incomplete));
}
