// The plot reset: an empty point store, a new time base and a clean page with
// its grid. The axis, colour and display settings stay as they are; only the
// time axis moves back to start at 0.
#include "core/Globals.h"
#include "core/LineTime.h"
#include "plot/DrawingReplay.h"
#include "plot/Grid.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include "plot/PlotEngine.h"
#include "core/PlotState.h"
#include "plot/SmallPlotGrid.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "state/Settings.h"
#include "state/WorkOrigin.h"

namespace {

// "Clear min/max on reset": every channel starts without statistics.
void clearChannelStatistics() {
    engineView().channelStatisticsCleared();
    ChannelTables& t = G().chan;
    const Value unset(QStringLiteral("?"));
    for (size_t ch = 0; ch < ChannelTables::kChannels; ++ch) {
        for (auto* row : {&t.AinVal, &t.AinMin, &t.AinMax, &t.AinPTimeMin, &t.AinPTimeMax, &t.AinPTime, &t.AinAve})
            (*row)[ch] = unset;
        for (auto* row : {&t.AinTimeMax, &t.AinTimeMin, &t.AinTime}) (*row)[ch] = unset;
        t.AinCount[ch] = 0;
        t.AinAccum[ch] = 0;
    }
}

// The reset's own texts go to the front of the queue: the action text ends
// up first, then "!MACR .RESET", then whatever was waiting.
void queueResetTexts() {
    if (settings().mnuMacReset()) session().addRaw(QStringLiteral("!MACR .RESET"), kFalse);
    const KeptText& action = G().oResetCode;
    if (!action.isEmpty()) {
        noteTrigger(action.origin, u"a reset of the plot");
        session().addRaw(QString(action.text).replace(QLatin1String("(ER)"), QLatin1String("\r")), kFalse, action.origin);
    }
}

} // namespace

void ResetPlot() {
    if (!session().plotReady) return;
    PlotState& p = Plot();
    // A maximum the store cannot hold leaves the plot as it was, its store
    // still usable.
    if (p.MaxPoints < 0 || p.MaxPoints > kMostPoints) return;
    session().points.reset(p.MaxPoints);
    // A plot a file's work resets is that work's from now on.
    notePlotWork();
    endShiftHold();
    forgetOwedSave();
    p.LastBits.clear();
    // A queue size that is no positive number leaves the bar's maximum alone.
    const double queueSize = textValue(settings().txtBuffer());
    const bool queueSized = queueSize >= 1 && queueSize <= 2e9;
    engineView().plotBarsReset(p.MaxPoints + 5, queueSized ? static_cast<int>(queueSize) : 0);
    p.drawingWidth = 2;
    p.timeSlots.fill(-1);
    for (auto& last : p.chanLastPt) last.clear();
    if (settings().chkRstMMClear()) clearChannelStatistics();
    if (Page* page = pages().drawPage) page->Cls();
    p.digFirst = true;
    session().lastDigital = QStringLiteral("0");
    const QDateTime now = plotStartClock();
    if (!session().historyMode) {
        p.plotStartTimer = plotStartTimerOf(now);
        p.plotStartDate = now;
        p.fileStartDate = now;
    }
    engineView().plotPanel(3, now.toString(QStringLiteral("HH:mm:ss")));
    p.TMax = p.TMax.toNumber() - p.TMin.toNumber();
    p.TMin = 0;
    p.digPrevTime = Value();
    p.dataExtremes.clear();
    p.midnightSecs = 0;
    p.maxActionsDone = false;
    // The grid first clears what the old plot drew on the object area.
    Grid(0);
    // Every small plot is cleared and gets its grid again.
    session().objGridAll = true;
    objGrid(false);
    session().backDrawn = false;
    session().objGridAll = false;
    updateplotbar();
    updatelogging();
    updateDisplay();
    settings().mnuRGAP.set(session().rightGap > 1);
    engineView().plotPanel(2, QString());
    queueResetTexts();
}
