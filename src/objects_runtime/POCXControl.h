#pragma once
// The interface a user control plug-in offers the program. A plug-in is a Qt
// plug-in from the program's own "Controls" folder whose control implements
// it; the program reaches it only through these calls. Flags are the
// program's -1 (true) and 0 (false); setcontrolprop counts as true when not 0.
#include <QObject>
#include <QString>
#include <cstdint>

class POCXControl {
public:
    virtual ~POCXControl() = default;

    // Once, right after the object is entered in the table: its entry and
    // the creation line's text after the first "=".
    virtual void init(std::int16_t objectNumber, const QString& creationText) = 0;
    // Size in percent of the object area, asked when the creation gives none.
    virtual QString defaultWidth() = 0;
    virtual QString defaultHeight() = 0;
    // The whole parameter text of a SET line addressed to the object.
    virtual void setString(const QString& text) = 0;
    // Sets a property by name; not 0 when the plug-in knows it and set it.
    virtual std::int16_t setcontrolprop(const QString& PropName, const QString& PropValue) = 0;
    // A property's text; "DEFAULT" asks for the plug-in's plain value.
    virtual QString getcontrolprop(const QString& PropName) = 0;
    // The editor's kind for a property: 0 none, 1 text, 2 check, 3 editable
    // list, 4 fixed list, 5 special.
    virtual std::int16_t GetType(const QString& PropName) = 0;
    // The comma-separated choices of a list property.
    virtual QString GetPropList(const QString& PropName) = 0;
    // Properties are numbered 0 to this.
    virtual std::int16_t GetControlPropNumber() = 0;
    virtual QString GetControlPropName(std::int16_t number) = 0; // "" = no property
    virtual QString GetControlPropByNum(std::int16_t number) = 0;
    virtual QString GetControlPropTip(const QString& PropName) = 0;
    virtual std::int16_t GetControlPropInit(std::int16_t number) = 0; // -1 = write it with the layout
    virtual std::int16_t GetControlSaveReg(std::int16_t number) = 0;  // -1 = keep in the registry
    virtual QString GetSetString() = 0;
    virtual QString getcontroltip() = 0;
    virtual void setcontroltip(const QString& TipText) = 0;
    virtual void setcontrolnum(std::int16_t objectNumber) = 0;
    virtual QString EditSpecial(const QString& PropName) = 0; // "" = unchanged
    virtual QString getInitString() = 0;
    virtual QString GetSaveData() = 0; // "" = nothing to save
};

#define POCXControl_iid "org.halvento.vivizaze.POCXControl/1.0"
Q_DECLARE_INTERFACE(POCXControl, POCXControl_iid)

// The plug-in behind an object's control; null when the control is none.
inline POCXControl* plugInOf(QObject* ctl) { return ctl ? qobject_cast<POCXControl*>(ctl) : nullptr; }
