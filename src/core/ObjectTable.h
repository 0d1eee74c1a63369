#pragma once
// The object table: the one record of every plot object on the object area.
// Objects occupy entries 1 to ObjCount in creation order; entry 0 is never
// used. Everything that needs the objects (the layout, the small-plot grids,
// the arrival triggers, the saved settings) reads this table.
#include "shared/ObjRec.h"
#include <QString>
#include <array>
#include <vector>

class QTimer;

constexpr int kMaxObjects = 512;

struct ObjectTableState {
    std::array<ObjRec, kMaxObjects + 1> ObjTable;
    int ObjCount = 0;
    int ObjIndex = 0;     // the current object: the editor's and the last creation's
    int objNumber = 0;    // running number that drag-and-drop names new objects by
    bool objLock = true;  // objects locked in place: new ones cannot be dragged
    int UserCtlCount = 0; // the last number given to a plug-in control
};

// The one table of the program's run: a reset blanks it in place, so the
// data path finds it without a call.
namespace object_table_detail {
extern ObjectTableState* const table;
}
inline ObjectTableState& objectTable() { return *object_table_detail::table; }
// Entry i; RuntimeError outside 0 to 512.
ObjRec& objectAt(int index);
// Blank records and the start values; the controls are left to their area.
void resetObjectTable();

// The two object timers (the pseudo-objects oTimer0 and oTimer1), made on
// first use; their action texts are G().PTimerTag.
QTimer& PTimer(int i);

// The name, action text, value and type of one object, as the data paths and
// the saved settings read them.
struct ObjectAction {
    QString name;
    QString code; // action text: "(ER)" for line breaks, "(ME)" for the object's name
    QString value = {}; // the object's value, as saved settings keep it
    QString type = {};  // "POBJ:O" and the type keyword, or "POCX:" and a plug-in's keyword
    // The origin of the work that gave the object its action text
    // (shared/Origin.h): the text runs as that work.
    OriginRef codeOrigin = {};
    // The origin of the work that wrote the value last.
    OriginRef valueOrigin = {};
    // The origin of the work that named the object: "(ME)" puts the name
    // into the action text.
    OriginRef nameOrigin = {};
};

// A view of entries 1 to ObjCount of the live table, read as it stands when
// each entry is reached.
class ObjectActions {
public:
    class iterator {
    public:
        explicit iterator(int i) : i_(i) {}
        ObjectAction operator*() const;
        iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator!=(const iterator& o) const { return i_ < o.i_; }
    private:
        int i_;
    };
    iterator begin() const { return iterator(1); }
    iterator end() const { return iterator(objectTable().ObjCount + 1); }
};
ObjectActions objectActions();
// Puts objects without controls in the table in place of what it holds
// (objects a test or a restore describes only by these fields).
void setObjectActions(std::vector<ObjectAction> objects);
