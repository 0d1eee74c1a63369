#pragma once
// What the engine must show, and nothing else: the main window implements
// this, tests replace it, and the engine never reaches a window directly.
// Every call has a quiet default, so an engine run without windows (a test,
// a headless replay) simply shows nothing.
#include <QString>
#include <optional>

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
    // Menu items whose captions show a plot amount or choice.
    enum class PlotCaption { AutoShift, ManualShift, Flush, AutoScaleChannel };
    virtual void plotCaption(PlotCaption item, const QString& text) { (void)item, (void)text; }
    // A status bar panel, by number (1 based) or by key ("Plot", "logging", "Display").
    virtual void plotPanel(int index, const QString& text) { (void)index, (void)text; }
    virtual void plotPanel(const QString& key, const QString& text) { (void)key, (void)text; }
    // The points bar starts again at 0 of pointsMaximum; the queue bar takes
    // queueMaximum when it is above 0.
    virtual void plotBarsReset(int pointsMaximum, int queueMaximum) { (void)pointsMaximum, (void)queueMaximum; }
    // The tool bar and the status and scale strip shown or hidden; the
    // window lays itself out again on relayout().
    virtual void toolBarShown(bool shown) { (void)shown; }
    virtual void scaleStripShown(bool shown) { (void)shown; }
    virtual void relayout() {}
    // A new plot: the configuration window's "Set" steps applied to what its
    // boxes show, the values window's data boxes back at 0, the macro timer
    // stopped.
    enum class OptionsStep { DataFormat, Axes, Colours };
    virtual void optionsApplied(OptionsStep step) { (void)step; }
    virtual void dataValuesCleared() {}
    virtual void macroTimerStopped() {}
    // Where the pointer is over a page, in the values window; a form left
    // empty keeps what the window shows.
    struct PointerReadOut {
        std::optional<QString> plotTime, plotValue, xr, xa, yr, ya, xo, yo, xp, yp;
    };
    virtual void pointerReadOut(const PointerReadOut& r) { (void)r; }
    // The values window's channel minimum, maximum and average boxes emptied.
    virtual void channelStatisticsCleared() {}
    // The serial receive event held off (a redraw that must not be entered)
    // and let run again; whether the serial port is open.
    virtual void holdSerialReceive(bool hold) { (void)hold; }
    virtual bool serialPortOpen() const { return false; }
    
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
