#include "plot/ReadOuts.h"
#include "commands/StatusBar.h"
#include "core/ErrorLog.h"
#include "core/Forms.h"
#include "core/frmMain.h"
#include "plot/Conversions.h"
#include "plot/Page.h"
#include "plot/PlotEngine.h"
#include "plot/PlotState.h"
#include "state/Session.h"
#include "windows/frmValues.h"
#include <QGuiApplication>
#include <QLineEdit>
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

Page& pageOf(frmMain& m) {
    if (!m.drawPage) throw RuntimeError(QStringLiteral("Object required"));
    return *m.drawPage;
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

void markPoint(frmMain& m, double X, double Y) {
    session().markX = X;
    session().markY = Y;
    m.sbStatusBar->setPanelText(8, QStringLiteral("X"));
    m.sbStatusBar->setPanelText(9, QStringLiteral("Y"));
}

// The vertical value under a picture row: the axis value, which on a
// logarithmic axis is the decade.
double axisValue(double Y) {
    PlotState& p = Plot();
    return LogC(p.AMin) + LogC(p.AMax) - Y;
}

// The absolute forms: percent of the axes, or 255ths of the page in the
// full-area mode.
double absoluteX(frmMain& m, double X) {
    PlotState& p = Plot();
    if (p.plotMode == 0) return divide((X - num(p.TMin)) * 100, num(p.TMax) - num(p.TMin));
    Page& page = pageOf(m);
    return divide((X - page.ScaleLeft()) * 255, page.ScaleWidth());
}

double absoluteY(frmMain& m, double Y) {
    PlotState& p = Plot();
    if (p.plotMode == 0) {
        const double lo = LogC(p.AMin), hi = LogC(p.AMax);
        return 100 - divide((Y - lo) * 100, hi - lo);
    }
    Page& page = pageOf(m);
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
    frmMain& m = MainForm();
    if (Button == 2) return;
    if (Shift == 1) {
        crossPointer();
        session().zoomX = X;
        session().zoomY = Y;
        return;
    }
    markPoint(m, X, Y);
}

void PicData_MouseMove(int Button, int, double X, double Y) {
    frmMain& m = MainForm();
    PlotState& p = Plot();
    frmValues& v = ValuesForm();
    step([&] { v.txtPlotTime->setText(CRealT(divide(X, p.TDiv))); });
    auto value = [&] { return p.logY ? mustBeFinite(std::pow(10.0, axisValue(Y))) : axisValue(Y); };
    step([&] { v.txtPlotVal->setText(formatNumber(value(), session().analogMask)); });
    step([&] { v.txtXR->setText(singleText(X)); });
    step([&] { v.txtXA->setText(numberText(absoluteX(m, X))); });
    step([&] { v.txtYR->setText(numberText(value())); });
    step([&] { v.txtYA->setText(numberText(absoluteY(m, Y))); });
    step([&] {
        const double xo = absoluteX(m, X) - convertedValue(p.coorX1);
        const double yo = absoluteY(m, Y) - convertedValue(p.coorY1);
        v.txtXO->setText(numberText(xo));
        v.txtYO->setText(numberText(yo));
    });
    step([&] {
        const double x1 = referenceX(p.coorX1), x2 = referenceX(p.coorX2);
        v.txtXP->setText(numberText(divide(100 * (X - x1), x2 - x1)));
    });
    step([&] {
        const double y1 = referenceY(p.coorY1), y2 = referenceY(p.coorY2);
        v.txtYP->setText(numberText(divide(100 * (axisValue(Y) - y1), y2 - y1)));
    });
    if (Button == 1) markPoint(m, X, Y);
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

void connectReadOuts(frmMain& m) {
    for (Page* page : {m.PicData, m.PicData2}) {
        if (!page) continue;
        QObject::connect(page, &Page::MouseDown, &m, &PicData_MouseDown);
        QObject::connect(page, &Page::MouseMove, &m, &PicData_MouseMove);
        QObject::connect(page, &Page::MouseUp, &m, &PicData_MouseUp);
    }
}
