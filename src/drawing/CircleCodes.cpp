// Round shapes: "CIRC" (circle), "FCIR" (filled circle), "FPIE" (filled
// pie), "DPIE" (pie), "DARC" (arc) and "DPNT" (point). The radius runs along
// the time axis; the shape's height follows the page's proportions
// (circAspect). Angles are in degrees, counter-clockwise from the right.
//
// A shape stored with the points as part of the plotted data (a point record
// of analog kind, drawn with a prefix other than "@") is drawn only while its
// centre lies within the time and value spans.
#include "core/ErrorLog.h"
#include "drawing/DrawCall.h"
#include "plot/Conversions.h"
#include "plot/Page.h"
#include "core/PlotState.h"
#include <cmath>
#include <numbers>

namespace {

using Role = DrawCall::Role;

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

enum class Kind { Circle, FilledCircle, FilledPie, Pie, Arc, Point };

struct Shape {
    Kind kind;
    const char* errorText;
    int fields;
};

double slot(int k) { return Plot().cvtArgs.at(static_cast<size_t>(k)).toNumber(); }
void setSlot(int k, double v) { Plot().cvtArgs.at(static_cast<size_t>(k)) = v; }

// Whole degrees, halves to even, reduced to one turn keeping the sign.
double turnDegrees(double degrees) {
    if (!(std::abs(degrees) < 2147483647.5)) throw RuntimeError("Overflow");
    return static_cast<double>(roundHalfEven(degrees) % 360);
}

// Pie angles: negative radians, so that both radii are drawn; a start that
// would vanish is kept just off zero and the end kept off a full turn.
std::pair<double, double> pieAngles() {
    double s = slot(4), e = slot(5);
    if (e == s) e += 1.5;
    if (s == 0) s = 0.6;
    if (s < 0) s += 360;
    if (s < 0.3) s = 0.3;
    setSlot(4, s);
    double a1 = turnDegrees(s) * -kRadiansPerDegree;
    if (a1 < -6.27) a1 = -6.27;
    if (a1 >= 0) a1 = -0.03;
    if (e < 0) e += 360;
    setSlot(5, e);
    double a2 = turnDegrees(e) * -kRadiansPerDegree;
    if (a2 < -6.27) a2 = -6.27;
    return {a1, a2};
}

// Arc angles: positive radians, so that no radius is drawn; the sign of a
// negative angle is dropped.
std::pair<double, double> arcAngles() {
    double s = slot(4), e = slot(5);
    if (s < 0) s = 360 - s;
    setSlot(4, s);
    double a1 = turnDegrees(s) * kRadiansPerDegree;
    if (a1 <= 0) a1 = 0.01;
    if (e < 0) e = 360 - e;
    setSlot(5, e);
    double a2 = turnDegrees(e) * kRadiansPerDegree;
    if (a2 > 6.26) a2 = 6.26;
    if (a1 == a2) a2 += 0.01;
    return {a1, a2};
}

void roundCode(DrawCall& c, const Shape& shape) {
    c.setErrorText(QString::fromLatin1(shape.errorText));
    c.field(1, Role::X);
    c.field(2, Role::Y);
    if (shape.fields >= 3) c.field(3, Role::R);
    if (shape.fields >= 5) {
        c.field(4, Role::Time);
        c.field(5, Role::Time);
    }
    PlotState& p = Plot();
    Page& page = c.page();
    const QString colourText = c.rest();
    const QColor colour = c.colour(colourText);
    const bool solid = shape.kind == Kind::FilledCircle || shape.kind == Kind::FilledPie;
    page.setFillStyle(solid ? 0 : p.dstlValue);

    std::pair<double, double> angles{0, 0};
    if (shape.kind == Kind::FilledPie || shape.kind == Kind::Pie) angles = pieAngles();
    else if (shape.kind == Kind::Arc) angles = arcAngles();

    const double x = slot(1);
    const double y = pageY(slot(2));
    bool visible = true;
    if (c.kindAt(0) == u'A' && c.Dtype != QLatin1String("@")) {
        visible = !(x > p.TMax.toNumber() || x < p.TMin.toNumber()) && y >= LogC(p.AMin) && y <= LogC(p.AMax);
    }
    const bool drawn = visible && p.displayDrawing;
    if (drawn) {
        switch (shape.kind) {
        case Kind::Circle:
        case Kind::FilledCircle: page.Circle(x, y, slot(3), colour, p.circAspect); break;
        case Kind::Point: page.PSet(x, y, colour); break;
        default: page.Circle(x, y, slot(3), colour, angles.first, angles.second, p.circAspect); break;
        }
    }

    // The circle returns its colour as written; the others the digits or the index.
    const QString kept = shape.kind == Kind::Circle && colourText.size() > 4
                             ? colourText
                             : DrawCall::keptColourText(drawn && shape.kind == Kind::FilledPie);
    c.result = c.Dtype + c.code() + u' ' + c.normal().toString() + kept;
}

} // namespace

void registerCircleCodes() {
    static const Shape shapes[] = {
        {Kind::Circle, "Error in circle instruction--", 3},
        {Kind::FilledCircle, "Error in filled circle instruction--", 3},
        {Kind::FilledPie, "Error in filled pie instruction--", 5},
        {Kind::Pie, "Error in pie instruction--", 5},
        {Kind::Arc, "Error in arc instruction--", 5},
        {Kind::Point, "Error in point instruction--", 2},
    };
    static const char* const codes[] = {"CIRC", "FCIR", "FPIE", "DPIE", "DARC", "DPNT"};
    for (int i = 0; i < 6; ++i) {
        const Shape& shape = shapes[i];
        registerDrawCode(codes[i], [&shape](DrawCall& c) { roundCode(c, shape); });
    }
}
