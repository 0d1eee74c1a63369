#pragma once
// Saving a plot to its file and opening it again: the program state around
// the plot file's text.
#include <QString>

// Writes the plot file; a file of that name is replaced only once the new
// one is complete. False, reported, when nothing was written.
bool savePlotFile(const QString& fileName);
// Checks the whole file first; false, reported, with nothing changed when it
// cannot be read. Otherwise starts a new plot, loads the file and runs its
// text once. The caller redraws.
bool openPlotFile(const QString& fileName);
