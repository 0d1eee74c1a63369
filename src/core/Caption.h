#pragma once
#include "shared/Origin.h"
#include <QString>

// Shows a title from a line in the main window's caption exactly as written.
void setMainCaption(const QString& caption);

// The plot's title and the caption that shows it, as "!TITL" sets them. The
// configuration's "Set" uses it too, so a title is never read as a line; the
// title comes with the origin of its source, the line's work or the box's.
void setPlotTitle(const OriginText& title);

// The plot's title, trimmed, as the name of a file it gives: the title names
// a file, not a place, so a slash or backslash in it (a date, a ratio) would
// lead into folders that are not there and becomes a dash. It keeps the
// title's origin.
OriginText titleFileName();
