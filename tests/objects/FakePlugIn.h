#pragma once
// A plug-in control that records the properties offered to it and takes
// those whose names it was told to know.
#include "objects_runtime/POCXControl.h"
#include <QObject>
#include <QStringList>
#include <utility>
#include <vector>

class FakePlugIn : public QObject, public POCXControl {
    Q_OBJECT
    Q_INTERFACES(POCXControl)
public:
    explicit FakePlugIn(QStringList known = {}) : known_(std::move(known)) {}
    std::vector<std::pair<QString, QString>> offered;
    std::vector<QString> strings; // what SET lines handed over
    std::vector<QString> asked;   // the properties named values asked for

    std::int16_t setcontrolprop(const QString& name, const QString& value) override;
    void init(std::int16_t, const QString&) override {}
    QString defaultWidth() override { return "10"; }
    QString defaultHeight() override { return "10"; }
    void setString(const QString& text) override { strings.push_back(text); }
    QString getcontrolprop(const QString& name) override {
        asked.push_back(name);
        return name + "?";
    }
    std::int16_t GetType(const QString&) override { return 0; }
    QString GetPropList(const QString&) override { return {}; }
    std::int16_t GetControlPropNumber() override { return 0; }
    QString GetControlPropName(std::int16_t) override { return {}; }
    QString GetControlPropByNum(std::int16_t) override { return {}; }
    QString GetControlPropTip(const QString&) override { return {}; }
    std::int16_t GetControlPropInit(std::int16_t) override { return 0; }
    std::int16_t GetControlSaveReg(std::int16_t) override { return 0; }
    QString GetSetString() override { return {}; }
    QString getcontroltip() override { return {}; }
    void setcontroltip(const QString&) override {}
    void setcontrolnum(std::int16_t) override {}
    QString EditSpecial(const QString&) override { return {}; }
    QString getInitString() override { return {}; }
    QString GetSaveData() override { return {}; }

private:
    QStringList known_;
};
