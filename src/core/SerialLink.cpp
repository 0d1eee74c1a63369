#include "core/SerialLink.h"
#include "core/ErrorLog.h"
#include "core/Forms.h"
#include "core/TcpLink.h"
#include "core/frmMain.h"
#include "platform/Prompts.h"
#include "platform/SerialControl.h"
#include "shared/Value.h"
#include "state/Session.h"
#include "windows/frmOptions.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPalette>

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

QString removeAnyCase(QString text, const QString& what) {
    for (qsizetype i = text.indexOf(what, 0, Qt::CaseInsensitive); i >= 0;
         i = text.indexOf(what, i, Qt::CaseInsensitive))
        text.remove(i, what.size());
    return text;
}

QString messageTitle() { return QApplication::applicationName(); }

void enablePortBoxes(frmMain& m, bool on) {
    m.cboCom->setEnabled(on);
    m.cboBaud->setEnabled(on);
}

// Closes an open serial port as a disconnect does; a closed one is left alone.
void closeSerialPort(frmMain& m) {
    SerialControl& port = *m.SerialComm;
    if (!port.PortOpen()) return;
    port.setPortOpen(false);
    port.setDTREnable(false);
    queueLinkState(false);
    enablePortBoxes(m, true);
}

// Opens the port with the configuration window's settings; 0 or the
// serial control's error number.
int openSerialPort(frmMain& m) {
    frmOptions& o = OptionsForm();
    SerialControl& port = *m.SerialComm;
    const QString settings = o.cboBaud->currentText().trimmed() + ',' + o.cboParity->currentText().trimmed() + ',' +
                             o.cboBits->currentText().trimmed() + ',' + o.cboStopBits->currentText().trimmed();
    if (const int e = port.setSettings(settings)) return e;
    port.setDTREnable(o.chkDTR->checkState() != Qt::Unchecked);
    selectPort(port, o.cboCom->currentText());
    const bool hardware = o.chkRts->checkState() == Qt::Checked;
    if (const int e = port.setHandshaking(hardware ? SerialControl::comRTS : SerialControl::comNone)) return e;
    port.setRTSEnable(hardware);
    if (o.chkRTS_ON->checkState() == Qt::Checked) port.setRTSEnable(true);
    session().rawdatain.clear();
    if (const int e = port.setPortOpen(true)) return e;
    setLamp(m.lblconnected, Qt::green);
    port.Input(); // whatever waited before the link was wanted
    m.tbConnect->setChecked(true);
    enablePortBoxes(m, false);
    queueLinkState(true);
    return 0;
}

} // namespace

void setLamp(QLabel* lamp, Qt::GlobalColor colour) {
    if (!lamp) return;
    QPalette pal = lamp->palette();
    pal.setColor(QPalette::Window, colour);
    lamp->setPalette(pal);
    lamp->setAutoFillBackground(true);
}

void flashLamp(QLabel* lamp, QTimer& timer) {
    setLamp(lamp, Qt::red);
    timer.start();
}

void applyInputMode(frmMain& m) {
    const bool binary = m.mnuUseBinary && m.mnuUseBinary->isChecked();
    m.SerialComm->setInputMode(binary ? SerialControl::comInputModeBinary : SerialControl::comInputModeText);
    m.SerialComm->setNullDiscard(!binary);
}

void selectPort(SerialControl& port, const QString& portText) {
    const QString text = portText.trimmed();
    if (text.startsWith('/')) {
        port.setPortName(text);
        return;
    }
    port.setPortName(QString());
    port.setCommPort(static_cast<int>(roundHalfEven(textValue(removeAnyCase(text, "COM")))));
}

namespace {
QStringList entriesFor(const QStringList& devices) {
    QStringList entries;
    const qsizetype count = qMin<qsizetype>(devices.size(), kMaxPortNumber);
    for (qsizetype n = 1; n <= count; ++n) entries << ' ' + QString::number(n);
    return entries;
}
} // namespace

QStringList listedPorts() { return entriesFor(SerialControl::listPorts()); }

void cmdCommLoad_Click() {
    frmMain& m = MainForm();
    frmOptions& o = OptionsForm();
    if (m.mnuConnect->isChecked()) m.mnuConnect_Click();
    // The system names its ports without opening them, so the probe never
    // disturbs a port that is in use.
    const QStringList devices = SerialControl::listPorts();
    const QStringList entries = entriesFor(devices);
    for (QComboBox* box : {m.cboCom, o.cboCom}) {
        box->clear();
        box->addItems(entries);
        for (int i = 0; i < entries.size(); ++i) box->setItemData(i, devices.value(i), Qt::ToolTipRole);
        if (!entries.isEmpty()) box->setCurrentIndex(0);
    }
    m.SerialComm->setRThreshold(1);
    if (!m.SerialComm->PortOpen()) m.SerialComm->Input();
}

QString GetPortsList() {
    QString list;
    for (const QString& entry : listedPorts()) list += entry + ',';
    return list;
}

void queueLinkState(bool up) {
    const QString n = up ? "1" : "0";
    session().addRaw("\r!O chkConn=" + n + "\r", kFalse);
    session().addRaw("\r!O objComm=" + n + "\r", kFalse);
}

void checkSerialLink() {
    if (g_toggleDepth > 0 || !isMainFormLoaded()) return;
    frmMain& m = MainForm();
    if (!m.mnuConnect->isChecked() || m.SerialComm->PortOpen() || !OptionsForm().optSer->isChecked()) return;
    session().ErrText = "Serial port closed -- " + m.SerialComm->lastErrorText();
    ErrLog();
    queueLinkState(false);
    enablePortBoxes(m, true);
    m.mnuConnect_Click(); // unchecks "Connected"; the port is already closed
}

void frmMain::mnuConnect_Click() {
    ToggleRunning running;
    bracecheck = kFalse;
    Timer3.start();
    mnuConnect->setChecked(!mnuConnect->isChecked());
    const bool connecting = mnuConnect->isChecked();

    if (!OptionsForm().optSer->isChecked()) {
        if (connecting) {
            TCPConnect();
            if (mnuConnect->isChecked()) tbConnect->setChecked(true);
        } else {
            // A serial port opened before the transport changed goes too.
            closeSerialPort(*this);
            tcpClosed();
            tbConnect->setChecked(false);
        }
        return;
    }

    setLamp(lblconnected, Qt::yellow);
    if (!connecting) {
        closeSerialPort(*this);
        // A gateway link opened before the transport changed goes too.
        if (OptionsForm().sckclient->state() != QAbstractSocket::UnconnectedState) tcpClosed();
        setLamp(lblconnected, Qt::red);
        tbConnect->setChecked(false);
        return;
    }

    const int error = openSerialPort(*this);
    if (error == 0) return;
    QApplication::beep();
    if (error == SerialControl::comPortInUse) {
        prompts().msgBox("The selected port is in use by another application.", Prompts::OkOnly, messageTitle());
    } else {
        prompts().msgBox("The selected port is not available.\n"
                         "Please check the selected Port and Baud and that\n"
                         "it is not in use by another application.",
                         Prompts::OkOnly, messageTitle());
        queueLinkState(false);
        enablePortBoxes(*this, true);
    }
    setLamp(lblconnected, Qt::red);
    mnuConnect_Click();
}
