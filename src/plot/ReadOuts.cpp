#include "plot/ReadOuts.h"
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

template <typename F> void step(F&& f) {
    try {
        f();
    } catch (const std::exception&) {
        // the box keeps what it showed
    }
}

double mustBeFinite(double v) {
    if (!std::isfinite(v)) throw RuntimeError(QStringLiteral("Overflow"));
    return v;
}

double divide(double a, double b) {
    if (b == 0) throw RuntimeError(QStringLiteral("Division by zero"));
    return mustBeFinite(a / b);
}

double num(const Value& v) { return v.toNumber(); }

Page& drawingPage() {
    if (!pages().drawPage) throw RuntimeError(QStringLiteral("Object required"));
    return *pages().drawPage;
}

// The cross lasts from a Shift press to the release; only the one set here
// is taken back.
bool g_cross = false;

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

// The vertical value under a picture row: the axis value, which on a
// logarithmic axis is the decade.
double axisValue(double Y) {
    PlotState& p = Plot();
    return LogC(p.AMin) + LogC(p.AMax) - Y;
}

// The absolute forms: percent of the axes, or 255ths of the page in the
// full-area mode.
double absoluteX(double X) {
    PlotState& p = Plot();
    if (p.plotMode == 0) return divide((X - num(p.TMin)) * 100, num(p.TMax) - num(p.TMin));
    Page& page = drawingPage();
    return divide((X - page.ScaleLeft()) * 255, page.ScaleWidth());
}

double absoluteY(double Y) {
    PlotState& p = Plot();
    if (p.plotMode == 0) {
        const double lo = LogC(p.AMin), hi = LogC(p.AMax);
        return 100 - divide((Y - lo) * 100, hi - lo);
    }
    Page& page = drawingPage();
    return 255 - divide((Y - page.ScaleTop()) * 255, page.ScaleHeight());
}

double referenceX(const Value& point) {
    QString text = point.toText();
    return convertedValue(AconvertX(text));
}

double referenceY(const Value& point) {
    QString text = point.toText();
    return convertedValue(AconvertY(text));
}

// On a logarithmic axis the edges go out to whole decades, the only limits
// such an axis takes.
void zoomLogAxis(PlotState& p, double upperRow, double lowerRow) {
    double low = axisValue(lowerRow), high = axisValue(upperRow);
    if (low > high) std::swap(low, high);
    const double first = std::floor(low + 1e-9);
    double last = std::ceil(high - 1e-9);
    if (last <= first) last = first + 1;
    p.AMin = std::pow(10.0, first);
    p.AMax = std::pow(10.0, last);
}

void zoom(double X, double Y) {
    PlotState& p = Plot();
    double left = num(session().zoomX), top = num(session().zoomY);
    if (X < left) std::swap(X, left);
    if (!p.logY && Y < top) std::swap(Y, top);
    session().zoomX = left;
    session().zoomY = top;
    p.TMin = left;
    p.TMax = X;
    if (p.logY) {
        zoomLogAxis(p, top, Y);
    } else {
        const double sum = num(p.AMin) + num(p.AMax);
        p.AMin = sum - Y;
        p.AMax = sum - top;
    }
    redraw();
}

} // namespace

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

void PicData_MouseMove(int Button, int, double X, double Y) {
    PlotState& p = Plot();
    EngineView::PointerReadOut v;
    step([&] { v.plotTime = CRealT(divide(X, p.TDiv)); });
    auto value = [&] { return p.logY ? mustBeFinite(std::pow(10.0, axisValue(Y))) : axisValue(Y); };
    step([&] { v.plotValue = formatNumber(value(), session().analogMask); });
    step([&] { v.xr = singleText(X); });
    step([&] { v.xa = numberText(absoluteX(X)); });
    step([&] { v.yr = numberText(value()); });
    step([&] { v.ya = numberText(absoluteY(Y)); });
    step([&] {
        const double xo = absoluteX(X) - convertedValue(p.coorX1);
        const double yo = absoluteY(Y) - convertedValue(p.coorY1);
        v.xo = numberText(xo);
        v.yo = numberText(yo);
    });
    step([&] {
        const double x1 = referenceX(p.coorX1), x2 = referenceX(p.coorX2);
        v.xp = numberText(divide(100 * (X - x1), x2 - x1));
    });
    step([&] {
        const double y1 = referenceY(p.coorY1), y2 = referenceY(p.coorY2);
        v.yp = numberText(divide(100 * (axisValue(Y) - y1), y2 - y1));
    });
    engineView().pointerReadOut(v);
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
