// Creation of sliders and bars: controls that hold a range and a level. They
// are set before the entry is counted, so neither their change events nor a
// refused value leave anything behind.
#include "objects/KindCreation.h"
#include <cmath>

namespace {

void placeSized(Creation& c) {
    ObjectLine& l = c.line();
    placeControl(l, c.ctl());
    setControlWidth(c.ctl(), l.number(3));
    setControlHeight(c.ctl(), l.number(4));
}

void recordPlace(Creation& c) {
    ObjectLine& l = c.line();
    c.recordGeometry();
    c.record().Width = float(l.number(3));
    c.record().Height = float(l.number(4));
}

void createSlider(Creation& c, bool horizontal) {
    ObjectLine& l = c.line();
    defaultSize(l, horizontal ? "15" : "3", horizontal ? "5" : "15");
    c.load(horizontal ? ControlKind::HSlider : ControlKind::VSlider);
    placeSized(c);
    setControlVisible(c.ctl(), true);
    bringToFront(c.ctl());
    setControlTip(c.ctl(), QString());
    if (!l.field(5).isEmpty()) {
        const double minimum = l.number(5);
        // The horizontal slider first makes room above a minimum at or over its maximum.
        if (horizontal && minimum >= controlMaximum(c.ctl())) setControlMaximum(c.ctl(), minimum + 100);
        setControlMinimum(c.ctl(), minimum);
    }
    if (!l.field(6).isEmpty()) setControlMaximum(c.ctl(), l.number(6));
    const double tick = std::floor((controlMaximum(c.ctl()) - controlMinimum(c.ctl())) / 10);
    setControlTickFrequency(c.ctl(), tick);
    setControlLargeChange(c.ctl(), controlTickFrequency(c.ctl()));
    if (!l.field(7).isEmpty()) setControlLevel(c.ctl(), l.number(7));
    c.count();
    recordPlace(c);
    c.record().Value = controlLevel(c.ctl());
    c.finish();
}

void createBar(Creation& c, bool horizontal) {
    ObjectLine& l = c.line();
    defaultSize(l, horizontal ? "15" : "3", horizontal ? "3" : "15");
    c.load(horizontal ? ControlKind::HBar : ControlKind::VBar);
    placeSized(c);
    setControlVisible(c.ctl(), true);
    setControlTip(c.ctl(), QString());
    if (!l.field(5).isEmpty()) setControlMaximum(c.ctl(), l.number(5));
    // A level above the maximum is cut to it, written in full so that the
    // level is the maximum itself. The bar holds its numbers in single
    // precision, and its value reads back in those digits: 0.7, not 0.699999988.
    if (controlMaximum(c.ctl()) < l.number(6)) l.setField(6, numberText(controlMaximum(c.ctl())));
    if (!l.field(6).isEmpty()) setControlLevel(c.ctl(), l.number(6));
    c.count();
    recordPlace(c);
    c.record().Value = textValue(singleText(controlLevel(c.ctl())));
    c.finish();
}

} // namespace

void registerSliderBarKinds() {
    registerObjectKind(QStringLiteral("OVSLIDER"), [](Creation& c) { createSlider(c, false); });
    registerObjectKind(QStringLiteral("OHSLIDER"), [](Creation& c) { createSlider(c, true); });
    registerObjectKind(QStringLiteral("OHBAR"), [](Creation& c) { createBar(c, true); });
    registerObjectKind(QStringLiteral("OVBAR"), [](Creation& c) { createBar(c, false); });
}
