#include "core/ObjectTable.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include <QTimer>
#include <memory>

namespace {
std::unique_ptr<ObjectTableState>& held() {
    static auto table = std::make_unique<ObjectTableState>();
    return table;
}
} // namespace

ObjectTableState* const object_table_detail::table = held().get();

ObjRec& objectAt(int index) {
    if (index < 0 || index > kMaxObjects) throw RuntimeError("Subscript out of range");
    return objectTable().ObjTable[std::size_t(index)];
}

void resetObjectTable() { *held() = ObjectTableState{}; }

QTimer& PTimer(int i) {
    auto& timer = G().PTimer.at(std::size_t(i));
    if (!timer) timer = std::make_shared<QTimer>();
    return *timer;
}

ObjectAction ObjectActions::iterator::operator*() const {
    const ObjRec& r = objectAt(i_);
    const Tagged<QString>::Read name = r.Name.withOrigin();
    return {name.value, r.Code.text, r.Value.read().toText(), r.OType, r.Code.origin, r.Value.origin(), name.origin};
}

ObjectActions objectActions() { return {}; }

void setObjectActions(std::vector<ObjectAction> objects) {
    ObjectTableState& t = objectTable();
    for (int i = 1; i <= t.ObjCount; ++i) t.ObjTable[std::size_t(i)] = ObjRec{};
    t.ObjCount = 0;
    for (const ObjectAction& o : objects) {
        if (t.ObjCount == kMaxObjects) break;
        ObjRec& r = t.ObjTable[std::size_t(++t.ObjCount)];
        r.Name.restore(o.name, o.nameOrigin);
        r.Code = KeptText{o.code, o.codeOrigin};
        r.Value.restore(o.value, o.valueOrigin);
        r.OType = o.type;
    }
}
