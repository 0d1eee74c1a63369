// The digital data path: "%" and a row of bits. Each bit is one trace, the
// rightmost bit trace 1; a trace runs from the previous digital line's time
// to this line's time, as a step or a slope.
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "interpreter/DataLines.h"
#include "interpreter/LinePass.h"
#include "core/LineTime.h"
#include "platform/Clock.h"
#include "plot/DigitalTraces.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include "plot/PlotEngine.h"
#include "core/PlotState.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "state/Settings.h"

namespace {
void storeRecord(const QString& line) {
    PointStore& store = session().points;
    if (store.empty()) store.reset(Plot().MaxPoints);
    PointRecord point;
    point.text = shownLine(line);
    point.time = session().lineTime;
    point.kind = QStringLiteral("D");
    point.stamp = pointStamp(appClock().now(), session().lineTime);
    point.chan = 0;
    store.write(point);
}

void drawTraces(const QString& bits) {
    PlotState& p = Plot();
    const double now = session().lineTime;
    // The first bits since the reset start where they are.
    const bool fresh = p.digFirst || p.digPrevTime.isEmpty();
    drawDigitalTraces(bits, p.LastBits, fresh ? now : p.digPrevTime.toNumber(), now);
    if (fresh && bits != QStringLiteral("\r") && !bits.isEmpty()) {
        p.digPrevTime = now;
        p.digFirst = false;
    }
}
} // namespace

void DigitalLine(const QString& line) {
    PlotState& p = Plot();
    guarded([&] {
        if (Page* page = pages().drawPage) page->setDrawWidth(p.DigitalWidth);
    });
    if (!settings().mnuPlotData()) {
        // The plot stopped only to keep its points for a save that failed:
        // the data lines that still reach the data log carry these bits.
        if (stoppedForAutoSave()) p.LastBits = line.mid(1);
        return;
    }
    if (settings().chkDigital()) engineView().logEntry(shownLine(line));
    const QString bits = line.mid(1);
    guarded([&] { storeRecord(line); });
    guarded([&] { drawTraces(bits); });
    p.LastBits = bits;
    session().lastDigital = QString(bits).remove(u'\r');
    p.digPrevTime = session().lineTime;
    queueArrivalActions(G().oDigitalCode, QStringLiteral("DB_"), false);
}
