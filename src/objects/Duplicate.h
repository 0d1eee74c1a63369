#pragma once
// A copy of the object the editor shows: a new control of the same kind one
// unit right of and below it, with its look and its record under a new name
// (the source's name, "_" and the running number). Plug-ins are copied
// through their interface: a new control of their class, then the tool tip
// and every property. A copy that cannot be finished leaves nothing behind
// and is reported.
#include <QString>
#include <functional>

class QObject;
class QWidget;

void Duplicate();

// Makes a plug-in control of a class ("ABC.ABC_obj") named controlName on
// the area, as the plug-in loader provides them; null when it has none. No
// name becomes a load path here: the maker knows its plug-ins by class.
using PlugInMaker = std::function<QObject*(const QString& className, const QString& controlName, QWidget* area)>;
void setPlugInMaker(PlugInMaker maker);
