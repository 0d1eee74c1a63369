#pragma once
#include <QString>

// Gives the drawing page its face: scale, background, grid lines, ticks,
// labels and titles, then replays the kept drawing lines. The argument is not
// read (callers pass 0). Each step that fails is skipped; nothing is reported.
void Grid(int flag = 0);

// Gives the page the scale and line width Grid lays out for the plot state
// as it stands, without drawing anything: drawings on a small plot meet its
// grid. Throws RuntimeError where the page refuses the scale.
class Page;
void setGridScale(Page& page);

// A label of the logarithmic axis: the value in single precision, with a
// leading blank when not negative (" 100"); beyond 0.0001 .. 10000 it is
// "1e" and the decade written the same way ("1e 5", "1e-5"). A value past
// single precision (above about 3.4e38) cannot be written so: no label
// (an empty text) stands for it.
QString logScaleLabel(double v);
