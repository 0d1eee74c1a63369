// "LINE", "RECT" and "FREC" draw segments and boxes; "DMOD" and "DSTL" set
// the pen mixing mode and the fill style that the shape codes use.
//
// A point record of analog kind ("A" and a channel, or "AL" for a shape that
// came as a "!" line) drawn from the point store is part of the plotted data:
// it is held to the plot's spans and shown with the analog traces.
#include "core/ErrorLog.h"
#include "drawing/DrawCall.h"
#include "plot/Conversions.h"
#include "plot/Page.h"
#include "core/PlotState.h"
#include <utility>

namespace {

using Role = DrawCall::Role;

double slot(int k) { return Plot().cvtArgs.at(static_cast<size_t>(k)).toNumber(); }
double num(const Value& v) { return v.toNumber(); }

struct Record {
    bool analog = false;  // kind begins with "A"
    bool drawing = false; // kind begins with "AL"
    bool stored = false;  // analog kind drawn from the store (prefix other than "@")
};

Record recordOf(const DrawCall& c) {
    Record r;
    r.analog = c.kindAt(0) == u'A';
    r.drawing = r.analog && c.kindAt(1) == u'L';
    r.stored = r.analog && c.Dtype != QLatin1String("@");
    return r;
}

bool displayed(const Record& r) { return r.analog ? Plot().displayAnalog : Plot().displayDrawing; }

void readCorners(DrawCall& c) {
    c.field(1, Role::X);
    c.field(2, Role::Y);
    c.field(3, Role::X);
    c.field(4, Role::Y);
}

void lineCode(DrawCall& c) {
    c.setErrorText(QStringLiteral("Error in Line instruction--"));
    readCorners(c);
    const QColor colour = c.colour(c.restView());
    PlotState& p = Plot();
    const Record r = recordOf(c);
    const double x1 = slot(1), y1 = slot(2), x2 = slot(3), y2 = slot(4);
    const double tMin = num(p.TMin), tMax = num(p.TMax);
    bool outside = false;
    if (r.drawing && ((x1 < tMin && x2 < tMin) || (x1 > tMax && x2 > tMax))) outside = true;
    if (!outside && r.drawing && c.Dtype != QLatin1String("@")) {
        const double lo = LogC(p.AMin), hi = LogC(p.AMax);
        if ((y1 < lo && y2 < lo) || (y1 > hi && y2 > hi)) outside = true;
    }
    if (!outside && r.analog && c.Dtype != QLatin1String("@") && (x1 < tMin || x2 > tMax)) outside = true;
    if (!outside) {
        Page& page = c.page();
        page.setFillStyle(p.dstlValue);
        if (displayed(r)) {
            if (r.stored) {
                if (c.kindAt(1) != u'L') page.setDrawWidth(p.AnalogWidth);
                page.Line(x1, limitedPageY(y1), x2, limitedPageY(y2), colour);
            } else {
                page.Line(x1, pageY(y1), x2, pageY(y2), colour);
            }
        }
    }
    c.result = c.fieldsResult(u"LINE");
}

void boxCode(DrawCall& c, bool filled) {
    if (filled) c.setErrorText(QStringLiteral("Error in filled rectangle instruction"), false);
    else c.setErrorText(QStringLiteral("Error in rectangle instruction--"));
    readCorners(c);
    if (filled) c.field(5, Role::Time);
    PlotState& p = Plot();
    Page& page = c.page();
    page.setFillStyle(filled ? 0 : p.dstlValue);
    const QColor colour = c.colour(c.restView());
    const Record r = recordOf(c);
    const double tMin = num(p.TMin), tMax = num(p.TMax);
    double x1 = slot(1), y1 = slot(2), x2 = slot(3), y2 = slot(4);
    const bool outside = r.stored && ((x1 < tMin && x2 < tMin) || (x1 > tMax && x2 > tMax));
    if (!outside) {
        page.setFillStyle(p.dstlValue);
        auto draw = [&](double a, double b, double e, double f) {
            if (filled) page.FilledBox(a, b, e, f, colour);
            else page.Box(a, b, e, f, colour);
        };
        if (r.stored && p.displayAnalog) {
            if (x2 < x1) std::swap(x1, x2);
            if (y1 < y2) std::swap(y1, y2);
            x1 = std::max(x1, tMin);
            x2 = std::min(x2, tMax);
            auto& cvt = p.cvtArgs;
            cvt[1] = x1, cvt[2] = y1, cvt[3] = x2, cvt[4] = y2;
            const double ya = limitedPageY(y1), yb = limitedPageY(y2);
            // A box squeezed to one height by the limits lies outside the span.
            if (ya != yb) draw(x1, ya, x2, yb);
        } else if (!filled || p.displayDrawing) {
            draw(x1, pageY(y1), x2, pageY(y2));
        }
    }
    c.result = c.fieldsResult(c.code());
}

void drawModeCode(DrawCall& c) {
    c.page().setDrawMode(textValue(c.args()));
    c.result = c.Dtype + "DMOD " + c.args();
}

// A fill style no shape can use would make every later shape fail, the
// channel values among them; it is refused where it is set.
void fillStyleCode(DrawCall& c) {
    const double style = textValue(c.args());
    if (!(style >= -0.5 && style < 7.5)) {
        c.setErrorText(QStringLiteral("Error in fill style instruction--"));
        throw RuntimeError("Invalid property value");
    }
    Plot().dstlValue = style;
    c.result = c.Dtype + "DSTL " + c.args();
}

} // namespace

void registerLineCodes() {
    registerDrawCode("LINE", lineCode);
    registerDrawCode("RECT", [](DrawCall& c) { boxCode(c, false); });
    registerDrawCode("FREC", [](DrawCall& c) { boxCode(c, true); });
    registerDrawCode("DMOD", drawModeCode);
    registerDrawCode("DSTL", fillStyleCode);
}
