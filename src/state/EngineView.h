#pragma once
// What the engine must show, and nothing else: the main window implements
// this, tests replace it, and the engine never reaches a window directly.
// Every call has a quiet default, so an engine run without windows (a test,
// a headless replay) simply shows nothing.
#include <QString>

class EngineView {
public:
    virtual ~EngineView() = default;

    // A line in the log window's list.
    virtual void logEntry(const QString& text) { (void)text; }
    // time & ":" & message in the main window's message panel.
    virtual void statusMessage(const QString& message) { (void)message; }

    // --- more: data lines
    // The points bar: how many points the plot holds.
    virtual void pointsUsed(int points) { (void)points; }
    // The queue bar: the characters that wait behind the line just taken;
    // full once the queue has reached its size.
    virtual void queueWaiting(int waiting, bool full) { (void)waiting; (void)full; }
    // A value of channel ch arrived (at the session's line time): the values
    // window's read-out follows it.
    virtual void channelValueArrived(int ch) { (void)ch; }
    // A user data value or label of a slot (0 to 99) was set; the values
    // window has boxes for slots 0 to 9.
    virtual void dataValueSet(std::size_t slot, const QString& text) { (void)slot; (void)text; }
    virtual void dataLabelSet(std::size_t slot, const QString& label) { (void)slot; (void)label; }
    // The user data values were emptied: the boxes show "0" and "Data n".
    virtual void dataValuesCleared() {}
    // A line for the messages window; bringUp: a hidden window comes up.
    virtual void messageListed(const QString& entry, bool bringUp) { (void)entry; (void)bringUp; }
    // The pump and the serial port belong to the main window for now: a call
    // of the interpreter begins (the log list is trimmed, the port stops
    // announcing single bytes), holds the pump while it takes lines, and ends
    // (the pump runs again; unendedLine: the port announces the next byte).
    virtual void interpreterStarted() {}
    virtual void interpreterBusy() {}
    virtual void interpreterIdle(bool unendedLine) { (void)unendedLine; }
    // "Connected" is checked, and its command to drop the link.
    virtual bool linkConnected() const { return false; }
    virtual void disconnectLink() {}
    // The queue is over its size with "DTR Enabled": DTR drops to hold the controller back.
    virtual void holdBackController() {}
    // The window instructions: the plot area's share of the window changed
    // ("!PPER"), the width to height ratio ("!ASPC"), the window shown or
    // hidden, a bar's menu command run as a click would, the "User Status" text.
    enum class Bar { Tool, Status, Menu };
    virtual void plotAreaChanged() {}
    virtual void aspectRatioSet(double ratio) { (void)ratio; }
    virtual void windowShown(bool shown) { (void)shown; }
    virtual void barCommand(Bar bar) { (void)bar; }
    virtual void userStatus(const QString& text) { (void)text; }
    // The macro timer ("Use .Timer Routine ") and its interval; the caption
    // of a macro button (0 to 12) in the configuration window and the menu.
    virtual void macroTimerSwitched(bool on) { (void)on; }
    virtual void macroTimerInterval(int ms, const QString& secondsAsWritten) { (void)ms; (void)secondsAsWritten; }
    virtual void macroButtonCaption(std::size_t n, const QString& caption) { (void)n; (void)caption; }
    
    // --- more: instructions
    
    // --- more: plot
    
    // --- more: drawing and macros
    
    // --- more: documents
    
    // --- more: links and pump
    
    // --- more: options window
    
};

// The view the engine talks to; a quiet one until a window sets its own.
EngineView& engineView();
// Installs a view (null: the quiet one again). The caller keeps ownership
// and removes it before it goes.
void setEngineView(EngineView* v);
