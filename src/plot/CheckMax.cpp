// What happens when the plot reaches its maximum: the end of the time axis
// or a full point store. The menus and the tool bar's "Stop" and "Shift"
// buttons choose; this runs after every interpreted line and every channel
// value, and most calls find nothing to do.
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "state/DocumentsService.h"
#include "core/FileGuard.h"
#include "core/LineTime.h"
#include "platform/Clock.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include "plot/PlotEngine.h"
#include "core/PlotState.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QDir>
#include <algorithm>
#include <cmath>

namespace {

bool flushing() { return settings().mnuCircBuffer(); }

// "Plot Data" and the tool bar's "Plot" show the one setting.
void stopPlotting() { settings().mnuPlotData.set(false); }

// The automatically saved plot's file: the title in the documents' "Plots"
// folder, with the date and time when asked. A full path only where lines
// may write (the program's or documents folder, or a file the person chose).
QString autoSaveName() {
    const Settings& s = settings();
    const QString title = s.txtAuotSaveTitle();
    const QDateTime now = appClock().now();
    QString name = title;
    if (!s.chkAppendDT()) return pathFromLine(G().PlotPath, name + QStringLiteral(".plt"));
    name += formatDateTime(now, QStringLiteral("mm-dd")) + "_at_" + formatDateTime(now, QStringLiteral("hh-nn-ss"));
    // A fast stream reaches the maximum more than once a second.
    return datedPathFromLine(G().PlotPath, name, QStringLiteral(".plt"));
}

// Saves the plot for the maximum; false when no file was written, so that
// nothing may throw the points away.
bool autoSave() {
    const QString file = autoSaveName();
    bool saved = false;
    if (!file.isEmpty()) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        session().CommonDialog1.FileName = file;
        saved = documents().SavePlot(file);
    }
    if (!saved) {
        session().ErrText = "Auto Save at Max failed, plotting stopped to keep the data: " +
                    (file.isEmpty() ? settings().txtAuotSaveTitle() : file);
        ErrLog();
    }
    return saved;
}

// A failed automatic save stops the plot with the full store kept; the save
// is owed until it succeeds or the maximum no longer holds, so that turning
// "Plot Data" on again cannot throw the points away unsaved.
bool& saveOwed() {
    static bool owed = false;
    return owed;
}

} // namespace

bool autoSaveOwed() { return saveOwed() && settings().mnuAutoSave(); }

bool stoppedForAutoSave() { return saveOwed() && !settings().mnuPlotData(); }

void plottingSwitchedOn() {
    if (pointMaxReached() && !autoSaveOwed()) ResetPlot();
}

