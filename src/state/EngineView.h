#pragma once
// What the engine must show, and nothing else: the main window implements
// this, tests replace it, and the engine never reaches a window directly.
// Every call has a quiet default, so an engine run without windows (a test,
// a headless replay) simply shows nothing.
#include "shared/Origin.h"
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>

#include <optional>

class EngineView {
public:
    virtual ~EngineView() = default;

    // A line in the log window's list.
    virtual void logEntry(const QString& text) { (void)text; }
    // time & ":" & message in the main window's message panel.
    virtual void statusMessage(const QString& message) { (void)message; }
    // time & ":" & message there while some work runs ("Refreshing"); at the
    // work's end the message it covered comes back, unless another came.
    virtual void passingNote(const QString& message) { (void)message; }
    virtual void passingNoteDone() {}
    // A title from a line, shown in the main window's caption exactly as written.
    virtual void mainCaption(const QString& caption) { (void)caption; }

    // --- data lines
    // The points bar: how many points the plot holds.
    virtual void pointsUsed(int points) { (void)points; }
    // The queue bar: the characters that wait behind the line just taken;
    // full once the queue has reached its size.
    virtual void queueWaiting(int waiting, bool full) { (void)waiting; (void)full; }
    // A value of channel ch arrived (at the session's line time): the values
    // window's read-out follows it.
    virtual void channelValueArrived(int ch) { (void)ch; }
    // Values of the channels 0 to 9 whose bits are set in drawn arrived
    // (bit 0: channel 0): the same for each of them, in one call.
    virtual void channelValuesArrived(unsigned drawn) {
        for (int ch = 0; drawn != 0; ++ch, drawn >>= 1)
            if (drawn & 1u) channelValueArrived(ch);
    }
    // A user data value or label of a slot (0 to 99) was set, with the
    // origin the store now keeps; the values window has boxes for slots 0 to 9.
    virtual void dataValueSet(std::size_t slot, const OriginText& text) { (void)slot; (void)text; }
    virtual void dataLabelSet(std::size_t slot, const OriginText& label) { (void)slot; (void)label; }
    // The user data values were emptied: the boxes show "0" and "Data n".
    virtual void dataValuesCleared() {}
    // A line for the messages window, with the origin of the work that
    // listed it, which a plot save asks; bringUp: a hidden window comes up.
    virtual void messageListed(const KeptText& entry, bool bringUp) { (void)entry; (void)bringUp; }
    // The window instructions: the plot area's share of the window changed
    // ("!PPER"), the width to height ratio ("!ASPC"), the window shown or
    // hidden, a bar's menu command run as a click would.
    enum class Bar { Tool, Status, Menu };
    virtual void plotAreaChanged() {}
    virtual void aspectRatioSet(double ratio) { (void)ratio; }
    virtual void windowShown(bool shown) { (void)shown; }
    virtual void barCommand(Bar bar) { (void)bar; }
    // The macro timer's interval in its menu item, as written; the caption
    // of a macro button (0 to 12) in the configuration window and the menu.
    virtual void macroTimerIntervalShown(const QString& secondsAsWritten) { (void)secondsAsWritten; }
    virtual void macroButtonCaption(std::size_t n, const QString& caption) { (void)n; (void)caption; }

    // --- instructions
    // The size of a binary frame, as its caller writes it, in the "Number of Bytes" item.
    virtual void binaryFrameSizeShown(const QString& bytes) { (void)bytes; }
    // A span list (analog, or time when timeSpan) shows text, which is
    // added when no entry equals it; the list's own choice stands still.
    virtual void spanChosen(bool timeSpan, const QString& text) { (void)timeSpan, (void)text; }

