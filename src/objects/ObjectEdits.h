#pragma once
// The changes made to a record and its control by the object editor, and
// by the "!POBJ" lines that make the same change.
#include "shared/Origin.h"
#include <QString>
#include <optional>

// A place and size in percent of the area, top counting from its bottom;
// a part not given stays as it is.
struct ObjectPlace {
    std::optional<double> left, topFromBottom, width, height;
};

// Moves and sizes entry index's control and keeps what it took in the
// record, part by part in the order of the fields; a meter or gauge is drawn
// again at its size. A place the record cannot hold or a size the control
// cannot take is refused: whole, before anything moves, or else with the
// parts before it applied, as a line applies its fields.
void placeObject(int index, const ObjectPlace& place, bool refuseWhole);

// Gives entry index the name, with the origin of whoever gave it, or says
// why it cannot take it (empty when it took it): later lines must reach the
// object by it alone, and it goes into a line of a saved plot. A change of
// letter case of the object's own name is allowed.
QString renameObject(int index, const OriginText& name);

// True when a text put into an instruction line would not stay that one
// line: it holds a line break or a TAB, or a marker at which the input
// splits a line ("(CR)" in any case, "(;)", "(ER)").
bool splitsLine(const QString& text);

// A meter's or gauge's scale or alarm limit ("Scale Min.", "Scale Max.",
// "Alarm Min.", "Alarm Max."), which "!POBJ" lines do not reach: stored and
// the face redrawn. False when the property is no such limit.
bool setMeterLimit(int index, const QString& property, const QString& value);

// Removes entry k: its control goes, the entries after it move down (each
// plug-in among them told its new number), the vacated last entry is
// cleared and the current object stays in the table.
void removeObjectEntry(int k);
