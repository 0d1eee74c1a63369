#include "links/Pump.h"
#include "core/Globals.h"
#include "links/LinkIntake.h"
#include "links/Links.h"
#include "links/SerialLink.h"
#include "platform/SerialControl.h"
#include "state/Session.h"
#include "state/Settings.h"

namespace {
// The interpreter's procedures, as plugged in; the pump runs nothing without them.
void (*g_processData)() = nullptr;
bool (*g_interpreterRunning)() = nullptr;

void ProcessData() {
    if (g_processData) g_processData();
}
} // namespace

void runInterpreter() { ProcessData(); }

bool interpreterBusy() { return g_interpreterRunning && g_interpreterRunning(); }

void plugInterpreter(void (*processData)(), bool (*running)()) {
    g_processData = processData;
    g_interpreterRunning = running;
}

Pump::Pump() {
    Timer3.setInterval(5);
    Timer4.setInterval(1000);
    connect(&Timer3, &QTimer::timeout, this, [] { Timer3_Timer(); });
    connect(&Timer4, &QTimer::timeout, this, [] { Timer4_Timer(); });
    duringRun.setInterval(5);
    // It goes on from run to run while they follow each other and stops
    // once none runs, so a run only looks whether it is on.
    connect(&duringRun, &QTimer::timeout, this, [this] {
        if (interpreterBusy()) pullFromLinks();
        else duringRun.stop();
    });
    soon.setSingleShot(true);
    soon.setInterval(0);
    connect(&soon, &QTimer::timeout, this, [this] {
        if (Timer3.isActive() && !interpreterBusy()) Timer3_Timer();
    });
}

Pump& pump() {
    // Kept to the end, as the links are (links/Links.cpp).
    static Pump* p = new Pump;
    return *p;
}

void stopPump() {
    pump().Timer3.stop();
    pump().Timer4.stop();
    pump().soon.stop();
    pump().duringRun.stop();
}

void readLinksDuringRun() {
    QTimer& reading = pump().duringRun;
    if (!reading.isActive()) reading.start();
}

void pumpSoon() {
    Pump& p = pump();
    if (p.Timer3.isActive() && !interpreterBusy() && !p.soon.isActive()) p.soon.start();
}

void Timer3_Timer() {
    // A tick that comes while the interpreter lets window events run would
    // start a second run inside the first; the running one restarts the pump.
    if (interpreterBusy()) {
        pump().Timer3.stop();
        return;
    }
    checkSerialLink();
    const InputQueue& q = session().rawdatain;
    const qint64 front = q.frontPosition();
    ProcessData();
    SerialControl& port = *links().SerialComm;
    // The start of a line is no work: a controller that RTS or DTR stopped
    // in the middle of a line must be let on to send its end.
    const bool onlyLineStart = q.firstLineEnd() < 0;
    if (port.Handshaking() == 2 && onlyLineStart) port.setRTSEnable(true);
    port.setRThreshold(1);
    if ((q.size() < 50 || onlyLineStart) && settings().chkDTR() != 0) port.setDTREnable(true);
    pullFromLinks();
    // A run leaves the last complete line for the next one; while runs take
    // lines, that one follows at the event loop's next turn rather than at
    // the tick. A run that took nothing waits for the tick, so a line that
    // stays put never keeps the pump spinning.
    if (q.frontPosition() != front && q.firstLineEnd() >= 0) pumpSoon();
}

void Timer4_Timer() {
    G().ListFilling = kFalse;
    if (pump().Timer3.isActive() || interpreterBusy()) return;
    // Bytes waiting at the serial port raise no receive event of their own
    // once a run has switched it off: only the pump reads them.
    if (!session().rawdatain.isEmpty() || !session().linkBacklog.isEmpty() || links().SerialComm->InBufferCount() > 0)
        pump().Timer3.start();
}
