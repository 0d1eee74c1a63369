// The image codes paint a picture into a rectangle of the drawing page given
// by two corners: "IMGP" a picture file as it is, "IMGO", "IMGA" and "IMGX"
// a picture file combined with the page (OR, AND, XOR), "IMGI" a picture
// file or the page's colours inverted, "OBJP" the picture of a plot object.
//
// The file codes share one picture holder with the background image. "IMGP"
// and "IMGI" load their file every time; the others only when the name
// differs from the one last loaded, so a series of them loads it once.
#include "core/ErrorLog.h"
#include "drawing/DrawCall.h"
#include "drawing/BackgroundImage.h"
#include "plot/Conversions.h"
#include "plot/Page.h"
#include "core/PlotState.h"
#include "plot/SmallPlotGrid.h"
#include "state/Session.h"
#include <utility>

namespace {

using Role = DrawCall::Role;
using Op = Page::PaintOp;

struct ImageCode {
    enum class Load { Always, WhenNew, Never };
    Load load;
    Op unclipped; // the operation of the painting over the whole rectangle
    Op clipped;   // and of the painting held to the plot area
    bool sizeFirst; // an empty rectangle ends the code before the span test
};

double slot(int k) { return Plot().cvtArgs.at(static_cast<size_t>(k)).toNumber(); }
double num(const Value& v) { return v.toNumber(); }

// The last object of the name, compared without regard to case and blanks
// around it; entry 0, the empty one, matches only an empty name.
QObject* objectControl(const QString& name) {
    const QString wanted = name.trimmed().toUpper();
    QObject* found = nullptr;
    for (int i = 0, n = plotObjectCount(); i <= n; ++i) {
        const PlotObjectView o = plotObject(i);
        if (o.Name.trimmed().toUpper() == wanted) found = o.Ctl;
    }
    return found;
}

void imageCode(DrawCall& c, const ImageCode& code) {
    c.setErrorText(QStringLiteral("Error in image instruction--"));
    c.field(1, Role::X);
    c.field(2, Role::Y);
    c.field(3, Role::X);
    c.field(4, Role::Y);
    PlotState& p = Plot();
    Page& page = c.page();
    page.setFillStyle(p.dstlValue);
    const QString name = c.rest();
    c.result = c.Dtype + c.code() + u' ' + c.normal().toString() + name;

    const bool objectPicture = code.load == ImageCode::Load::Never;
    if (code.load == ImageCode::Load::Always || (code.load == ImageCode::Load::WhenNew && name != session().bimgLoaded))
        loadHeldPicture(name, true);
    const double Y1 = pageY(slot(2)), Y2 = pageY(slot(4)), H = Y1 - Y2;
    const bool empty = H == 0 || slot(3) - slot(1) == 0;
    if (code.sizeFirst && empty) return;

    const bool stored = !objectPicture && c.kindAt(0) == u'A' && c.Dtype != QLatin1String("@");
    const double tMin = num(p.TMin), tMax = num(p.TMax);
    if (stored) {
        const double x1 = slot(1), x2 = slot(3);
        if ((x1 < tMin && x2 < tMin) || (x1 > tMax && x2 > tMax)) return;
    }
    if (stored && p.displayAnalog) {
        // Held to the plot area; the corners are put in order and limited,
        // and later empty fields reuse them.
        auto& cvt = p.cvtArgs;
        double x1 = slot(1), y1 = slot(2), x2 = slot(3), y2 = slot(4);
        if (x2 < x1) std::swap(x1, x2);
        if (y1 < y2) std::swap(y1, y2);
        x1 = std::max(x1, tMin);
        x2 = std::min(x2, tMax);
        cvt[1] = x1, cvt[2] = y1, cvt[3] = x2, cvt[4] = y2;
        const double top = limitedPageY(y1), bottom = limitedPageY(y2);
        // Painted upright, the same way up as the unclipped painting.
        if (top != bottom && !session().bimgMissing) page.PaintPicture(session().Image1, x1, float(top), x2 - x1, bottom - top, code.clipped);
        return;
    }
    if (!p.displayDrawing || empty) return;
    if (objectPicture) {
        page.PaintPicture(controlImage(objectControl(name)), slot(1), float(Y1 - H), slot(3) - slot(1), H);
    } else if (!session().bimgMissing) {
        page.PaintPicture(session().Image1, slot(1), float(Y1 - H), slot(3) - slot(1), H, code.unclipped);
    }
}

void add(const char* name, ImageCode code) {
    registerDrawCode(name, [code](DrawCall& c) { imageCode(c, code); });
}

} // namespace

void registerImageCodes() {
    using L = ImageCode::Load;
    add("IMGP", {L::Always, Op::Copy, Op::Copy, true});
    add("IMGO", {L::WhenNew, Op::Or, Op::Or, false});
    add("IMGA", {L::WhenNew, Op::And, Op::And, false});
    add("IMGX", {L::WhenNew, Op::Xor, Op::Xor, false});
    add("IMGI", {L::Always, Op::InvertPage, Op::Copy, true});
    add("OBJP", {L::Never, Op::Copy, Op::Copy, true});
}
