#pragma once
// Saved object and axis settings: "!SSET" keeps the plot objects' values,
// the axis limits and labels, the real-time and logarithmic switches and
// the colour, multiplier and offset of channels 0 to 9 under a section of
// the executable's own settings file (apart from the configuration, so a
// line can never rewrite that); "!GSET" brings them back.
#include <QString>

// Both refuse an empty section name with RuntimeError: the store would take
// it for the whole file.
void saveConfig(const QString& section);
// Object and axis values come back as instruction lines in the input queue
// (objects at the front, axis lines at the end); channel colours and the
// configuration's multiplier and offset boxes are set before it returns.
void getCOnfig(const QString& section);

// A stored text made safe to stand inside one queued instruction line:
// it cannot end the line or add a line of its own.
QString oneLineText(QString text);
