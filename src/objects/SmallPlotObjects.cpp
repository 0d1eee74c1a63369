// Small plots: a drawing page of their own on the object area, with a grid
// drawn over their own limits (or the main plot's, where a limit is
// automatic), and the members that change what their grids show.
#include "objects/SmallPlotObjects.h"
#include "documents/PlotFileText.h"
#include "core/ErrorLog.h"
#include "objects/ObjectCreation.h"
#include "objects/PageControls.h"
#include "plot/Page.h"
#include "plot/SmallPlotGrid.h"
#include "shared/MacroText.h"
#include "state/Session.h"
#include "state/Settings.h"

using macrotext::trimBlanks;

namespace {

const QString kPlot = QStringLiteral("POBJ:OPLOT");

// A creation's limit field: empty or a capital A is automatic; anything else
// must read whole as a number, or the limit is left as it was.
void creationLimit(ObjectLine& l, int n, float& limit) {
    const QString trimmed = trimBlanks(l.field(n));
    if (trimmed.isEmpty() || trimmed == QLatin1String("A")) l.setField(n, QStringLiteral("-123456"));
    l.step([&] { limit = l.singleNumber(n); });
}

// A field left empty takes its default; the field is stored as written.
Value fieldOr(ObjectLine& l, int n, const QString& fallback) {
    if (trimBlanks(l.field(n)).isEmpty()) l.setField(n, fallback);
    return Value(l.field(n));
}

void createSmallPlot(Creation& c) {
    ObjectLine& l = c.line();
    l.tolerant = true;
    l.step([&] {
        Page* page = loadPageControl();
        c.adopt(page);
        // The template: white, drawing in black over 0 to 60 across and 0 to 15
        // down, closed shapes filled solid.
        page->setBackColor(Qt::white);
        page->setForeColor(Qt::black);
        page->setFillStyle(0);
        page->setScaleLeft(0);
        page->setScaleWidth(60);
        page->setScaleTop(0);
        page->setScaleHeight(15);
    });
    if (!c.ctl()) return;
    QObject* const ctl = c.ctl();
    l.step([&] { setControlVisible(ctl, true); });
    l.step([&] { placeControl(l, ctl); });
    l.step([&] { defaultSize(l, "40", "30"); });
    l.step([&] { setControlWidth(ctl, l.number(3)); });
    l.step([&] { setControlHeight(ctl, l.number(4)); });
    l.step([&] { bringToFront(ctl); });
    l.step([&] { setControlTip(ctl, QString()); });
    c.count();
    ObjRec& r = c.record();
    l.step([&] { c.recordGeometry(); });
    l.step([&] { r.Width = float(l.number(3)); });
    l.step([&] { r.Height = float(l.number(4)); });
    // The refresh below looks for small plots by their type.
    r.OType = kPlot;
    creationLimit(l, 5, r.Lim2);
    creationLimit(l, 6, r.Lim4);
    creationLimit(l, 7, r.Lim1);
    creationLimit(l, 8, r.Lim3);
    r.Extra = fieldOr(l, 9, QStringLiteral("0")).toText();
    r.Parm2 = fieldOr(l, 10, QStringLiteral("1"));
    r.Parm3 = fieldOr(l, 11, QStringLiteral("1"));
    r.Parm5 = fieldOr(l, 12, settings().txtXlabel());
    r.Parm6 = fieldOr(l, 13, settings().txtYLabel());
    allObjectsRefresh();
    c.finish();
}

// ---------------------------------------------------------------- members

// A member's limit: a capital A is automatic, anything else its leading number.
float limitValue(const ObjectLine& l) {
    return trimBlanks(l.field(1)) == QLatin1String("A") ? kMainPlotLimit : singleOf(l.number(1));
}

// The members that act on objects of some kinds: store on those, mark handled
// and refresh for each of them.
void forKinds(ObjectLine& l, std::initializer_list<const char*> kinds, const std::function<void(ObjRec&)>& store,
              void (*refresh)()) {
    for (int i : selectObjects(l.left, false)) {
        ObjRec& r = objectAt(i);
        bool ofKind = false;
        for (const char* k : kinds) ofKind = ofKind || r.OType == QStringLiteral("POBJ:") + QLatin1String(k);
        if (!ofKind) continue;
        store(r);
        l.handled = true;
        if (refresh) refresh();
    }
}

// The members that store on small plots but count, and refresh, for every
// object of the name whatever its kind.
void forEveryMatch(ObjectLine& l, const std::function<void(ObjRec&)>& store, void (*refresh)()) {
    for (int i : selectObjects(l.left, false)) {
        ObjRec& r = objectAt(i);
        if (r.OType == kPlot) store(r);
        l.handled = true;
        if (refresh) refresh();
    }
}

void limitMember(const char* member, float ObjRec::*limit) {
    registerObjectMember(QString::fromLatin1(member), [limit](ObjectLine& l) {
        forKinds(l, {"OPLOT"}, [&](ObjRec& r) { r.*limit = limitValue(l); }, fullRefresh);
    });
}

} // namespace