    // --- plot
    // Menu items whose captions show a plot amount or choice.
    enum class PlotCaption { AutoShift, ManualShift, Flush, AutoScaleChannel };
    virtual void plotCaption(PlotCaption item, const QString& text) { (void)item, (void)text; }
    // A status bar panel, by number (1 based) or by key ("Plot", "logging", "Display").
    virtual void plotPanel(int index, const QString& text) { (void)index, (void)text; }
    virtual void plotPanel(const QString& key, const QString& text) { (void)key, (void)text; }
    // The points bar starts again at 0 of pointsMaximum; the queue bar takes
    // queueMaximum when it is above 0.
    virtual void plotBarsReset(int pointsMaximum, int queueMaximum) { (void)pointsMaximum, (void)queueMaximum; }
    // The tool strip's user status line takes the plot's back and scale colours.
    virtual void userStatusColours(std::int64_t back, std::int64_t text) { (void)back, (void)text; }
    // The tool bar and the status and scale strip shown or hidden; the
    // window lays itself out again on relayout().
    virtual void toolBarShown(bool shown) { (void)shown; }
    virtual void scaleStripShown(bool shown) { (void)shown; }
    virtual void relayout() {}
    // Where the pointer is over a page, in the values window; a form left
    // empty keeps what the window shows.
    struct PointerReadOut {
        std::optional<QString> plotTime, plotValue, xr, xa, yr, ya, xo, yo, xp, yp;
    };
    virtual void pointerReadOut(const PointerReadOut& r) { (void)r; }
    // The values window's channel minimum, maximum and average boxes emptied.
    virtual void channelStatisticsCleared() {}

    // --- drawing and macros
    // Adds an entry to the analog or the time span list unless it is there,
    // then shows it, without applying it.
    virtual void showAnalogSpan(const QString& entry) { (void)entry; }
    virtual void showTimeSpan(const QString& entry) { (void)entry; }
    // The status panel "Macro": one letter per checked macro option.
    virtual void showMacroOptions(const QString& letters) { (void)letters; }
    // The background colour of the plot-object area (0 without one).
    virtual std::int64_t objectAreaColor() { return 0; }
    // The main window's outer size and the size of its screen (empty where
    // there is no window), for the application size a macro sets again.
    virtual QSize mainWindowSize() const { return {}; }
    virtual QSize screenSize() const { return {}; }

    // --- documents
    // The whole main window as the screen shows it, frame included, for the
    // "entire form" snapshots and prints; null where there is no window.
    virtual QImage entireFormImage() { return {}; }
    // The main window's caption, which heads a printed plot.
    virtual QString captionText() const { return {}; }
    // A printed page collecting several plots is open (or closed again): the
    // choices that shape the page cannot be changed while it is open.
    virtual void printPageOpen(bool open) { (void)open; }
    // The size of printed plots in percent ("!PSIZ").
    virtual void printSizeShown(double pct) { (void)pct; }

    // --- links and pump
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

    // --- the controller's prompts and the last window instructions
    // The value request with the session's ReqDefault, ReqPrompt and
    // ReqTimeout; an open one only comes forward, keeping what it shows.
    virtual void valueRequest() {}
    // The macro value request: modal, returns once it is answered or timed out.
    virtual void macroValueRequest() {}
    // The controller's message window with MsgText and MsgTimeout, in place of an open one.
    virtual void controllerMessage() {}
    // The messages window's list emptied.
    virtual void messagesCleared() {}
    // The main window sized in percent of the screen, or maximised.
    virtual void windowPercent(double widthPct, double heightPct) { (void)widthPct, (void)heightPct; }
    virtual void windowMaximised() {}
    // The caption of the special parse delimiter's menu item.
    virtual void parseCharCaption(const QString& caption) { (void)caption; }
    // --- plot files (saving and opening a plot)
    // The messages window's entries, first to last, each with its origin.
    virtual QList<KeptText> messageEntries() { return {}; }
    // The object area hidden while a plot file loads, and shown again.
    virtual void objectAreaShown(bool shown) { (void)shown; }

    // --- long work (a plot file read or written, a data log replayed)
    // Work may nest: each piece of work starts with one workStarted() and
    // ends with one workDone(); in between it says how far it has come, done
    // of total.
    virtual void workStarted(const QString& task) { (void)task; }
    virtual void workProgress(const QString& task, qint64 done, qint64 total) { (void)task, (void)done, (void)total; }
    virtual void workDone() {}
};

// One piece of long work shown from its start to its end: the view hears of
// it at once, of its progress whenever the next tenth of a percent is
// reached, and of its end when this goes.
class WorkProgress {
public:
    explicit WorkProgress(QString task);
    ~WorkProgress();
    WorkProgress(const WorkProgress&) = delete;
    WorkProgress& operator=(const WorkProgress&) = delete;
    void at(qint64 done, qint64 total);

private:
    QString task_;
    qint64 shownPermille_ = -1;
};

// The view the engine talks to; a quiet one until a window sets its own.
EngineView& engineView();
// Installs a view (null: the quiet one again). The caller keeps ownership
// and removes it before it goes.
void setEngineView(EngineView* v);
