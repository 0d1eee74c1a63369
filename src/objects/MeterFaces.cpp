#include "objects/MeterFaces.h"
#include "shared/Steps.h"
#include "objects_runtime/ObjectFaces.h"
#include "core/ErrorLog.h"
#include "core/ObjectTable.h"
#include "macro/Substitution.h"
#include "objects_runtime/ObjectControls.h"
#include "objects_runtime/ObjectEvents.h"
#include "platform/Fonts.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include "shared/Colors.h"
#include "shared/Units.h"
#include "state/Session.h"
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kPivotX = 50, kPivotY = 72;

QColor palette(int index) { return toQColor(paletteColor(index).value_or(0)); }

Page& pageOf(const ObjRec& r) {
    auto* page = qobject_cast<Page*>(r.Ctl.data());
    if (!page) throw RuntimeError(QStringLiteral("Object required"));
    return *page;
}

double divide(double a, double b) {
    if (b == 0) throw RuntimeError(QStringLiteral("Division by zero"));
    return finiteOrOverflow(a / b);
}

// The value as the alarm tests read it: the number its text begins with.
double alarmNumber(const ::Value& v) { return v.toNumber(); }

// The value as the needle and the level line need it: a whole number or none.
double strictNumber(const ::Value& v) {
    if (v.isEmpty() || v.isNumber()) return finiteOrOverflow(v.toNumber());
    if (!isNumericText(v.toText())) throw RuntimeError(QStringLiteral("Type mismatch"));
    return finiteOrOverflow(v.toNumber());
}

void alarmAction(const ObjRec& r) {
    const KeptText code = objectCodeText(r, MeRule::P);
    // Named values in the text are read as the work that stored it.
    noteObjectTrigger(r);
    const WorkOriginScope stored(code.origin);
    QString text = code.text;
    text = replaceData(text, kTrue);
    session().addRaw(text, kFalse);
}

// The number as Print writes it: a blank before one that is not negative,
// one after every number.
QString printed(float v) { return shortText(v) + QLatin1Char(' '); }
QString plain(float v) { return singleText(v); }

double mainWindowTwips() {
    QWidget* area = objectArea();
    return pixelsToTwips(area ? area->window()->width() : 807);
}

// The labels' size grows with the main window and the recorded width,
// `perWindow` points for each 15000 twips of window at a width of 30. A
// width of nothing (or less) would give no size at all and a huge one more
// than a page can take, and either would leave the needle undrawn: the size
// is kept from 1 point to the largest a page takes.
double labelSize(double perWindow, float width) {
    constexpr double kSmallest = 1, kLargest = 2047;
    const double size = float(mainWindowTwips() * perWindow / 15000 * width / 30);
    return size >= kSmallest ? std::min(size, kLargest) : kSmallest;
}

void fullScale(Page& p) {
    p.Cls();
    p.setScaleTop(0);
    p.setScaleLeft(0);
    p.setScaleHeight(100);
    p.setScaleWidth(100);
}

// The circles take the proportions of the plot picture.
double meterAspect() {
    Page* data = pages().PicData;
    if (!data || data->width() <= 0) return 1.5;
    return double(data->height()) / data->width() * 1.5;
}

// One pie sector of the dial, s to e degrees. The start and end factors are
// not the same number, and the angles are whole degrees once rounded.
void sector(Page& p, double s, double e, double radius, const QColor& c, double aspect) {
    if (e == s) e += 1.5;
    if (s == 0) s = 0.6;
    if (s < 0) s += 360;
    if (s < 0.3) s = 0.3;
    double a = double(roundHalfEven(finiteOrOverflow(s)) % 360) * (-6.2918 / 360);
    if (a < -6.27) a = -6.27;
    if (a >= 0) a = -0.03;
    if (e < 0) e += 360;
    double b = double(roundHalfEven(finiteOrOverflow(e)) % 360) * (-6.29 / 360);
    if (b < -6.27) b = -6.27;
    p.Circle(kPivotX, kPivotY, radius, c, a, b, aspect);
}

void printAt(Page& p, double x, double y, const QString& text) {
    p.CurrentX = finiteOrOverflow(x);
    p.CurrentY = finiteOrOverflow(y);
    p.Print(text);
}

double gaugeY(double v, float lim1, float lim2) { return 10 + (80 - 80 * divide(v - lim1, double(lim2) - lim1)); }

} // namespace

const QImage& meterFacePicture() {
    static const QImage face = meterFace();
    return face;
}

const QImage& gaugeFacePicture() {
    static const QImage face = gaugeFace();
    return face;
}

// Worked out in double: the span of a wide scale passes single precision
// even where its middle does not.
QString scaleMiddleText(float lim1, float lim2) {
    return singleText(float(double(lim1) + (double(lim2) - lim1) / 2)).trimmed();
}

double meterAngle(double v, double lim1, double lim2) {
    double A = 180 - 180 * divide(v - lim1, lim2 - lim1);
    if (A < 90) A -= 2;
    if (A < 0) A = 0;
    if (A > 180) A = 180;
    return A;
}

