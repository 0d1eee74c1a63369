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
    
    // --- more: options window
    
};

// The view the engine talks to; a quiet one until a window sets its own.
EngineView& engineView();
// Installs a view (null: the quiet one again). The caller keeps ownership
// and removes it before it goes.
void setEngineView(EngineView* v);
