#pragma once
// The face the program draws its pages (plots, snapshots) and its printed
// text in: DejaVu Sans, which the set-up installs. It is asked for by name,
// never through a generic family such as "arial" or "Sans Serif", which the
// desktop's font configuration resolves to whatever it prefers; so a plot
// looks the same on every machine. Where the face is missing the platform's
// general face stands in.
#include <QFont>
#include <QString>

QString drawingFamily();

// A font of that face whose glyphs keep their outlines as drawn: hinting,
// which the font configuration decides machine by machine, is left off.
QFont drawingFont();
