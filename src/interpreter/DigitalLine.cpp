// The digital data path: "%" and a row of bits. Each bit is one trace, the
// rightmost bit trace 1; a trace runs from the previous digital line's time
// to this line's time, as a step or a slope.
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "interpreter/DataLines.h"
#include "interpreter/LinePass.h"
#include "core/LineTime.h"
#include "platform/Clock.h"
#include "plot/Conversions.h"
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
    const qsizetype count = bits.endsWith(u'\r') ? bits.size() - 1 : bits.size();
    if (count == 0) return;
    const double rows = p.logY ? 16 : p.ALines.toNumber();
    if (rows == 0) throw RuntimeError("Division by zero");
    const double lo = LogC(p.AMin);
    const double hi = LogC(p.AMax);
    const double step = (hi - lo) / rows;
    const double now = session().lineTime;
    const bool drawn = p.displayDigital && p.TMin.toNumber() <= now && now <= p.TMax.toNumber();
    Page* page = pages().drawPage;
    if (drawn && !page) throw RuntimeError("Object required");
    const QColor colour = toQColor(p.DigitalColor);
    const QString& last = p.LastBits;
    for (qsizetype i = 1; i <= count; ++i) {
        const double trace = double(count + 1 - i);
        const int b = digitalBit(bits[i - 1]);
        const int was = last.isEmpty() ? b : (i <= last.size() ? digitalBit(last[i - 1]) : 0);
        // A 0 lies trace steps above lo, a 1 half a step lower.
        const double yNew = lo + trace * step - b * step / 2;
        const double yOld = lo + trace * step - was * step / 2;
        if (p.digFirst || p.digPrevTime.isEmpty()) {
            p.digPrevTime = now;
            p.digFirst = false;
        }
        if (!drawn) continue;
        const double from = p.digPrevTime.toNumber();
        if (p.squareDigital) {
            page->Line(from, yOld, now, yOld, colour);
            page->Line(now, yOld, now, yNew, colour);
        } else {
            page->Line(from, yOld, now, yNew, colour);
        }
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
