/*
 * Runs socat to join two pseudo-terminals whose links sit in a temporary directory, and opens end
 * B as a QSerialPort for the test to talk through. The constructor sets socat's program and
 * arguments once, so vanish and comeBack stop and restart the same process at the same two paths.
 * received_ gathers what end B has read across the polls inside one receive call until that call
 * hands it over.
 */
#include "PtyPair.h"
#include "TestSupport.h"
#include <QFileInfo>
#include <utility>

namespace testsupport {

PtyPair::PtyPair() {
    socat_.setProgram("socat");
    socat_.setArguments({"pty,raw,echo=0,link=" + endA(), "pty,raw,echo=0,link=" + endB()});
    socat_.setStandardErrorFile(QProcess::nullDevice());
    startSocat();
}

PtyPair::~PtyPair() { vanish(); }

bool PtyPair::startSocat() {
    socat_.start();
    if (!socat_.waitForStarted(testsupport::kPatienceMs)) return false;
    // socat makes the links only after it has started, so opening end B before both paths exist
    // would fail.
    if (!waitFor([this] { return QFileInfo::exists(endA()) && QFileInfo::exists(endB()); })) return false;
    peer_.setPortName(endB());
    return peer_.open(QIODevice::ReadWrite);
}

void PtyPair::vanish() {
    peer_.close();
    if (socat_.state() != QProcess::NotRunning) {
        socat_.terminate();
        if (!socat_.waitForFinished(2000)) {
            socat_.kill();
            socat_.waitForFinished(2000);
        }
    }
    received_.clear();
}

bool PtyPair::comeBack() {
    vanish();
    return startSocat();
}

bool PtyPair::ok() const { return peer_.isOpen(); }

bool PtyPair::send(const QByteArray& bytes) {
    if (peer_.write(bytes) != bytes.size()) return false;
    peer_.flush();
    return waitFor([this] { return peer_.bytesToWrite() == 0; });
}

QByteArray PtyPair::receive(int count, int timeoutMs) {
    waitFor(
        [this, count] {
            received_ += peer_.readAll();
            return received_.size() >= count;
        },
        timeoutMs);
    // std::exchange returns everything gathered and leaves received_ empty, so bytes beyond count
    // go back to the caller too.
    return std::exchange(received_, QByteArray());
}

} // namespace testsupport
