#include "platform/SerialControl.h"
#include <QFileInfo>
#include <QSerialPortInfo>
#include <algorithm>
#include <utility>
#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/ioctl.h>
#endif

namespace {

// ttyS2 before ttyS10: digit runs compare by value.
bool naturalLess(const QString& a, const QString& b) {
    int i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            int ei = i, ej = j;
            while (ei < a.size() && a[ei].isDigit()) ++ei;
            while (ej < b.size() && b[ej].isDigit()) ++ej;
            const qulonglong na = a.mid(i, ei - i).toULongLong(), nb = b.mid(j, ej - j).toULongLong();
            if (na != nb) return na < nb;
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    return a.size() - i < b.size() - j;
}

QChar parityLetter(QSerialPort::Parity p) {
    switch (p) {
    case QSerialPort::EvenParity: return 'E';
    case QSerialPort::OddParity: return 'O';
    case QSerialPort::MarkParity: return 'M';
    case QSerialPort::SpaceParity: return 'S';
    default: return 'N';
    }
}

} // namespace

SerialControl::SerialControl(QObject* parent) : QObject(parent) {
    // What the program has not yet taken stays with the system, whose own
    // buffer and flow control then hold the controller back.
    port_.setReadBufferSize(kReadBufferBytes);
    connect(&port_, &QSerialPort::readyRead, this, &SerialControl::onReadyRead);
    connect(&port_, &QSerialPort::errorOccurred, this, &SerialControl::onError);
}

SerialControl::~SerialControl() { port_.close(); }

namespace {
std::function<QStringList()>& portSource() {
    static std::function<QStringList()> source;
    return source;
}
} // namespace

void SerialControl::setPortSource(std::function<QStringList()> source) { portSource() = std::move(source); }

QStringList SerialControl::listPorts() {
    QStringList ports;
    if (portSource()) ports = portSource()();
    else
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) ports << info.systemLocation();
    std::sort(ports.begin(), ports.end(), naturalLess);
    ports.removeDuplicates();
    return ports;
}

std::optional<SerialControl::PortSettings> SerialControl::parseSettings(const QString& text) {
    const QStringList f = text.split(',');
    if (f.size() != 4) return std::nullopt;
    PortSettings s;
    bool ok = false;
    s.baud = f[0].trimmed().toInt(&ok);
    if (!ok || s.baud <= 0) return std::nullopt;

    const QString parity = f[1].trimmed().toUpper();
    if (parity == "N") s.parity = QSerialPort::NoParity;
    else if (parity == "E") s.parity = QSerialPort::EvenParity;
    else if (parity == "O") s.parity = QSerialPort::OddParity;
    else if (parity == "M") s.parity = QSerialPort::MarkParity;
    else if (parity == "S") s.parity = QSerialPort::SpaceParity;
    else return std::nullopt;

    const int bits = f[2].trimmed().toInt(&ok);
    if (!ok || bits < 5 || bits > 8) return std::nullopt;
    s.dataBits = QSerialPort::DataBits(bits);

    const QString stop = f[3].trimmed();
    if (stop == "1") s.stopBits = QSerialPort::OneStop;
    else if (stop == "1.5") s.stopBits = QSerialPort::OneAndHalfStop;
    else if (stop == "2") s.stopBits = QSerialPort::TwoStop;
    else return std::nullopt;
    return s;
}

QString SerialControl::Settings() const {
    const QString stop = settings_.stopBits == QSerialPort::OneAndHalfStop ? QStringLiteral("1.5")
                                                                            : QString::number(int(settings_.stopBits));
    return QString::number(settings_.baud) + ',' + parityLetter(settings_.parity) + ',' +
           QString::number(int(settings_.dataBits)) + ',' + stop;
}

int SerialControl::setSettings(const QString& text) {
    const std::optional<PortSettings> parsed = parseSettings(text);
    if (!parsed) return fail(comInvalidPropertyValue, tr("Invalid port settings: %1").arg(text));
    settings_ = *parsed;
    if (port_.isOpen() && !applySettings()) return fail(comSetCommStateFailed, port_.errorString());
    return 0;
}

