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

void setObjectPlace(int index, double left, double topFromBottom, double width, double height) {
    ObjRec& r = objectAt(index);
    // As from a line: a place too large for the record is refused before
    // anything moves, never kept endless.
    const float recordTop = singleOf(100 - topFromBottom);
    const float recordLeft = singleOf(left);
    // So is a size the control cannot take: the control must not move to a
    // place its entry, and so a saved plot, never hears of.
    const bool sized = r.OType != QLatin1String("POBJ:ODROP");
    checkControlSize(r.Ctl, width, sized ? height : 0);
    setControlLeft(r.Ctl, left);
    setControlTop(r.Ctl, 100 - topFromBottom);
    setControlWidth(r.Ctl, width);
    r.Top = recordTop;
    r.Left = recordLeft;
    r.Width = float(width);
    if (!sized) return;
    setControlHeight(r.Ctl, height);
    r.Height = float(height);
}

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
        if (i != index && objectAt(i).Name.compare(name, Qt::CaseInsensitive) == 0)
            return QStringLiteral("Another object is named ") + objectAt(i).Name + QStringLiteral(".");
    return {};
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
