#include "objects/ObjectEdits.h"
#include "shared/Steps.h"
#include "core/ErrorLog.h"
#include "core/ObjectTable.h"
#include "objects/PlotObj.h"
#include "objects_runtime/ControlSizes.h"
#include "objects_runtime/ObjectControls.h"
#include "objects_runtime/ObjectFaces.h"
#include "objects_runtime/POCXControl.h"
#include "shared/Value.h"

void placeObject(int index, const ObjectPlace& place, bool refuseWhole) {
    ObjRec& r = objectAt(index);
    // The record keeps single precision: a place beyond it is refused before
    // the control moves, never kept endless, so control and record stay alike.
    // A size the control cannot take is refused as well: the control must
    // not move to a place its entry, and so a saved plot, never hears of.
    if (refuseWhole) {
        if (place.left) singleOf(*place.left);
        if (place.topFromBottom) singleOf(100 - *place.topFromBottom);
        checkControlSize(r.Ctl, place.width.value_or(0), place.height.value_or(0));
    }
    if (place.left) {
        const float left = singleOf(*place.left);
        setControlLeft(r.Ctl, *place.left);
        r.Left = left;
    }
    if (place.topFromBottom) {
        const float top = singleOf(100 - *place.topFromBottom);
        setControlTop(r.Ctl, 100 - *place.topFromBottom);
        r.Top = top;
    }
    if (place.width) {
        setControlWidth(r.Ctl, *place.width);
        r.Width = float(*place.width);
    }
    if (place.height) {
        setControlHeight(r.Ctl, *place.height);
        r.Height = float(*place.height);
    }
    if (r.OType == QLatin1String("POBJ:OMETER")) meterUpdate(index);
    else if (r.OType == QLatin1String("POBJ:OGAUGE")) gaugeUpdate(index);
}

bool splitsLine(const QString& text) {
    for (QChar c : {u'\r', u'\n', u'\t'})
        if (text.contains(c)) return true;
    for (const char* marker : {"(CR)", "(;)", "(ER)"})
        if (text.contains(QLatin1String(marker), Qt::CaseInsensitive)) return true;
    return false;
}

namespace {

QString nameRefusal(int index, const QString& name) {
    if (name.isEmpty()) return QStringLiteral("An object needs a name.");
    if (name.trimmed() != name) return QStringLiteral("An object name may not begin or end with a blank.");
    for (QChar c : {u'.', u'=', u',', u'*'})
        if (name.contains(c)) return QStringLiteral("An object name may not hold \".\", \"=\", \",\" or \"*\".");
    if (QString why = unreachableName(name); !why.isEmpty()) {
        why[0] = why[0].toUpper();
        return why + u'.';
    }
    const ObjectTableState& t = objectTable();
    for (int i = 1; i <= t.ObjCount && i <= kMaxObjects; ++i)
        if (const QString& other = objectAt(i).Name.withOrigin().value;
            i != index && other.compare(name, Qt::CaseInsensitive) == 0)
            return QStringLiteral("Another object is named ") + other + QStringLiteral(".");
    return {};
}

} // namespace

QString renameObject(int index, const OriginText& name) {
    const QString refusal = nameRefusal(index, name.text);
    if (refusal.isEmpty()) objectAt(index).Name.assign(name.text, name.origin);
    return refusal;
}

bool setMeterLimit(int index, const QString& property, const QString& value) {
    ObjRec& r = objectAt(index);
    const bool meter = r.OType == QLatin1String("POBJ:OMETER");
    if (!meter && r.OType != QLatin1String("POBJ:OGAUGE")) return false;
    float* limit = nullptr;
    if (property == QLatin1String("Scale Min.")) limit = &r.Lim1;
    else if (property == QLatin1String("Scale Max.")) limit = &r.Lim2;
    else if (property == QLatin1String("Alarm Min.")) limit = &r.Lim4;
    else if (property == QLatin1String("Alarm Max.")) limit = &r.Lim3;
    if (!limit) return false;
    if (!isNumericText(value)) throw RuntimeError(QStringLiteral("Type mismatch"));
    // As from a line: a limit too large for the record is refused, never kept endless.
    const std::optional<float> single = checkedSingle(textValue(value));
    if (!single) throw RuntimeError(QStringLiteral("Overflow"));
    *limit = *single;
    if (meter) meterUpdate(index);
    else gaugeUpdate(index);
    return true;
}

void removeObjectEntry(int k) {
    ObjectTableState& t = objectTable();
    ObjRec& r = t.ObjTable[std::size_t(k)];
    // A plug-in's value slot and place in the plug-in list go with its control.
    unloadControl(r.Ctl);
    r.Ctl = nullptr;
    for (int j = k; j < t.ObjCount; ++j) {
        t.ObjTable[std::size_t(j)] = std::move(t.ObjTable[std::size_t(j + 1)]);
        // A plug-in that fails to take its number still moves.
        if (POCXControl* plugIn = plugInOf(t.ObjTable[std::size_t(j)].Ctl.data()))
            tryStep([&] { plugIn->setcontrolnum(std::int16_t(j)); });
    }
    t.ObjTable[std::size_t(t.ObjCount)] = ObjRec{};
    --t.ObjCount;
    if (t.ObjIndex > t.ObjCount) t.ObjIndex = t.ObjCount;
}
