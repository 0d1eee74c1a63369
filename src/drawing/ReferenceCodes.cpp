// The two reference points that the "F" and "P" coordinate forms measure
// from: "SETX", "SETY", "ENDX" and "ENDY" set one coordinate each, "COOR" all
// four. The points keep the texts as written (time forms turned into
// seconds), so a point may itself be given in any coordinate form and is
// converted afresh wherever it is used. Each coordinate is a store of its
// own: it keeps the origin of the work that wrote it (shared/Origin.h).
#include "drawing/DrawCall.h"
#include "plot/Conversions.h"
#include "core/PlotState.h"

namespace {

void oneCoordinate(DrawCall& c, Tagged<Value> PlotState::*point) {
    QString text = c.args();
    const QString converted = TConvert(text);
    Plot().*point = Value(converted);
    c.result = c.Dtype + c.code() + u' ' + converted;
}

void bothPoints(DrawCall& c) {
    c.setErrorText(QStringLiteral("Error in Line instruction--"));
    auto& cvt = Plot().cvtArgs;
    for (int k = 1; k <= 3; ++k) {
        const QString text = c.textField(k);
        if (text != QLatin1String(",")) cvt[static_cast<size_t>(k)] = Value(text);
    }
    const QString last = c.rest();
    cvt[4] = Value(last);
    PlotState& p = Plot();
    p.coorX1 = cvt[1];
    p.coorY1 = cvt[2];
    p.coorX2 = cvt[3];
    p.coorY2 = cvt[4];
    c.result = c.Dtype + "COOR " + c.normal().toString() + last;
}

} // namespace

void registerReferenceCodes() {
    registerDrawCode("SETX", [](DrawCall& c) { oneCoordinate(c, &PlotState::coorX1); });
    registerDrawCode("SETY", [](DrawCall& c) { oneCoordinate(c, &PlotState::coorY1); });
    registerDrawCode("ENDX", [](DrawCall& c) { oneCoordinate(c, &PlotState::coorX2); });
    registerDrawCode("ENDY", [](DrawCall& c) { oneCoordinate(c, &PlotState::coorY2); });
    registerDrawCode("COOR", bothPoints);
}
