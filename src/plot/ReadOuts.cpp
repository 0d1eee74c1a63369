#include "plot/ReadOuts.h"
#include "shared/Steps.h"
#include "core/ErrorLog.h"
#include "plot/Conversions.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include "plot/PlotEngine.h"
#include "core/PlotState.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include <QCursor>
#include <QGuiApplication>
#include <cmath>
#include <utility>

namespace {

double divide(double a, double b) {
    if (b == 0) throw RuntimeError(QStringLiteral("Division by zero"));
    return finiteOrOverflow(a / b);
}

double num(const Value& v) { return v.toNumber(); }

// The cross lasts from a Shift press to the release; only the one set here
// is taken back.
bool g_cross = false;

// The vertical value under a picture row: the axis value, which on a
// logarithmic axis is the decade. The row's distance from the top is taken
// first: the sum of limits near the largest number lies past it.
double axisValue(ReadOutAxes& a, double Y) { return LogC(a.aMin) + (LogC(a.aMax) - Y); }

double axisValue(double Y) {
    PlotState& p = Plot();
    return LogC(p.AMin) + (LogC(p.AMax) - Y);
}

const Page& pageOf(const ReadOutAxes& a) {
    if (!a.page) throw RuntimeError(QStringLiteral("Object required"));
    return *a.page;
}

// The absolute forms: percent of the axes, or 255ths of the page in the
// full-area mode.
double absoluteX(ReadOutAxes& a, double X) {
    if (Plot().plotMode == 0) return divide((X - num(a.tMin)) * 100, num(a.tMax) - num(a.tMin));
    const Page& page = pageOf(a);
    return divide((X - page.ScaleLeft()) * 255, page.ScaleWidth());
}

double absoluteY(ReadOutAxes& a, double Y) {
    if (Plot().plotMode == 0) {
        const double lo = LogC(a.aMin), hi = LogC(a.aMax);
        return 100 - divide((Y - lo) * 100, hi - lo);
    }
    const Page& page = pageOf(a);
    return 255 - divide((Y - page.ScaleTop()) * 255, page.ScaleHeight());
}

// A reference point as the number it converts to: no text of it goes on.
double referenceX(const Tagged<Value>& point) {
    QString text = point.withOrigin().value.toText();
    return convertedValue(AconvertX(text));
}

double referenceY(const Tagged<Value>& point) {
    QString text = point.withOrigin().value.toText();
    return convertedValue(AconvertY(text));
}

// The time under the pointer as the time axis labels it: in the time unit,
// or with "Real Time" as the clock time, in seconds from the start the
// labels count from (a reopened plot's own).
QString timeText(double X) {
    const PlotState& p = Plot();
    if (!p.realTime || X < 0) return CRealT(divide(X, p.TDiv));
    return clockReading(p.fileStartDate.isValid() ? p.fileStartDate : p.plotStartDate, X).text;
}

// On a logarithmic axis the edges go out to whole decades, the only limits
// such an axis takes.
std::pair<double, double> zoomLogAxis(double upperRow, double lowerRow) {
    double low = axisValue(lowerRow), high = axisValue(upperRow);
    if (low > high) std::swap(low, high);
    const double first = std::floor(low + 1e-9);
    double last = std::ceil(high - 1e-9);
    if (last <= first) last = first + 1;
    return {std::pow(10.0, first), std::pow(10.0, last)};
}

void zoom(double X, double Y) {
    PlotState& p = Plot();
    double left = num(session().zoomX), top = num(session().zoomY);
    if (X < left) std::swap(X, left);
    if (!p.logY && Y < top) std::swap(Y, top);
    session().zoomX = left;
    session().zoomY = top;
    std::pair<double, double> limits;
    if (p.logY) {
        limits = zoomLogAxis(top, Y);
    } else {
        limits = {axisValue(Y), axisValue(top)};
    }
    // An edge past the numbers (the margin above limits far out), or spans
    // that zooms out onto the margins have carried past them, would leave
    // the plot endless, without a scale: the zoom is refused, as the axis
    // lines refuse such limits, and the limits stay.
    const bool room = runStep([&] {
        requireFiniteSpan(left, X);
        requireFiniteSpan(limits.first, limits.second);
    }, true);
    if (!room) return;
    p.TMin = left;
    p.TMax = X;
    p.AMin = limits.first;
    p.AMax = limits.second;
    redraw();
}

} // namespace

