/*
 * Lays a digital line's bits out in equal rows up the vertical axis (sixteen on a logarithmic
 * axis, ALines otherwise) and draws each bit's move from its earlier level on the drawing page.
 */
#include "plot/DigitalTraces.h"
#include "core/ErrorLog.h"
#include "core/PlotState.h"
#include "plot/Conversions.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include "shared/Colors.h"

void drawDigitalTraces(const QString& bits, const QString& previousBits, double from, double now) {
    PlotState& p = Plot();
    const qsizetype count = bits.endsWith(u'\r') ? bits.size() - 1 : bits.size();
    if (count == 0) return;
    const double rows = p.logY ? 16 : p.ALines.toNumber();
    // The row count is checked before the hidden or out-of-range test, so zero rows throws even
    // when nothing would be drawn.
    if (rows == 0) throw RuntimeError("Division by zero");
    const double lo = LogC(p.AMin);
    const double hi = LogC(p.AMax);
    const double step = (hi - lo) / rows;
    if (!(p.displayDigital && p.TMin.toNumber() <= now && now <= p.TMax.toNumber())) return;
    Page* page = pages().drawPage;
    if (!page) throw RuntimeError("Object required");
    const QColor colour = toQColor(p.DigitalColor);
    for (qsizetype i = 1; i <= count; ++i) {
        const double trace = double(count + 1 - i);
        const int b = digitalBit(bits[i - 1]);
        const int was = previousBits.isEmpty() ? b : (i <= previousBits.size() ? digitalBit(previousBits[i - 1]) : 0);
        // With AMin 0, AMax 100 and ten rows, step is 10: trace 1 reads 10 for a 0 bit and 5 for a
        // 1 bit.
        const double yNew = lo + trace * step - b * step / 2;
        const double yOld = lo + trace * step - was * step / 2;
        if (p.squareDigital) {
            page->Line(from, yOld, now, yOld, colour);
            page->Line(now, yOld, now, yNew, colour);
        } else {
            page->Line(from, yOld, now, yNew, colour);
        }
    }
}
