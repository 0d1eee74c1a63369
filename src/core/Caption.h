#pragma once
#include <QString>

// Shows a title from a line in the main window's caption exactly as written.
void setMainCaption(const QString& caption);

// The plot's title and the caption that shows it, as "!TITL" sets them. The
// configuration's "Set" uses it too, so a title is never read as a line.
void setPlotTitle(const QString& title);