void crossPointer() {
    if (g_cross) return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
    g_cross = true;
}

void defaultPointer() {
    if (!g_cross) return;
    QGuiApplication::restoreOverrideCursor();
    g_cross = false;
}

void markPoint(double X, double Y) {
    session().markX = X;
    session().markY = Y;
    session().markPanelX = QStringLiteral("X");
    session().markPanelY = QStringLiteral("Y");
    engineView().plotPanel(8, session().markPanelX);
    engineView().plotPanel(9, session().markPanelY);
}

void PicData_MouseDown(int Button, int Shift, double X, double Y) {
    if (Button == 2) return;
    if (Shift == 1) {
        crossPointer();
        session().zoomX = X;
        session().zoomY = Y;
        return;
    }
    markPoint(X, Y);
}

EngineView::PointerReadOut pointerReadOuts(ReadOutAxes& a, double X, double Y) {
    PlotState& p = Plot();
    EngineView::PointerReadOut v;
    tryStep([&] { v.plotTime = timeText(X); });
    auto value = [&] { return p.logY ? finiteOrOverflow(std::pow(10.0, axisValue(a, Y))) : axisValue(a, Y); };
    tryStep([&] { v.plotValue = formatNumber(value(), session().analogMask.withOrigin().value); });
    tryStep([&] { v.xr = singleText(X); });
    // An axis without a span gives no absolute number; the offsets then
    // count from 0 across and from the value read-out up, and the other
    // axis's read-outs go on as usual.
    double xa = 0, ya = 0;
    tryStep([&] {
        xa = absoluteX(a, X);
        v.xa = numberText(xa);
    });
    tryStep([&] {
        ya = value();
        v.yr = numberText(ya);
    });
    tryStep([&] {
        ya = absoluteY(a, Y);
        v.ya = numberText(ya);
    });
    tryStep([&] { v.xo = numberText(xa - convertedValue(p.coorX1.withOrigin().value)); });
    tryStep([&] { v.yo = numberText(ya - convertedValue(p.coorY1.withOrigin().value)); });
    tryStep([&] {
        const double x1 = referenceX(p.coorX1), x2 = referenceX(p.coorX2);
        v.xp = numberText(divide(100 * (X - x1), x2 - x1));
    });
    tryStep([&] {
        const double y1 = referenceY(p.coorY1), y2 = referenceY(p.coorY2);
        v.yp = numberText(divide(100 * (axisValue(a, Y) - y1), y2 - y1));
    });
    return v;
}

void PicData_MouseMove(int Button, int, double X, double Y) {
    PlotState& p = Plot();
    ReadOutAxes axes{p.TMin, p.TMax, p.AMin, p.AMax, pages().drawPage};
    engineView().pointerReadOut(pointerReadOuts(axes, X, Y));
    // The axis texts a logarithmic axis rewrote stay with the plot.
    p.AMin = axes.aMin;
    p.AMax = axes.aMax;
    if (Button == 1) markPoint(X, Y);
}

void PicData_MouseUp(int Button, int Shift, double X, double Y) {
    if (Button == 2 && Shift == 0) return;
    const bool started = !session().zoomX.isEmpty() && !session().zoomY.isEmpty();
    if (Shift == 1 && started && X != num(session().zoomX) && Y != num(session().zoomY)) {
        defaultPointer();
        zoom(X, Y);
        return;
    }
    defaultPointer();
}
