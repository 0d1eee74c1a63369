#pragma once
// Plug-in objects: a "!POBJ" line that names a plug-in keyword creates one.
#include <QString>

struct ObjectLine;

// A line whose object part holds "_OBJ" (any case) or is "OCX" names a plug-in.
bool isPlugInLine(const QString& left);
// Creates the plug-in object the line names (the frame's strict mode: a
// failure throws, and the frame reports the line).
void createPlugIn(ObjectLine& line);
