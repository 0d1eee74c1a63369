#pragma once
#include "PlugInStubs.h"
#include <QStringList>
#include <QWidget>

// A plug-in control that answers with three properties and records what is
// done to it, in order.
class CopyPlugIn : public QWidget, public PlugInStubs {
    Q_OBJECT
    Q_INTERFACES(POCXControl)
public:
    using QWidget::QWidget;
    QStringList calls;
    std::int16_t setcontrolprop(const QString& n, const QString& v) override;
    QString getcontrolprop(const QString& n) override { return n + "v"; }
    std::int16_t GetControlPropNumber() override { return 2; }
    QString GetControlPropName(std::int16_t k) override { return QStringList{"Colour", "Size", ""}.value(k); }
    QString getcontroltip() override { return "turn me"; }
    void setcontroltip(const QString& t) override { calls << "tip " + t; }
    void setcontrolnum(std::int16_t n) override { calls << "num " + QString::number(n); }
};
