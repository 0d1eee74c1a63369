#pragma once
// The serial communications control: the port's settings, opening and
// closing, the modem lines, the receive buffer and the receive event, over
// QSerialPort. Operations that can fail return 0 or an error number
// (lastErrorText() says more); the numbers are the ones the callers test.
#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <optional>

class SerialControl : public QObject {
    Q_OBJECT
public:
    enum InputModes { comInputModeText = 0, comInputModeBinary = 1 };
    enum Handshakes { comNone = 0, comXOnXoff = 1, comRTS = 2, comRTSXOnXOff = 3 };
    enum CommEvents { comEvReceive = 2, comEventFrame = 1004, comEventOverrun = 1006, comEventRxParity = 1009 };
    enum Errors {
        comInvalidPropertyValue = 380, // a settings text or mode out of range
        comPortInvalid = 8002,         // no such port
        comPortAlreadyOpen = 8005,
        comPortInUse = 8012,           // held by another program, or not ours to open
        comSetCommStateFailed = 8015,  // the device refused to open or to take the settings
        comPortNotOpen = 8018
    };
    struct ModemLines {
        bool cd = false;
        bool dsr = false;
        bool cts = false;
    };

    explicit SerialControl(QObject* parent = nullptr);
    ~SerialControl() override;

    // The system locations of the ports present, in the order that port
    // numbers count them (1 is the first). No port is opened to find them.
    static QStringList listPorts();
    // Where listPorts() takes the locations from, in any order: the system's
    // serial ports (QSerialPortInfo) unless another source is handed in, as
    // tests do for a port list of their own; an empty function goes back.
    static void setPortSource(std::function<QStringList()> source);

    // The port the next open uses: a device path given by setPortName() wins
    // over the number; an empty path goes back to the number.
    int CommPort() const { return commPort_; }
    void setCommPort(int number) { commPort_ = number; }
    QString portName() const { return portPath_; }
    void setPortName(const QString& devicePath) { portPath_ = devicePath; }

    // "9600,N,8,1": baud, parity N/E/O/M/S, data bits 5..8, stop bits 1/1.5/2.
    // A bad text gives comInvalidPropertyValue and keeps the old settings.
    QString Settings() const;
    int setSettings(const QString& text);

    bool PortOpen() const { return port_.isOpen(); }
    int setPortOpen(bool open);
    // The port closed on its own (the device went away) and has been neither
    // opened nor closed since.
    bool closedOnItsOwn() const { return lost_; }
    QString lastErrorText() const { return lastError_; }
    // The device the port was last opened on ("/dev/ttyUSB0"), also once it
    // has gone away; "" before any open.
    QString openedLocation() const { return openedLocation_; }

    int Handshaking() const { return handshaking_; }
    int setHandshaking(int mode);
    // The lines follow at once while the port is open and are set on opening.
    bool RTSEnable() const { return rts_; }
    void setRTSEnable(bool on);
    bool DTREnable() const { return dtr_; }
    void setDTREnable(bool on);

    // 0: no receive events; n >= 1: OnComm when data arrives and n or more
    // bytes are waiting.
    int RThreshold() const { return rthreshold_; }
    void setRThreshold(int n) { rthreshold_ = qMax(0, n); }
    int InputMode() const { return inputMode_; }
    void setInputMode(int mode) { inputMode_ = mode == comInputModeBinary ? comInputModeBinary : comInputModeText; }
    // Drops received NUL bytes while true in text mode; binary mode keeps every byte.
    bool NullDiscard() const { return nullDiscard_; }
    void setNullDiscard(bool on) { nullDiscard_ = on; }
    QString ParityReplace() const { return parityReplace_; }
    void setParityReplace(const QString& c) { parityReplace_ = c; }

    // The port keeps at most this much; the rest waits in the system.
    static constexpr qint64 kReadBufferBytes = 16 * 1024;
    void setReadBufferBytes(qint64 bytes) { port_.setReadBufferSize(std::max<qint64>(1, bytes)); }

    // What is waiting (at most maxBytes of it; all with -1), removed from the
    // buffer. After the device went away (the port closed on its own) what
    // had arrived before still waits here.
    QByteArray Input(qint64 maxBytes = -1);
    // Drops everything waiting, also what the system has received for the
    // port and not yet handed over (Input() sees only what was handed over).
    // Returns how many bytes went.
    qint64 discardInput();
    // The first maxBytes waiting, left where they are.
    QByteArray Peek(qint64 maxBytes);
    QString InputText(); // one character per byte (Latin-1)
    // Written to the port at once; comPortNotOpen while closed or when the
    // device turns out to be gone, another error number when the write is
    // refused (lastErrorText() says why).
    int Output(const QByteArray& bytes);
    int Output(const QString& text); // Latin-1
    int Output(const char* text) { return Output(QByteArray(text)); }
    int InBufferCount();
    // The bytes taken from the port's buffer (read, discarded, or dropped by a
    // close), over all its openings: with InBufferCount, where its bytes reach.
    qint64 bytesTaken() const { return taken_; }
    // Bytes written that the port has not yet handed to the system (the far
    // end does not take them just now); what it can hand over now goes first.
    qint64 OutBufferCount();
    int CommEvent() const { return commEvent_; }

    bool CDHolding() { return modemLines().cd; }
    bool DSRHolding() { return modemLines().dsr; }
    bool CTSHolding() { return modemLines().cts; }
    // Fixed modem line states in place of the port's (pseudo-terminals have none).
    void setModemLinesOverride(std::optional<ModemLines> lines) { linesOverride_ = lines; }

signals:
    void OnComm();
    // New bytes reached the port's buffer, whatever the receive threshold.
    void Buffered();

private:
    struct PortSettings {
        qint32 baud = 9600;
        QSerialPort::Parity parity = QSerialPort::NoParity;
        QSerialPort::DataBits dataBits = QSerialPort::Data8;
        QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    };
    static std::optional<PortSettings> parseSettings(const QString& text);
    QString deviceLocation() const;
    bool applySettings();
    bool applyFlowControl();
    enum class Line { Dtr, Rts };
    void applyLine(Line line, bool on);
    void onReadyRead();
    void onError(QSerialPort::SerialPortError error);
    // Hands what was written to the system as far as it takes it now.
    void flush();
    int fail(int code, const QString& text);
    ModemLines modemLines();

    QSerialPort port_;
    int commPort_ = 1;
    QString portPath_;
    PortSettings settings_;
    int handshaking_ = comNone;
    bool rts_ = false;
    bool dtr_ = false;
    int rthreshold_ = 0;
    int inputMode_ = comInputModeText;
    bool nullDiscard_ = false;
    QString parityReplace_ = QStringLiteral("?");
    int commEvent_ = 0;
    QString lastError_;
    QString openedLocation_;
    QByteArray unread_; // received and not yet read when the device went away
    bool lost_ = false;
    qint64 taken_ = 0;
    bool flushing_ = false; // within flush(): a full output is no lost device
    std::optional<ModemLines> linesOverride_;
};