namespace {

// Snapshot, save and print, each when its menu is checked; false when the
// save failed.
bool automaticActions() {
    const Settings& s = settings();
    bool saved = true;
    if (s.mnuAutoSnap()) {
        documents().snapshot(s.txtAutoSnap(), joinedOrigin(s.txtAutoSnap.origin()));
        QCoreApplication::processEvents();
    }
    if (s.mnuAutoSave()) saved = autoSave();
    if (s.mnuAutoPrint()) {
        documents().PrintPlot();
        QCoreApplication::processEvents();
    }
    return saved;
}

// Moves the time span, keeping its width, so that t lies autoShiftPct
// percent of the width before its end.
void shiftTimeAxis(double t) {
    PlotState& p = Plot();
    const double span = p.TMax.toNumber() - p.TMin.toNumber();
    double tMin = t - span * (100 - session().autoShiftPct) / 100;
    if (span > 10) tMin = std::floor(tMin);
    p.TMin = tMin;
    p.TMax = tMin + span;
    redraw();
}

// Each shift redraws the whole store. Lines keep coming while it does, and
// once a redraw outlasts the shift step every line would shift and redraw
// again, leaving no time for the lines. So after a shift the next one waits
// twice as long as the redraw took (a fifth of a second at least), and what
// asks meanwhile is done then, once, for the newest time: the lines get at
// least two thirds of the time, and the axis still follows a few times a
// second.
constexpr qint64 kShiftHoldMs = 200;
struct ShiftHold {
    bool held = false;
    bool pending = false;
    double time = 0;
    unsigned generation = 0; // a plot reset ends the hold
};

ShiftHold& shiftHold() {
    static ShiftHold hold;
    return hold;
}

bool shiftWanted(double t) {
    const Settings& s = settings();
    Page* page = pages().drawPage;
    // The page's name is asked last: most calls come before the end of the axis.
    return page && s.mnuConnect() && s.mnuPlotData() && t > Plot().TMax.toNumber() && s.mnuShiftLeftMax() &&
           page->objectName() != QLatin1String("picObj");
}

void shiftNow(double t);

void releaseShift(unsigned generation) {
    ShiftHold& h = shiftHold();
    if (h.generation != generation || !h.held) return;
    h.held = false;
    if (!h.pending) return;
    h.pending = false;
    if (shiftWanted(h.time)) shiftNow(h.time);
}

void shiftNow(double t) {
    ShiftHold& h = shiftHold();
    QElapsedTimer took;
    took.start();
    shiftTimeAxis(t);
    Plot().maxActionsDone = false;
    h.held = true;
    const unsigned generation = h.generation;
    const qint64 wait = std::clamp<qint64>(2 * took.elapsed(), kShiftHoldMs, 20000);
    QTimer::singleShot(static_cast<int>(wait), [generation] { releaseShift(generation); });
}

// Drops the oldest flushPct percent of the records; the rest move to the
// front with their times, and nothing is redrawn.
void flushOldest() {
    PointStore& s = session().points;
    const double f = std::clamp(session().flushPct, 1.0, 100.0);
    const int d = s.DatPointer;
    int keep = static_cast<int>(std::floor(d * (1 - f / 100)));
    int off = static_cast<int>(std::floor(d * f / 100));
    // An amount that comes to about one record of a small store would leave
    // the store full, and a full store is reset: the oldest record goes.
    if (keep + 1 >= d && d > 1) {
        off = 1;
        keep = d - 2;
    }
    const int last = s.MaxPoints();
    // Records off..off+keep move to the front and the rest go; the store
    // can hold many thousands, so that is done without moving them.
    const int moved = std::max(0, std::min(keep, last - off) + 1);
    if (moved == keep + 1) {
        s.keepFrom(off, moved);
    } else {
        s.moveToFront(off, moved);
        s.clearFrom(keep + 1);
    }
    s.DatPointer = std::min(keep + 1, last);
}

void resetAtMax() {
    const QDateTime now = plotStartClock();
    PlotState& p = Plot();
    if (!session().historyMode) {
        p.plotStartTimer = plotStartTimerOf(now);
    } else {
        // The history's time base moves on to the line that reached the
        // maximum, which becomes plot time 0: a line that carries a time of
        // day would otherwise lie past the maximum again and reset once more.
        const QDateTime start = dateFromValue(p.plotStartTimer).addMSecs(std::llround(session().lineTime * 1000.0));
        p.plotStartDate = start;
        p.fileStartDate = start;
        p.plotStartTimer = dateValue(start);
    }
    session().lineStamp = wallStamp(now);
    session().lineTime = 0;
    ResetPlot();
}

// Nearly every call comes before the end of the axis with room in the
// store: then no maximum holds and no shift is wanted, and all that is left
// is to forget the last maximum's actions.
bool beforeAnyMax(double t, const PlotState& p) { return t < p.TMax.toNumber() && !pointMaxReached(); }

// The same for an end of the axis kept as a number, as it nearly always is:
// false where it is not, for beforeAnyMax to tell. Asked twice for every
// data line, so it reads no more than it must and calls nothing.
bool plainlyBeforeAnyMax(double t, const PlotState& p) {
    return p.TMax.isNumber() && t < p.TMax.toNumber() && !pointMaxReached();
}

// Everything CheckMax does beyond its common case, kept apart from it so
// that the common case sets up nothing for it. True when it did more than
// note that no maximum holds.
[[gnu::noinline]] bool checkAtMax(double lineTime);

// The last maximum's actions and the save they owe are forgotten: the next
// maximum runs them again.
void forgetActionsDone(PlotState& p) {
    p.maxActionsDone = false;
    saveOwed() = false;
}

// No maximum holds: a plot that runs forgets the last maximum's actions.
[[gnu::noinline]] void forgetMaxActions() {
    if (settings().mnuPlotData()) forgetActionsDone(Plot());
}

} // namespace

void endShiftHold() {
    ShiftHold& h = shiftHold();
    h = {false, false, 0, h.generation + 1};
}

void forgetOwedSave() { saveOwed() = false; }

bool CheckMax(double lineTime) {
    const PlotState& p = Plot();
    if (plainlyBeforeAnyMax(lineTime, p)) {
        // Nearly always the last maximum's actions are long forgotten: then
        // there is nothing to forget, and the settings need not be asked.
        if (p.maxActionsDone || saveOwed()) [[unlikely]]
            forgetMaxActions();
        return false;
    }
    return checkAtMax(lineTime);
}

namespace {

bool checkAtMax(double lineTime) {
    const Settings& s = settings();
    if (!s.mnuPlotData()) return false;
    PlotState& p = Plot();
    const double t = lineTime;
    if (beforeAnyMax(t, p)) {
        forgetActionsDone(p);
        return false;
    }
    auto timeMaxReached = [&] { return t >= p.TMax.toNumber(); };

    // The automatic actions run once for each maximum reached.
    const bool actionsDue = (s.mnuAutoTime() && timeMaxReached()) ||
                            ((!flushing() || s.mnuAutoPoints()) && pointMaxReached());
    if (!actionsDue) {
        forgetActionsDone(p);
    } else if (!p.maxActionsDone) {
        p.maxActionsDone = true;
        saveOwed() = false;
        if (!automaticActions()) {
            saveOwed() = true;
            stopPlotting();
            return true;
        }
    } else if (saveOwed() && s.mnuAutoSave()) {
        if (!autoSave()) {
            stopPlotting();
            return true;
        }
        saveOwed() = false;
    }

    const bool timeCounts = s.mnuMaxTimeReset();
    if (((timeCounts && timeMaxReached()) || (!flushing() && pointMaxReached())) && s.mnuResetStop())
        stopPlotting();

    if (shiftWanted(t)) {
        ShiftHold& h = shiftHold();
        if (!h.held) {
            shiftNow(t);
        } else {
            h.time = h.pending ? std::max(h.time, t) : t;
            h.pending = true;
        }
    }

    if (s.mnuPlotData() && pointMaxReached() && flushing()) {
        flushOldest();
        p.maxActionsDone = false;
    }

    // A stopped plot keeps its points, a full store included.
    if (!s.mnuPlotData()) return true;
    const bool timeReset = !s.mnuShiftLeftMax() && !s.mnuResetStop() && timeCounts && timeMaxReached();
    if (timeReset || pointMaxReached()) resetAtMax();
    return true;
}

} // namespace
