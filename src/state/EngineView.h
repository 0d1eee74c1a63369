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
    
    // --- more: instructions
    // The port and rate boxes beside the connect button, after "!PORT" gave
    // them; an empty text leaves its box as it is.
    virtual void portShown(const QString& port, const QString& rate) { (void)port, (void)rate; }
    // The size of a binary frame in the "Number of Bytes" item.
    virtual void binaryFrameSizeShown(int bytes) { (void)bytes; }
    // The link as the connect command sees it: whether it is up, and the
    // command itself, which takes an open link down and a closed one up.
    virtual bool linkConnected() { return false; }
    virtual void toggleLink() {}
    // The serial port's modem lines, set at once.
    virtual void serialRtsSet(bool on) { (void)on; }
    virtual void serialDtrSet(bool on) { (void)on; }
    // A span list (analog, or time when timeSpan) shows text, which is
    // added when no entry equals it; the list's own choice stands still.
    virtual void spanChosen(bool timeSpan, const QString& text) { (void)timeSpan, (void)text; }
    // The "Auto Scale Channel" item's caption, which names the channels the
    // automatic scaling takes.
    virtual void autoScaleCaptionShown(const QString& caption) { (void)caption; }
    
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
