#pragma once
// The serial port's event handler: what the open port delivers goes to the
// back of the input queue, as text or as decoded binary frames; line errors
// are reported and RTS is dropped at line ends under hardware handshaking.
// The pump calls it too whenever the port holds unread bytes.
void SerialComm_OnComm();

// What the open port holds and the program has not taken yet, kept to go to
// the queue after the port closes (links/LinkIntake.h, holdBack).
void holdBackSerialInput();

// New bytes reached the port's buffer: they are marked with the time they came.
void serialBuffered();
