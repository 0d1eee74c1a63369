#pragma once
#include "objects_runtime/POCXControl.h"
#include <QStringList>
#include <QWidget>

// A plug-in control that answers with three properties and records what is
// done to it, in order.
class CopyPlugIn : public QWidget, public POCXControl {
    Q_OBJECT
    Q_INTERFACES(POCXControl)
public:
    using QWidget::QWidget;
    QStringList calls;
    std::int16_t setcontrolprop(const QString& n, const QString& v) override;
    void init(std::int16_t, const QString&) override {}
    QString defaultWidth() override { return "10"; }
    QString defaultHeight() override { return "10"; }
    void setString(const QString&) override {}
    QString getcontrolprop(const QString& n) override { return n + "v"; }
    std::int16_t GetType(const QString&) override { return 0; }
    QString GetPropList(const QString&) override { return {}; }
    std::int16_t GetControlPropNumber() override { return 2; }
    QString GetControlPropName(std::int16_t k) override { return QStringList{"Colour", "Size", ""}.value(k); }
    QString GetControlPropByNum(std::int16_t) override { return {}; }
    QString GetControlPropTip(const QString&) override { return {}; }
    std::int16_t GetControlPropInit(std::int16_t) override { return 0; }
    std::int16_t GetControlSaveReg(std::int16_t) override { return 0; }
    QString GetSetString() override { return {}; }
    QString getcontroltip() override { return "turn me"; }
    void setcontroltip(const QString& t) override { calls << "tip " + t; }
    void setcontrolnum(std::int16_t n) override { calls << "num " + QString::number(n); }
    QString EditSpecial(const QString&) override { return {}; }
    QString getInitString() override { return {}; }
    QString GetSaveData() override { return {}; }
};
