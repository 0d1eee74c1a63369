// "TEXT": lines of text on the drawing page, the first character centred on
// a plot position, in a size relative to the page's font and in a palette or
// hexadecimal colour. "\n" in the text starts a new line and "\t" is a tab.
//
// The text is printed on the page as it stands: nothing in it is read as
// markup.
#include "core/ErrorLog.h"
#include "drawing/DrawCall.h"
#include "plot/DrawColors.h"
#include "plot/Conversions.h"
#include "plot/Page.h"
#include "core/PlotState.h"
#include "state/Session.h"
#include <cmath>

namespace {

// The horizontal position of a reference point; one that converts to no
// number cannot be measured from. No text of it goes on.
double referenceX(const Tagged<Value>& point) {
    QString text = point.withOrigin().value.toText();
    const Value v = AconvertX(text);
    if (v.isText()) {
        QString t = v.toText().trimmed();
        while (t.endsWith(u',')) t.chop(1);
        if (!isNumericText(t)) throw RuntimeError("Type mismatch");
    }
    return convertedValue(v);
}

// Sets the page's font size as the size field asks: "A" an absolute size in
// tens of points, "P" scaled by the share of the time span between the
// reference points, otherwise a factor of the present size.
void applySize(Page& page, const QString& field) {
    const double n = fieldNumber(field);
    const QString upper = field.toUpper();
    PlotState& p = Plot();
    if (upper.contains(u'A')) {
        page.setFontSize(10 * n);
    } else if (upper.contains(u'P')) {
        const double span = p.TMax.toNumber() - p.TMin.toNumber();
        if (span == 0) throw RuntimeError("Division by zero");
        const double share = (referenceX(p.coorX2) - referenceX(p.coorX1)) / span;
        page.setFontSize(std::abs(share) * n * page.FontSize());
    } else {
        page.setFontSize(n * page.FontSize());
        // The right gap narrows the plot, and the text with it.
        if (session().rightGap > 1) page.setFontSize(0.9 * n * page.FontSize());
    }
}

// The colour field counts its own comma: more than four characters are
// hexadecimal digits up to the comma, fewer a palette index.
QColor textColour(const QString& field) {
    const qsizetype comma = field.indexOf(u',');
    const DrawColour dc = field.size() > 4 ? drawColourArgument("&H" + (comma < 0 ? field : field.left(comma)))
                                           : drawColourArgument(field);
    Plot().drawColor = dc.kept;
    return dc.colour;
}

void textCode(DrawCall& c) {
    c.setErrorText(QStringLiteral("Error in text instruction--"));
    PlotState& p = Plot();
    Page& page = c.page();
    c.field(1, DrawCall::Role::X);
    c.field(2, DrawCall::Role::Y);
    const QString sizeField = c.textField(3);
    const bool sized = sizeField != QLatin1String(",");
    const double formerSize = page.FontSize();
    if (sized) applySize(page, sizeField);
    const QString colourField = c.textField(4);
    if (colourField != QLatin1String(",")) p.cvtArgs[4] = Value(colourField);
    const QString text = c.rest();

    page.setFillStyle(p.dstlValue);
    page.setForeColor(textColour(p.cvtArgs[4].toText()));
    const double x = p.cvtArgs[1].toNumber();
    const double y = pageY(p.cvtArgs[2].toNumber());
    const double firstHalf = page.TextWidth(text.left(1)) / 2;
    page.CurrentX = x - firstHalf;
    page.CurrentY = y - page.TextHeight(text) / 2;

    const bool stored = c.kindAt(0) == u'A' && c.Dtype != QLatin1String("@");
    bool inside = true;
    if (stored) {
        inside = !(x < p.TMin.toNumber() || x > p.TMax.toNumber()) && !(y > LogC(p.AMax)) && !(y < LogC(p.AMin));
    }
    if (p.displayDrawing && inside) {
        QString lines = text;
        lines.replace(QLatin1String("\\n"), QLatin1String("\r")).replace(QLatin1String("\\t"), QLatin1String("\t"));
        for (const QString& line : lines.split(u'\r')) {
            page.Print(line);
            page.CurrentX = x - firstHalf;
        }
    }
    if (sized) page.setFontSize(formerSize);
    c.result = c.Dtype + "TEXT " + c.normal().toString() + text;
}

} // namespace

void registerTextCodes() { registerDrawCode("TEXT", textCode); }
