#pragma once
// What a plug-in file of the "Controls" folder offers: a factory that makes
// the controls of the keywords its metadata lists, for example
//     Q_PLUGIN_METADATA(IID POCXFactory_iid FILE "knob.json")
// with knob.json holding {"Keys": ["KNOB"]}; a line "Knob_Obj.k1=..." then
// makes a KNOB control. The program hands every factory the host, through
// which its controls reach back into the program. This header depends on Qt
// alone, so a plug-in builds against it without the program.
#include "objects_runtime/POCXControl.h"
#include <QObject>
#include <QString>
#include <QVariant>

class QWidget;

// The program's procedures offered to plug-in controls. Every call runs at
// once on the user-interface thread. A call that returns bool answers false
// when it was refused (an index outside its table, a record of the wrong
// kind); a refused call changes nothing.
class POCXHost {
public:
    virtual ~POCXHost() = default;

    // The shared value slots 0 to 500: an invalid QVariant is the empty
    // value, a number stays a number, anything else is kept as its text.
    virtual bool setObj(int slot, const QVariant& SetData) = 0;
    virtual bool getObj(int slot, QVariant& value) = 0;
    // The number of objects; records run from 1 to it.
    virtual int getControlNum() = 0;
    // Type ("POBJ:O" and the kind, or "POCX:" and a keyword) and name of
    // record num (0 is the empty record); beyond the last record both are
    // left as they are. A negative num is refused.
    virtual bool getControls(int num, QString& Ctype, QString& Cname) = 0;
    // Runs the action text of record Index (0 to 512).
    virtual bool runControlCode(int Index) = 0;
    // Opens the object editor on record ControlNum (0 to 512).
    virtual bool Load_Obj_Edit(int ControlNum) = 0;
    // Instruction text at the front, or one line at the back, of the input queue.
    virtual void Queue(const QString& rdata) = 0;
    virtual void QueueBack(const QString& Qstr) = 0;
    // Reports a text in the program's error log.
    virtual void LogError(const QString& Err) = 0;
    // Redraws the current object, which must be a meter or a gauge.
    virtual bool Rem_Meter_update() = 0;
    virtual bool Rem_Gauge_update() = 0;
};

class POCXFactory {
public:
    virtual ~POCXFactory() = default;
    // Given before the first control is made; outlives every control.
    virtual void setHost(POCXHost* host) = 0;
    // A new control for one of the keywords of the metadata (upper case), a
    // QWidget that implements POCXControl, made as a child of parent; null
    // for a keyword the factory does not make.
    virtual QWidget* create(const QString& keyword, QWidget* parent) = 0;
};

#define POCXFactory_iid "org.halvento.vivizaze.POCXFactory/1.0"
Q_DECLARE_INTERFACE(POCXFactory, POCXFactory_iid)
