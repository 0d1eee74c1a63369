#pragma once
// The plot replays what the drawing room draws: the grid paints the
// background picture and the kept "@" lines, the redraw the stored drawing
// records. The drawing room sits above the plot, so the engine's start hands
// its procedures in (engine/EngineStart.h, plugEngine()).
#include <QString>
#include <QStringView>

using DrawLineProc = QString (*)(const QString& Dtype, const QString& Data, int datp, int Dflag);

// Plugs in DrawData and drawBIMG.
void plugDrawing(DrawLineProc drawLine, void (*drawBackground)());

// DrawData, as plugged in; the empty text, drawing nothing, without it. It
// runs as the work of the plot file the plot's drawings came from, if any
// (Session::plotOrigin).
QString replayDrawLine(const QString& Dtype, const QString& Data, int datp, int Dflag = 0);
// The plot takes in the work running now (Session::plotOrigin): what it
// draws, keeps or starts (a kept drawing, a stored record, a reset) makes
// the plot the weakest of that work and what it was.
void notePlotWork();
// Whether the kept or stored line is a "CLRC": it emptied the kept list when
// it came, and replayed it would lose the lines kept after it.
bool emptiesKeptDrawings(QStringView line);
// drawBIMG, as plugged in.
void replayBackground();
