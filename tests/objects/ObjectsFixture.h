#pragma once
// A started program whose timers stand still, with helpers to read the
// object table and what the instructions reported.
#include "FakePlugIn.h"
#include "interpreter/InterpreterFixture.h"
#include "core/ObjectTable.h"
#include "objects/PlotObj.h"
#include "plot/Page.h"
#include "plot/PageView.h"

class ObjectsFixture : public InterpreterFixture {
protected:
    ObjectTableState& table() { return objectTable(); }
    ObjRec& entry(int i) { return objectAt(i); }
    // The texts reported since the test began, without their times.
    QStringList reports() const {
        QStringList out;
        for (const QString& e : logged()) out << (e.startsWith('>') ? e.mid(10) : e);
        return out;
    }
    // A plug-in object entered as a creation would enter it.
    FakePlugIn* addPlugIn(const QString& name, const QStringList& known = {}) {
        auto* plugIn = new FakePlugIn(known);
        plugIn->setParent(&main());
        ObjRec& r = objectAt(++table().ObjCount);
        r.Name = name;
        r.OType = "POCX:FAKE_OBJ";
        r.Ctl = plugIn;
        return plugIn;
    }
    template <typename T> QList<T*> controls() { return main().PicBackView->findChildren<T*>(); }
};
