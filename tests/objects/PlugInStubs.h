/*
 * Gives each POCXControl call an answer that does nothing: setters ignore their arguments, queries
 * return empty text or zero, and the default size is "10" by "10". Test plug-ins derive from this
 * class and override only the calls their test inspects or records.
 */
#pragma once
// The answers of a plug-in control that knows nothing: test plug-ins start
// from here and answer only what their test asks of them.
#include "objects_runtime/POCXControl.h"

class PlugInStubs : public POCXControl {
public:
    void init(std::int16_t, const QString&) override {}
    QString defaultWidth() override { return "10"; }
    QString defaultHeight() override { return "10"; }
    void setString(const QString&) override {}
    // Answering 0 refuses every property; PlugInTest shows a refused member reported as a function
    // not defined.
    std::int16_t setcontrolprop(const QString&, const QString&) override { return 0; }
    QString getcontrolprop(const QString&) override { return {}; }
    std::int16_t GetType(const QString&) override { return 0; }
    QString GetPropList(const QString&) override { return {}; }
    std::int16_t GetControlPropNumber() override { return 0; }
    QString GetControlPropName(std::int16_t) override { return {}; }
    QString GetControlPropByNum(std::int16_t) override { return {}; }
    QString GetControlPropTip(const QString&) override { return {}; }
    // 0 leaves the property unmarked, so it is not written into the layout.
    std::int16_t GetControlPropInit(std::int16_t) override { return 0; }
    std::int16_t GetControlSaveReg(std::int16_t) override { return 0; }
    QString GetSetString() override { return {}; }
    QString getcontroltip() override { return {}; }
    void setcontroltip(const QString&) override {}
    void setcontrolnum(std::int16_t) override {}
    QString EditSpecial(const QString&) override { return {}; }
    QString getInitString() override { return {}; }
    QString GetSaveData() override { return {}; }
};