void automaticRefresh() { objGrid(false); }

void fullRefresh() { objGrid(true); }

void allObjectsRefresh() {
    session().objGridAll = true;
    objGrid(false);
    session().objGridAll = false;
}

void registerSmallPlotKinds() { registerObjectKind(QStringLiteral("OPLOT"), createSmallPlot); }

void registerScaleMembers() {
    registerObjectMember(QStringLiteral("SPEED"), [](ObjectLine& l) {
        forKinds(l, {"OBANNER"}, [&](ObjRec& r) { r.Parm2 = Value(l.field(1)); }, nullptr);
    });
    registerObjectMember(QStringLiteral("MIN"), [](ObjectLine& l) {
        forKinds(l, {"OHSLIDER", "OVSLIDER"}, [&](ObjRec& r) { setControlMinimum(r.Ctl, l.strictNumber(1)); }, automaticRefresh);
    });
    registerObjectMember(QStringLiteral("MAX"), [](ObjectLine& l) {
        forKinds(l, {"OHSLIDER", "OVSLIDER", "OVBAR", "OHBAR"},
                 [&](ObjRec& r) {
                     setControlMaximum(r.Ctl, l.strictNumber(1));
                     // A bar's level came down to a maximum below it; a bar has
                     // no change event to carry that into its value, as a slider has.
                     // The value reads in the bar's single-precision digits.
                     const bool bar = r.OType == QLatin1String("POBJ:OHBAR") || r.OType == QLatin1String("POBJ:OVBAR");
                     const double maximum = controlMaximum(r.Ctl);
                     if (bar && maximum < r.Value.read().toNumber()) r.Value = textValue(singleText(maximum));
                 },
                 automaticRefresh);
    });
    limitMember("YMIN", &ObjRec::Lim2);
    limitMember("YMAX", &ObjRec::Lim4);
    limitMember("XMIN", &ObjRec::Lim1);
    limitMember("XMAX", &ObjRec::Lim3);
    registerObjectMember(QStringLiteral("CHANNEL"), [](ObjectLine& l) {
        forEveryMatch(l, [&](ObjRec& r) { r.Extra = numberText(l.number(1)); }, automaticRefresh);
    });
    // A saved label that holds commas comes whole, in quotes.
    registerObjectMember(QStringLiteral("YLABEL"), [](ObjectLine& l) {
        forEveryMatch(l, [&](ObjRec& r) { r.Parm6 = Value(savedText(l.params, l.field(1))); }, fullRefresh);
    });
    registerObjectMember(QStringLiteral("XLABEL"), [](ObjectLine& l) {
        forEveryMatch(l, [&](ObjRec& r) { r.Parm5 = Value(savedText(l.params, l.field(1))); }, fullRefresh);
    });
    registerObjectMember(QStringLiteral("REFRESH"), [](ObjectLine& l) {
        fullRefresh();
        l.handled = true;
    });
    registerObjectMember(QStringLiteral("REDRAW"), [](ObjectLine& l) {
        forEveryMatch(l, [&](ObjRec& r) { r.Parm3 = l.number(1); }, nullptr);
    });
    registerObjectMember(QStringLiteral("GRID"), [](ObjectLine& l) {
        forEveryMatch(l, [&](ObjRec& r) { r.Parm2 = l.number(1); }, fullRefresh);
    });
}
