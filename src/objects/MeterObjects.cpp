// Creation of meters and gauges: drawing pages over their face pictures,
// whose scale and alarm limits live in the record. The drawing itself is the
// object runtime's (meterUpdate, gaugeUpdate).
#include "core/ErrorLog.h"
#include "objects/KindCreation.h"
#include "objects/PageControls.h"
#include "objects_runtime/ObjectFaces.h"

namespace {

// The scroll-bar colour of the system, the meter's background.
constexpr ColorValue kScrollBarColor = 0x80000000u;

void createMeter(Creation& c, bool gauge) {
    ObjectLine& l = c.line();
    defaultSize(l, gauge ? "8" : "20", gauge ? "30" : "20");
    Page* page = loadPageControl();
    c.adopt(page);
    if (!gauge) {
        page->setFillStyle(0);
        page->setForeColor(Qt::black);
        setPageBackColor(page, kScrollBarColor);
    }
    page->setPicture(gauge ? gaugeFace() : meterFace());
    placeControl(l, page);
    setControlWidth(page, l.number(3));
    setControlHeight(page, l.number(4));
    setControlVisible(page, true);
    bringToFront(page);
    setControlTip(page, QString());
    // Every limit is read, with "." as everywhere in the language, before the
    // entry is counted: a limit that is no number leaves nothing behind.
    if (l.field(5).isEmpty()) l.setField(5, QStringLiteral("0"));
    if (l.field(6).isEmpty()) l.setField(6, QStringLiteral("100"));
    if (l.field(7).isEmpty()) l.setField(7, l.field(5));
    if (l.field(8).isEmpty()) l.setField(8, l.field(6));
    const float minimum = l.singleNumber(5), maximum = l.singleNumber(6);
    const float low = l.singleNumber(7), high = l.singleNumber(8);
    c.count();
    ObjRec& r = c.record();
    if (gauge) {
        r.Top = float(controlTop(page));
        r.Left = float(controlLeft(page));
        r.Width = float(controlWidth(page));
        r.Height = float(controlHeight(page));
    } else {
        c.recordGeometry();
        r.Width = float(l.number(3));
        r.Height = float(l.number(4));
    }
    r.Lim1 = minimum;
    r.Lim2 = maximum;
    r.Lim4 = low;
    r.Lim3 = high;
    r.Value = l.field(5);
    const int index = objectTable().ObjCount;
    c.finish();
    if (gauge) gaugeUpdate(index);
    else meterUpdate(index);
}

} // namespace

void registerMeterKinds() {
    registerObjectKind(QStringLiteral("OMETER"), [](Creation& c) { createMeter(c, false); });
    registerObjectKind(QStringLiteral("OGAUGE"), [](Creation& c) { createMeter(c, true); });
}
