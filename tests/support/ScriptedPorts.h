#pragma once
// While it lives, the serial ports listed are these, not the machine's: a
// port test then has the same ports to count on any machine, one with no
// serial port as well.
#include "platform/SerialControl.h"
#include <QStringList>

namespace testsupport {

class ScriptedPorts {
public:
    explicit ScriptedPorts(const QStringList& locations) {
        SerialControl::setPortSource([locations] { return locations; });
    }
    ScriptedPorts(const ScriptedPorts&) = delete;
    ScriptedPorts& operator=(const ScriptedPorts&) = delete;
    ~ScriptedPorts() { SerialControl::setPortSource({}); }
};

} // namespace testsupport