bool SerialControl::applySettings() {
    // QSerialPort keeps these while closed and applies them when it opens.
    // Every one is tried even when an earlier one is refused.
    bool ok = port_.setBaudRate(settings_.baud);
    ok = port_.setParity(settings_.parity) && ok;
    ok = port_.setDataBits(settings_.dataBits) && ok;
    ok = port_.setStopBits(settings_.stopBits) && ok;
    return ok;
}

int SerialControl::setHandshaking(int mode) {
    if (mode < comNone || mode > comRTSXOnXOff) return fail(comInvalidPropertyValue, tr("Invalid handshaking mode"));
    handshaking_ = mode;
    if (port_.isOpen() && !applyFlowControl()) return fail(comSetCommStateFailed, port_.errorString());
    return 0;
}

bool SerialControl::applyFlowControl() {
    // The port cannot do both at once; RTS/CTS is the one that protects the
    // receiver when the program falls behind.
    const QSerialPort::FlowControl flow = handshaking_ == comXOnXoff ? QSerialPort::SoftwareControl
                                          : handshaking_ == comNone  ? QSerialPort::NoFlowControl
                                                                     : QSerialPort::HardwareControl;
    return port_.setFlowControl(flow);
}

void SerialControl::setRTSEnable(bool on) {
    rts_ = on;
    applyLine(Line::Rts, on);
}

void SerialControl::setDTREnable(bool on) {
    dtr_ = on;
    applyLine(Line::Dtr, on);
}

void SerialControl::applyLine(Line line, bool on) {
    if (!port_.isOpen()) return;
#ifdef Q_OS_UNIX
    int bits = line == Line::Rts ? TIOCM_RTS : TIOCM_DTR;
    // Set on the descriptor itself: QSerialPort refuses to touch RTS while
    // hardware flow control is on, yet the program drops and raises RTS to
    // pace the controller in that very mode. Pseudo-terminals have no lines;
    // the call fails there and nothing else happens.
    ::ioctl(port_.handle(), on ? TIOCMBIS : TIOCMBIC, &bits);
#else
    if (line == Line::Dtr) port_.setDataTerminalReady(on);
    else port_.setRequestToSend(on);
    port_.clearError();
#endif
}

QString SerialControl::deviceLocation() const {
    if (!portPath_.isEmpty()) {
        const QString path = QFileInfo(portPath_).isAbsolute() ? portPath_ : "/dev/" + portPath_;
        return QFileInfo::exists(path) ? path : QString();
    }
    const QStringList ports = listPorts();
    return commPort_ >= 1 && commPort_ <= ports.size() ? ports[commPort_ - 1] : QString();
}

int SerialControl::setPortOpen(bool open) {
    // What goes unread counts as taken, so the count runs on over the next opening.
    taken_ += unread_.size() + (port_.isOpen() ? port_.bytesAvailable() : 0);
    unread_.clear();
    lost_ = false;
    if (!open) {
        port_.close();
        return 0;
    }
    if (port_.isOpen()) return fail(comPortAlreadyOpen, tr("Port already open"));
    const QString location = deviceLocation();
    if (location.isEmpty()) {
        return fail(comPortInvalid, portPath_.isEmpty() ? tr("Invalid port number %1").arg(commPort_)
                                                        : tr("No such port: %1").arg(portPath_));
    }
    port_.setPortName(location);
    applySettings();
    applyFlowControl();
    port_.clearError();
    if (!port_.open(QIODevice::ReadWrite)) {
        const QSerialPort::SerialPortError error = port_.error();
        const QString text = port_.errorString();
        port_.clearError();
        if (error == QSerialPort::DeviceNotFoundError) return fail(comPortInvalid, text);
        if (error == QSerialPort::PermissionError) return fail(comPortInUse, text);
        return fail(comSetCommStateFailed, text);
    }
    commEvent_ = 0;
    lastError_.clear();
    openedLocation_ = location;
    applyLine(Line::Dtr, dtr_);
    applyLine(Line::Rts, rts_);
    return 0;
}

void SerialControl::onReadyRead() {
    emit Buffered();
    if (rthreshold_ >= 1 && port_.bytesAvailable() >= rthreshold_) {
        commEvent_ = comEvReceive;
        emit OnComm();
    }
}

