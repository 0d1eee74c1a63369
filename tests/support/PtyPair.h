#pragma once
// A pair of connected pseudo-terminals made by socat: what one end writes the
// other end reads, as over a null-modem cable. The program under test opens
// end A as its serial port; the test plays the controller on end B.
#include "TestSupport.h"
#include <QByteArray>
#include <QProcess>
#include <QSerialPort>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    // Both ends exist and end B is open.
    bool ok() const;
    QString endA() const { return dir_.filePath("a"); }
    QString endB() const { return dir_.filePath("b"); }

    // End B, open for reading and writing.
    QSerialPort& peer() { return peer_; }
    bool send(const QByteArray& bytes);
    // What arrived at end B: waits (running the event loop) until at least
    // `count` bytes are there or the time runs out, then returns all of them.
    QByteArray receive(int count, int timeoutMs = kPatienceMs);

    // The pair goes away (both ends vanish, as a device pulled out) and comes
    // back at the same paths, end B open again.
    void vanish();
    bool comeBack();

private:
    bool startSocat();

    QTemporaryDir dir_;
    QProcess socat_;
    QSerialPort peer_;
    QByteArray received_;
};

} // namespace testsupport
