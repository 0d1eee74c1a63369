// The procedures plug-in controls call back. A plug-in is outside code: every
// index it passes is checked against its table before anything is touched,
// and a refusal is its answer, never a reach past a table's end.
#include "objects/PlugInHost.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "core/ObjectTable.h"
#include "objects_runtime/ObjectEvents.h"
#include "objects_runtime/ObjectFaces.h"
#include "objects_runtime/POCXFactory.h"
#include "state/Session.h"
#include <QMetaType>

namespace {

// Accepts 0 through kMaxObjects inclusive; it does not compare with ObjCount, so an in-range
// record past the live count is still reached as stored.
bool inTable(int index) { return index >= 0 && index <= kMaxObjects; }
bool inSlots(int slot) { return slot >= 0 && slot < int(G().ObjData.size()); }

// Runs a call of the runtime; a failure inside it is the plug-in's refusal.
bool attempt(void (*call)(int), int index) {
    try {
        call(index);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Redraws the current object (ObjIndex), not one the plug-in names, and refuses when that record's
// OType is not exactly the given type.
bool redraw(const char* type, void (*call)(int)) {
    const int index = objectTable().ObjIndex;
    if (!inTable(index) || objectAt(index).OType != QLatin1String(type)) return false;
    return attempt(call, index);
}

class Host : public POCXHost {
public:
    // An invalid or null variant clears the slot. A numeric variant is stored as a number, but a
    // string or byte array stays text even when it reads as one: QVariant(12) stores 12,
    // QVariant("12") stores the text "12".
    bool setObj(int slot, const QVariant& SetData) override {
        if (!inSlots(slot)) return false;
        ::Value v;
        if (!SetData.isValid() || SetData.isNull()) v = ::Value();
        else if (SetData.canConvert<double>() && SetData.metaType().id() != QMetaType::QString &&
                 SetData.metaType().id() != QMetaType::QByteArray)
            v = ::Value(SetData.toDouble());
        else v = ::Value(SetData.toString());
        G().ObjData[std::size_t(slot)] = v;
        return true;
    }
    bool getObj(int slot, QVariant& value) override {
        if (!inSlots(slot)) return false;
        const ::Value& v = G().ObjData[std::size_t(slot)];
        // An empty slot comes back as an invalid QVariant, so the plug-in can tell it from 0 or
        // "".
        value = v.isEmpty() ? QVariant() : v.isNumber() ? QVariant(v.toNumber()) : QVariant(v.toText());
        return true;
    }
    int getControlNum() override { return objectTable().ObjCount; }
    bool getControls(int num, QString& Ctype, QString& Cname) override {
        if (num < 0) return false;
        // A number past ObjCount answers true but leaves Ctype and Cname as the caller passed
        // them.
        if (num > objectTable().ObjCount) return true;
        const ObjRec& r = objectAt(num);
        Ctype = r.OType;
        Cname = r.Name.withOrigin().value;
        return true;
    }
    bool runControlCode(int Index) override {
        return inTable(Index) && attempt(::runControlCode, Index);
    }
    bool Load_Obj_Edit(int ControlNum) override {
        return inTable(ControlNum) && attempt([](int n) { ::Load_Obj_Edit(::Value(n)); }, ControlNum);
    }
    void Queue(const QString& rdata) override { session().Queue(rdata); }
    void QueueBack(const QString& Qstr) override { session().QueueBack(Qstr); }
    void LogError(const QString& Err) override {
        QString text = Err;
        ::LogError(text);
    }
    bool Rem_Meter_update() override { return redraw("POBJ:OMETER", meterUpdate); }
    bool Rem_Gauge_update() override { return redraw("POBJ:OGAUGE", gaugeUpdate); }
};

} // namespace

// One Host, made on the first call, serves every plug-in.
POCXHost& plugInHost() {
    static Host host;
    return host;
}
