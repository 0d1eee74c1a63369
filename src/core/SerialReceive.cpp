#include "core/SerialReceive.h"
#include "commands/StatusBar.h"
#include "core/BinaryFrames.h"
#include "core/Forms.h"
#include "core/LinkIntake.h"
#include "core/SerialLink.h"
#include "core/frmMain.h"
#include "platform/Clock.h"
#include "platform/SerialControl.h"
#include "plot/PlotState.h"
#include "state/Session.h"
#include "windows/frmLog.h"
#include "windows/frmOptions.h"

namespace {

// A line error loses what the port holds at that moment; the link stays open.
void discardOnLineError(frmMain& m, const QString& logText, const QString& status) {
    LogForm().addEntry(logText);
    m.SerialComm->Input();
    m.StatusMessage(status);
}

QString decodeBinary(frmMain& m, const QByteArray& received, bool& incomplete) {
    const bool checksum = m.mnuUseChecksum->isChecked();
    session().oldData += received;
    if (session().oldData.size() < qMax(1, session().lenBinary) + (checksum ? 1 : 0)) {
        incomplete = true;
        return QString();
    }
    const DecodedFrames decoded = decodeFrames(session().oldData, session().lenBinary, checksum, false);
    for (const DecodedFrames::BadFrame& bad : decoded.bad) {
        const QString report = " Checksum error--" + bad.values + "-- " + QString::number(bad.checksum);
        m.sbStatusBar->setPanelText(2, appClock().now().toString("HH:mm:ss") + report);
        LogForm().addEntry(report.mid(1));
    }
    return decoded.lines;
}

// Bytes to take now: as many as the queue has room for, in whole frames in binary mode.
qint64 takeNow(frmMain& m, SerialControl& port) {
    const bool binary = port.InputMode() == SerialControl::comInputModeBinary;
    const int dataBytes = qMax(1, session().lenBinary);
    const int frame = binary ? dataBytes + (m.mnuUseChecksum->isChecked() ? 1 : 0) : 0;
    // "255," per byte, the last comma turned into the line end.
    return bytesToTake(port.InBufferCount(), [&port](qint64 n) { return port.Peek(n); }, frame, 4 * dataBytes,
                       session().oldData.size());
}

// The controller is told to pause while the queue has no room for what it sent.
void holdController(SerialControl& port) {
    if (OptionsForm().chkDTR->isChecked()) port.setDTREnable(false);
    if (port.Handshaking() == SerialControl::comRTS && OptionsForm().chkRTS_ON->checkState() == Qt::Unchecked)
        port.setRTSEnable(false);
}

void receive(frmMain& m) {
    SerialControl& port = *m.SerialComm;
    port.setRThreshold(0); // no further events until the pump re-arms reception
    const qint64 take = takeNow(m, port);
    if (take <= 0) {
        holdController(port);
        return;
    }
    const QByteArray received = port.Input(take);
    flashLamp(m.lblRX, OptionsForm().tmrRX);
    if (port.InBufferCount() > 0) holdController(port);

    QString text;
    if (port.InputMode() == SerialControl::comInputModeBinary) {
        bool incomplete = false;
        text = decodeBinary(m, received, incomplete);
        if (incomplete) return;
    } else {
        text = QString::fromLatin1(received);
    }
    session().rawdatain.append(text);

    // Hold the controller back at a line end until the queue has been worked off.
    if (port.Handshaking() == SerialControl::comRTS && !session().rawdatain.isEmpty() &&
        OptionsForm().chkRTS_ON->checkState() == Qt::Unchecked) {
        const QChar last = session().rawdatain.at(session().rawdatain.size() - 1);
        if (last == '\r' || last == '\n') port.setRTSEnable(false);
    }
}

} // namespace

void SerialComm_OnComm() {
    frmMain& m = MainForm();
    Plot().fileStartDate = Plot().plotStartDate; // the start a saved plot records
    SerialControl& port = *m.SerialComm;
    switch (port.CommEvent()) {
    case SerialControl::comEventFrame:
        discardOnLineError(m, "Data Framing error", "Framing Error, Data Discarded");
        return;
    case SerialControl::comEventOverrun:
        discardOnLineError(m, "Port overrun error", "Port Overrun");
        return;
    case SerialControl::comEventRxParity:
        discardOnLineError(m, "Parity Error", "Parity Error, Data Discarded");
        return;
    default:
        break;
    }
    // Bytes that arrived while reception was paused carry no receive event
    // of their own; the pump's call must collect them all the same.
    if (port.CommEvent() == SerialControl::comEvReceive || port.InBufferCount() > 0) receive(m);
}
