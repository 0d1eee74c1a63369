#pragma once
// A plug-in control that records the properties offered to it and takes
// those whose names it was told to know.
#include "PlugInStubs.h"
#include <QObject>
#include <QStringList>
#include <utility>
#include <vector>

class FakePlugIn : public QObject, public PlugInStubs {
    Q_OBJECT
    Q_INTERFACES(POCXControl)
public:
    explicit FakePlugIn(QStringList known = {}) : known_(std::move(known)) {}
    std::vector<std::pair<QString, QString>> offered;
    std::vector<QString> strings; // what SET lines handed over
    std::vector<QString> asked;   // the properties named values asked for

    std::int16_t setcontrolprop(const QString& name, const QString& value) override;
    void setString(const QString& text) override { strings.push_back(text); }
    QString getcontrolprop(const QString& name) override {
        asked.push_back(name);
        return name + "?";
    }

private:
    QStringList known_;
};
