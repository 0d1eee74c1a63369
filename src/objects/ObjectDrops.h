#pragma once
// Drops on the object area: a palette item makes a new plot object whose
// top-left corner is the drop point, through the "!POBJ" interpreter; a plot
// object's control is moved there. A palette picture of a plug-in kind that
// no installed plug-in provides makes nothing: a message box names the
// control and the folder plug-ins are loaded from. Drop points are percent
// of the area (X from the left, Y from the top).
#include <QString>
#include <functional>

class QMimeData;
class QWidget;

// The drop, once the area has taken it from one of the program's windows.
void PicBack_DragDrop(const QMimeData& data, float X, float Y);

// The area accepts the program's own drag formats, from its own windows
// only, and objects in automatic drag mode can be dragged.
void installObjectDrops(QWidget* area);

// The row keys of the palette (samples and control arrays of the editor,
// and the plug-in file list), for the editor that starts the drags.
bool isPaletteKey(const QString& key);

// Where a palette drop's creation text goes: PlotObj unless a test records.
using CreationCall = std::function<void(const QString& text, bool datp)>;
void setCreationCall(CreationCall call);
