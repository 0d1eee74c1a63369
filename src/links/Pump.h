#pragma once
// The pump: works the input queue off in small runs (Timer3) and restarts
// itself when text waits and nothing runs (Timer4, the watchdog). It belongs
// to the engine; the main window starts the watchdog while it is shown.
#include <QObject>
#include <QTimer>

class Pump : public QObject {
    Q_OBJECT
public:
    Pump();
    QTimer Timer3; // the pump
    QTimer Timer4; // the watchdog
    QTimer soon;   // a pump run at the event loop's next turn (pumpSoon)
    QTimer duringRun; // reads the links while the interpreter runs (readLinksDuringRun)
};

// A run of the interpreter may wait for the person for as long as a box or
// question it shows is up, and the pump's own tick never comes while the
// run it started goes on. Called as a run starts: until no run goes on, the
// links are read every 5 ms all the same, so what the controller sends waits
// in the queue, not run, until the run goes on, instead of piling up in the
// port, whose receive event the run has switched off, until its sender blocks.
void readLinksDuringRun();

// The program's one pump.
Pump& pump();
// Stops the pump and the watchdog.
void stopPump();

// One pump run: takes down a serial link that the system closed, runs the
// interpreter, lets the controller go on and pulls what waits in the links.
void Timer3_Timer();
// The watchdog: starts the pump when text or bytes wait and nothing runs.
void Timer4_Timer();
// A link that has just put text in the queue asks for a pump run at once
// rather than at the next tick; while the pump is off or the interpreter
// runs (it takes what comes by itself) nothing happens, so runs never nest.
void pumpSoon();

// The interpreter sits above the links: the engine's start hands the pump
// its ProcessData and interpreterRunning (engine/EngineStart.h, plugEngine()).
void plugInterpreter(void (*processData)(), bool (*running)());
// interpreterRunning, as plugged in, for the links below the interpreter.
bool interpreterBusy();

// Runs the plugged-in interpreter once over what waits in the queue: the log
// replays between the lines they queue, a plot file just opened; nothing
// without one.
void runInterpreter();
