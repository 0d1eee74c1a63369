// Creation of the plot objects that carry a text: text boxes, static texts,
// labels and banners. Text fields are used exactly as written; "\n" in them
// breaks the line on the control while the record keeps it as typed.
#include "core/ErrorLog.h"
#include "objects/KindCreation.h"
#include "objects/PageControls.h"
#include "platform/Fonts.h"
#include "plot/Page.h"
#include "shared/MacroText.h"
#include "state/QueueText.h"
#include <QWidget>

namespace {

// The colour and font fields of the text kinds.
constexpr int kBackField = 6, kTextField = 7, kSizeField = 8, kNinthField = 9;

void setSize(Creation& c) {
    ObjectLine& l = c.line();
    if (l.field(kSizeField).isEmpty()) l.setField(kSizeField, QStringLiteral("8"));
    setControlFontSize(c.ctl(), l.number(kSizeField));
}

// From the palette the editor's sample font and size replace the size field.
void takeEditorFont(Creation& c) {
    ObjectLine& l = c.line();
    if (!l.datp) return;
    const QFont sample = editorFont();
    setControlFontSize(c.ctl(), sample.pointSizeF());
    setControlFontFace(c.ctl(), sample);
    l.setField(kSizeField, numberText(sample.pointSizeF()));
}

// The common end: record font size, value, place, type and the last steps.
void finishText(Creation& c) {
    ObjectLine& l = c.line();
    ObjRec& r = c.record();
    r.FontSize = storedFontSize(l.number(kSizeField));
    r.Value = l.field(5);
    c.recordGeometry();
    r.Width = float(l.number(3));
    r.Height = float(l.number(4));
}

void placeSized(Creation& c) {
    ObjectLine& l = c.line();
    placeControl(l, c.ctl());
    setControlWidth(c.ctl(), l.number(3));
    setControlHeight(c.ctl(), l.number(4));
}

// Text boxes and static texts: the text with "\n" as CR LF.
void createTextBox(Creation& c, bool multiLine) {
    ObjectLine& l = c.line();
    defaultSize(l, "15", multiLine ? "10" : "4");
    if (l.field(5).isEmpty()) l.setField(5, l.member);
    c.load(multiLine ? ControlKind::StaticText : ControlKind::TextBox);
    placeSized(c);
    setControlText(c.ctl(), lineEndsFromMarkers(l.field(5)));
    bringToFront(c.ctl());
    setControlVisible(c.ctl(), true);
    setControlTip(c.ctl(), QString());
    if (!l.field(kBackField).isEmpty()) setControlBackColor(c.ctl(), textColor(l.field(kBackField)));
    if (!l.field(kTextField).isEmpty()) setControlTextColor(c.ctl(), textColor(l.field(kTextField)));
    setSize(c);
    c.count();
    takeEditorFont(c);
    finishText(c);
    c.finish();
}

void createLabel(Creation& c) {
    ObjectLine& l = c.line();
    defaultSize(l, "10", "3");
    if (l.field(5).isEmpty()) l.setField(5, l.member);
    c.load(ControlKind::Label);
    placeSized(c);
    setControlText(c.ctl(), QString(l.field(5)).replace(QLatin1String("\\n"), QLatin1String("\r")));
    // A short label is centred; a tall one reads from the left.
    if (l.number(4) < 10) setControlAlignment(c.ctl(), 2);
    bringToFront(c.ctl());
    setControlVisible(c.ctl(), true);
    setControlTip(c.ctl(), QString());
    setControlBackColor(c.ctl(), kPaletteGrey);
    setControlBackStyle(c.ctl(), 1);
    if (!l.field(kBackField).isEmpty()) setControlBackColor(c.ctl(), textColor(l.field(kBackField)));
    // Palette grey stands for the button face, and shows the area through.
    if (controlBackColor(c.ctl()) == kPaletteGrey) {
        setControlBackColor(c.ctl(), kButtonFaceColor);
        setControlBackStyle(c.ctl(), 0);
    }
    if (!l.field(kTextField).isEmpty()) setControlTextColor(c.ctl(), textColor(l.field(kTextField)));
    if (macrotext::trimBlanks(l.field(kNinthField)) == QLatin1String("1")) setControlBorderStyle(c.ctl(), 1);
    setSize(c);
    c.count();
    takeEditorFont(c);
    finishText(c);
    c.finish();
}

// The banner's strip stays empty until the banner timer prints Value on it.
void createBanner(Creation& c) {
    ObjectLine& l = c.line();
    defaultSize(l, "15", "3");
    if (l.field(5).isEmpty()) l.setField(5, l.member + QStringLiteral(".... Banner Object  "));
    Page* page = loadPageControl();
    c.adopt(page);
    page->setFontName(drawingFamily());
    page->setFontSize(18);
    page->setForeColor(toQColor(kButtonTextColor));
    // The strip prints in the object's font, which every layout sets again.
    setControlFontFace(page, QFont(drawingFamily()));
    pageFollowsViewFont(page);
    ColorValue back = kButtonFaceColor;
    placeSized(c);
    bringToFront(c.ctl());
    setControlVisible(c.ctl(), true);
    setControlTip(c.ctl(), QString());
    if (!l.field(kBackField).isEmpty()) back = textColor(l.field(kBackField));
    if (back == kPaletteGrey) back = kButtonFaceColor;
    else if (!l.field(kTextField).isEmpty()) page->setForeColor(toQColor(textColor(l.field(kTextField))));
    setPageBackColor(page, back);
    setSize(c);
    // The strip prints in the page's font; the view's follows every layout.
    page->setFontSize(controlWidget(page)->font().pointSizeF());
    c.count();
    if (l.datp) {
        takeEditorFont(c);
        page->setFontName(editorFont().family());
        page->setFontSize(controlWidget(page)->font().pointSizeF());
    }
    finishText(c);
    if (l.number(kNinthField) == 0) l.setField(kNinthField, QStringLiteral("4"));
    // A speed past every number would hold the text still and be saved as
    // no number: it is an overflow.
    c.record().Parm2 = finiteOrOverflow(l.number(kNinthField));
    c.finish();
}

} // namespace

void registerTextKinds() {
    registerObjectKind(QStringLiteral("OTEXT"), [](Creation& c) { createTextBox(c, false); });
    registerObjectKind(QStringLiteral("OSTEXT"), [](Creation& c) { createTextBox(c, true); });
    registerObjectKind(QStringLiteral("OLABEL"), createLabel);
    registerObjectKind(QStringLiteral("OBANNER"), createBanner);
}
