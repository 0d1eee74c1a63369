#pragma once
// The links to the controller as the engine owns them: the serial port, the
// TCP gateway's socket and the timers that turn the traffic lamps back. They
// live below the windows; the main window only shows the lamps and marks
// (state/EngineView.h, the "Connected" setting) and wires its buttons to the
// link procedures (links/SerialLink.h, links/TcpLink.h).
#include "state/EngineView.h"
#include <QObject>
#include <QTimer>

class QTcpSocket;
class SerialControl;

class Links : public QObject {
    Q_OBJECT
public:
    Links();
    ~Links() override;

    SerialControl* SerialComm = nullptr; // the serial port
    QTcpSocket* sckclient = nullptr;     // the TCP client
    QTimer tmrRX, tmrTX;                 // one-shot 200 ms: turn the "R" / "T" lamps green again
    QTimer tmrClosed;                    // one-shot: a gateway's hang-up waits to be reported

    // Sets a traffic lamp red and starts the timer that turns it green again.
    void flashReceive();
    void flashSend();

    // Closes both transports quietly and starts them afresh, as at program
    // start; the members stay where they are, so references to them hold.
    void reset();

private:
    void build();
    void dismantle();
};

// The program's one set of links.
Links& links();
// Starts the links afresh (the main window calls it as it goes).
void resetLinks();