void drawMeter(int index) {
    const ObjRec& r = objectAt(index);
    Page& p = pageOf(r);
    fullScale(p);
    const double aspect = meterAspect();
    p.PaintPicture(meterFacePicture(), 0, 0, 100, 100);
    const double value = alarmNumber(r.Value.read());
    if (r.Lim2 > r.Lim3) {
        if (value > r.Lim3) alarmAction(r);
        const double A = meterAngle(r.Lim3, r.Lim1, r.Lim2);
        p.setFillColor(palette(12));
        p.setFillStyle(0);
        p.setDrawMode(5);
        sector(p, 0, A, 15, palette(12), aspect);
    }
    if (r.Lim1 < r.Lim4) {
        if (value < r.Lim4) alarmAction(r);
        const double A = meterAngle(r.Lim4, r.Lim1, r.Lim2);
        p.setFillColor(palette(12));
        p.setFillStyle(0);
        p.setDrawMode(5);
        sector(p, A, 180, 15, palette(12), aspect);
    }
    const double N = meterAngle(strictNumber(r.Value.read()), r.Lim1, r.Lim2);
    p.setFontName(drawingFamily());
    p.setFontSize(labelSize(12, r.Width));
    printAt(p, 10, 68, printed(r.Lim1));
    printAt(p, 88 - p.TextWidth(plain(r.Lim2)), 68, printed(r.Lim2));
    const QString middle = scaleMiddleText(r.Lim1, r.Lim2);
    printAt(p, 50 - p.TextWidth(middle) / 2, 12, middle);
    p.setFontSize(labelSize(18, r.Width));
    const QString valueText = r.Value.read().toText();
    printAt(p, 50 - p.TextWidth(valueText) / 2, 80, valueText);
    p.setFillStyle(0);
    p.setFillColor(palette(0));
    p.setDrawMode(5);
    sector(p, N, N + 2, 35, palette(0), aspect);
}

void drawGauge(int index) {
    const ObjRec& r = objectAt(index);
    Page& p = pageOf(r);
    fullScale(p);
    p.PaintPicture(gaugeFacePicture(), 0, 0, 100, 100);
    p.setFillStyle(0);
    p.setFillColor(palette(0));
    p.setDrawWidth(1);
    for (int i = 0; i <= 10; ++i) p.Line(50, 10 + 8 * i, 80, 10 + 8 * i, QColor(0, 0, 0));
    const double value = alarmNumber(r.Value.read());
    // One test for both limits: either counts once either alarm is on.
    if ((r.Lim3 < r.Lim2 || r.Lim4 > r.Lim1) && (value > r.Lim3 || value < r.Lim4)) alarmAction(r);
    p.setFontName(drawingFamily());
    p.setFontSize(labelSize(28, r.Width));
    auto label = [&](const QString& shown, const QString& measured, double y) {
        printAt(p, 46 - p.TextWidth(measured), y - p.TextHeight(measured) / 2, shown);
    };
    label(printed(r.Lim1), plain(r.Lim1), 90);
    label(printed(r.Lim2), plain(r.Lim2), 10);
    const QString middle = scaleMiddleText(r.Lim1, r.Lim2);
    label(middle, middle, 50);
    auto alarmBoxSettings = [&] {
        p.setFillStyle(0);
        p.setFillColor(palette(12));
        p.setDrawMode(13);
        p.setDrawWidth(1);
    };
    alarmBoxSettings();
    const double yH = gaugeY(r.Lim3, r.Lim1, r.Lim2);
    if (r.Lim3 < r.Lim2) p.Box(50, yH, 60, 10, QColor(12, 0, 0));
    alarmBoxSettings();
    const double yL = gaugeY(r.Lim4, r.Lim1, r.Lim2);
    if (r.Lim4 > r.Lim1) p.Box(50, 90, 60, yL, QColor(12, 0, 0));
    double yV = gaugeY(strictNumber(r.Value.read()), r.Lim1, r.Lim2);
    p.setDrawWidth(4);
    if (yV < 10) yV = 10;
    if (yV > 90) yV = 90;
    p.setDrawMode(13);
    p.Line(50, yV, 85, yV, palette(15));
}

namespace {
// The current object, checked before anything is drawn.
int remoteIndex(const char* type) {
    const int index = objectTable().ObjIndex;
    const ObjRec& r = objectAt(index);
    if (r.OType != QLatin1String(type)) throw RuntimeError(QStringLiteral("Type mismatch"));
    return index;
}
} // namespace

void Meter_Update(int index) {
    // the face shows what was drawn before the stop
    tryStep([index] { drawMeter(index); });
}

void gauge_Update(int index) {
    // the face shows what was drawn before the stop
    tryStep([index] { drawGauge(index); });
}

void Rem_Meter_update() { drawMeter(remoteIndex("POBJ:OMETER")); }

void Rem_Gauge_update() { drawGauge(remoteIndex("POBJ:OGAUGE")); }
