#pragma once
// KNOB: a dial holding one value from 0 to 100. Everything it is sent is
// data: a number sets the value or the needle, anything else is refused and
// changes nothing.
#include "objects_runtime/POCXFactory.h"
#include <QWidget>

class KnobControl : public QWidget, public POCXControl {
    Q_OBJECT
    Q_INTERFACES(POCXControl)
public:
    explicit KnobControl(QWidget* parent);

    double value() const { return value_; }
    int needle() const { return needle_; }

    void init(std::int16_t objectNumber, const QString& creationText) override;
    QString defaultWidth() override { return QStringLiteral("12"); }
    QString defaultHeight() override { return QStringLiteral("12"); }
    void setString(const QString& text) override;
    std::int16_t setcontrolprop(const QString& PropName, const QString& PropValue) override;
    QString getcontrolprop(const QString& PropName) override;
    std::int16_t GetType(const QString& PropName) override;
    QString GetPropList(const QString&) override { return {}; }
    std::int16_t GetControlPropNumber() override { return 1; }
    QString GetControlPropName(std::int16_t number) override;
    QString GetControlPropByNum(std::int16_t number) override;
    QString GetControlPropTip(const QString& PropName) override;
    std::int16_t GetControlPropInit(std::int16_t number) override { return number == 1 ? -1 : 0; }
    std::int16_t GetControlSaveReg(std::int16_t number) override { return number == 0 ? -1 : 0; }
    QString GetSetString() override { return QStringLiteral("Value (0 to 100)"); }
    QString getcontroltip() override { return tip_; }
    void setcontroltip(const QString& TipText) override;
    void setcontrolnum(std::int16_t objectNumber) override { objectNumber_ = objectNumber; }
    QString EditSpecial(const QString&) override { return {}; }
    // The creation line carries the value, so a knob made again from a saved
    // plot or macro starts where it was left.
    QString getInitString() override;
    QString GetSaveData() override { return {}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool setValueText(const QString& text);
    bool setNeedleText(const QString& text);

    double value_ = 0;
    int needle_ = 2; // needle width in pixels, 1 to 10
    QString tip_;
    std::int16_t objectNumber_ = 0;
};

class KnobFactory : public QObject, public POCXFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID POCXFactory_iid FILE "knob.json")
    Q_INTERFACES(POCXFactory)
public:
    void setHost(POCXHost* host) override { host_ = host; }
    QWidget* create(const QString& keyword, QWidget* parent) override;

private:
    POCXHost* host_ = nullptr;
};