void SerialControl::onError(QSerialPort::SerialPortError error) {
#ifdef Q_OS_UNIX
    // A port that cannot take more output just now (the far end reads
    // slowly, or holds the line under flow control) is reported as a
    // resource error too. Nothing is lost: what was written waits in the
    // port's buffer and goes out once the port takes it again. Only a write
    // of ours is told apart this way: a read that finds the line hung up
    // may leave an older errno behind.
    if (flushing_ && error == QSerialPort::ResourceError && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        port_.clearError();
        return;
    }
#endif
    // The device went away (unplugged, or the far end of a pseudo-terminal
    // closed). A hung-up line reads as a read error that comes back at every
    // turn of the event loop, so the port is closed rather than left spinning.
    if ((error == QSerialPort::ResourceError || error == QSerialPort::ReadError) && port_.isOpen()) {
        lastError_ = port_.errorString();
        // What arrived before the device went is the program's all the same:
        // it stays to be read until the port is opened or closed again.
        unread_ += port_.readAll();
        lost_ = true;
        port_.close();
    }
}

QByteArray SerialControl::Input(qint64 maxBytes) {
    QByteArray data;
    if (!port_.isOpen()) {
        data = maxBytes < 0 ? unread_ : unread_.left(maxBytes);
        unread_.remove(0, data.size());
    } else {
        // Asking for more than the port's buffer holds also lets it go back
        // to reading from the system once a full buffer made it stop.
        data = maxBytes < 0 ? port_.readAll() : port_.read(maxBytes);
    }
    taken_ += data.size();
    if (nullDiscard_ && inputMode_ == comInputModeText) data.removeIf([](char c) { return c == '\0'; });
    return data;
}

qint64 SerialControl::discardInput() {
    qint64 dropped = std::exchange(unread_, QByteArray()).size();
    if (port_.isOpen()) dropped += port_.bytesAvailable();
    taken_ += dropped;
    if (!port_.isOpen()) return dropped;
#ifdef Q_OS_UNIX
    int inSystem = 0;
    if (::ioctl(port_.handle(), FIONREAD, &inSystem) == 0 && inSystem > 0) dropped += inSystem;
#endif
    port_.clear(QSerialPort::Input);
    port_.clearError();
    return dropped;
}

QByteArray SerialControl::Peek(qint64 maxBytes) {
    return port_.isOpen() ? port_.peek(maxBytes) : unread_.left(maxBytes);
}

QString SerialControl::InputText() { return QString::fromLatin1(Input()); }

int SerialControl::Output(const QByteArray& bytes) {
    // A port that closed on its own keeps the reason it went.
    if (!port_.isOpen()) return fail(comPortNotOpen, lost_ ? lastError_ : tr("Port is not open"));
    port_.clearError();
    if (port_.write(bytes) != bytes.size()) return fail(comSetCommStateFailed, port_.errorString());
    flush();
    // The write itself can find the device gone (the port is then closed)
    // or refused; what was handed over did not go out.
    if (lost_) return fail(comPortNotOpen, lastError_);
    if (port_.error() == QSerialPort::WriteError) {
        const QString reason = port_.errorString();
        port_.clearError();
        return fail(comSetCommStateFailed, reason);
    }
    return 0;
}

int SerialControl::Output(const QString& text) { return Output(text.toLatin1()); }

void SerialControl::flush() {
    flushing_ = true;
    port_.flush();
    flushing_ = false;
}

qint64 SerialControl::OutBufferCount() {
    if (!port_.isOpen()) return 0;
    if (port_.bytesToWrite() > 0) flush();
    return port_.isOpen() ? port_.bytesToWrite() : 0;
}

int SerialControl::InBufferCount() { return port_.isOpen() ? int(port_.bytesAvailable()) : int(unread_.size()); }

SerialControl::ModemLines SerialControl::modemLines() {
    if (linesOverride_) return *linesOverride_;
    if (!port_.isOpen()) return {};
    const QSerialPort::PinoutSignals pins = port_.pinoutSignals();
    port_.clearError();
    return {pins.testFlag(QSerialPort::DataCarrierDetectSignal), pins.testFlag(QSerialPort::DataSetReadySignal),
            pins.testFlag(QSerialPort::ClearToSendSignal)};
}

int SerialControl::fail(int code, const QString& text) {
    lastError_ = text;
    return code;
}
