#pragma once
// The link to the controller as the engine drives it: the connect toggle
// (mnuConnect_Click), the port list and the watch over a serial port that
// the system closes under the program. The lamps and the "Connected" mark
// are the main window's views of it.
#include <QString>
#include <QStringList>

class SerialControl;

// Toggles "Connected" and opens or closes the link of the selected transport.
void mnuConnect_Click();

// The port's input mode follows "Use Binary Data": raw bytes while checked,
// text otherwise; NUL bytes reach the intake in both (LinkIntake.h).
void applyInputMode();
void applyInputMode(SerialControl& port);

// Makes the port text of a port box the port that the next open uses: a
// device path (starting with "/") names the device; a name, as the port
// boxes list the ports ("ttyUSB0"), names the listed port of that name in
// any letter case, or else the device of that name; any other text counts
// as a number once every "COM" is removed (" 7", "COM 7" and "com7" all
// give 7), the n-th port that the system lists.
void selectPort(SerialControl& port, const QString& portText);

// How the port boxes show the port at a location, as the serial library
// names its ports: a device of /dev by its name ("ttyUSB0"), any other (a
// pseudo-terminal's link, say) by its path.
QString portEntry(const QString& location);

// How the port boxes show a port text: a number ("1", " 3", "COM 2") by the
// name of the port it selects (portEntry), so that the box says which port
// the next open uses; a name, a path or a number that selects no port as it
// stands. The setting keeps the text as it was given.
QString portShown(const QString& portText);

// The "?" buttons: disconnects first, then refills both port boxes with
// the ports the system lists, in the order their numbers count them, as
// portEntry shows them. No port is opened to find them.
void cmdCommLoad_Click();
// The "PORTS" value: the numbers of the listed ports, " 1, 2," ... (""
// when there are none), which "!PORT" and the port boxes take. Leaves an
// open link alone.
QString GetPortsList();

// Called by the pump: a serial link that is wanted but whose port has been
// closed under the program (device unplugged, far end gone) is reported
// once and taken down, as a disconnect would.
void checkSerialLink();

// A text the open serial link did not take is lost to the controller: the
// person is told, as when a send over TCP fails, and the port, which can no
// longer be written, is taken down as a lost one is.
void serialSendFailed();

// Puts the connection-state lines "!O objComm=n" and "!O chkConn=n" at the
// front of the input queue (objComm first).
void queueLinkState(bool up);

// The serial settings text ("9600,N,8,1") the configuration boxes give.
QString serialSettingsText();
