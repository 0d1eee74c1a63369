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
    
    // --- more: plot
    
    // --- more: drawing and macros
    
    // --- more: documents
    
    // --- more: links and pump
    // The link's traffic lamps: "C" (connection), "R" (receiving), "T" (sending).
    enum class LinkLamp { Connected, Receive, Send };
    enum class LampColour { Red, Yellow, Green };
    virtual void linkLamp(LinkLamp lamp, LampColour colour) { (void)lamp, (void)colour; }
    // The link's status text ("Connecting via TCP", "TCP Connection Closed", ...).
    virtual void linkStatus(const QString& text) { (void)text; }
    // The port boxes may be changed only while no serial port is open.
    virtual void portBoxesEnabled(bool on) { (void)on; }
    // The ports the system lists, as the port boxes show them (" 1", " 2", ...),
    // with the device each stands for.
    virtual void portsListed(const QList<QString>& entries, const QList<QString>& devices) {
        (void)entries, (void)devices;
    }
    // A text in the main window's message panel, as it stands.
    virtual void messagePanel(const QString& text) { (void)text; }
    // The system's warning sound (a port that does not open).
    virtual void beep() {}
    
    // --- more: options window
    
};

// The view the engine talks to; a quiet one until a window sets its own.
EngineView& engineView();
// Installs a view (null: the quiet one again). The caller keeps ownership
// and removes it before it goes.
void setEngineView(EngineView* v);
