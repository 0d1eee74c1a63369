#pragma once
// What the engine must show, and nothing else: the main window implements
// this, tests replace it, and the engine never reaches a window directly.
// Every call has a quiet default, so an engine run without windows (a test,
// a headless replay) simply shows nothing.
#include <QImage>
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
    // The whole main window as the screen shows it, frame included, for the
    // "entire form" snapshots and prints; null where there is no window.
    virtual QImage entireFormImage() { return {}; }
    // The main window's caption and the "User Status" text, which head a
    // printed plot.
    virtual QString captionText() const { return {}; }
    virtual QString userStatusText() const { return {}; }
    // A printed page collecting several plots is open (or closed again): the
    // choices that shape the page cannot be changed while it is open.
    virtual void printPageOpen(bool open) { (void)open; }
    // The size of printed plots in percent ("!PSIZ").
    virtual void printSizeShown(double pct) { (void)pct; }
    
    // --- more: links and pump
    
    // --- more: options window
    
};

// The view the engine talks to; a quiet one until a window sets its own.
EngineView& engineView();
// Installs a view (null: the quiet one again). The caller keeps ownership
// and removes it before it goes.
void setEngineView(EngineView* v);
