#pragma once
// The changes the object editor makes to a record and its control, beside
// the "!POBJ" lines it queues.
#include <QString>

// Moves and sizes entry index's control and keeps what it took in the
// record; top counts from the bottom of the area. A drop-down list keeps its
// height. A refused value ends it, what was set before staying set.
void setObjectPlace(int index, double left, double topFromBottom, double width, double height);

// Why a new name for entry index cannot be taken; empty when it can. A
// change of letter case of the object's own name is allowed.
QString nameRefusal(int index, const QString& name);

// A meter's or gauge's scale or alarm limit ("Scale Min.", "Scale Max.",
// "Alarm Min.", "Alarm Max."), which "!POBJ" lines do not reach: stored and
// the face redrawn. False when the property is no such limit.
bool setMeterLimit(int index, const QString& property, const QString& value);

// Removes entry k: its control goes, the entries after it move down (each
// plug-in among them told its new number), the vacated last entry is
// cleared and the current object stays in the table.
void removeObjectEntry(int k);
