#pragma once
// The drawing of a digital line's traces, one way for the line as it
// arrives, for the redraw and for the player, so a trace looks the same
// whichever of them drew it.
#include <QString>

// Draws bits on the drawing page: each bit one trace, the rightmost bit trace
// 1, a 0 on its row and a 1 half a row lower, from time `from` to `now` as a
// step (square traces) or a slope. A trace starts at the level of its bit in
// previousBits: a bit previousBits lacks starts at 0, and where previousBits
// is empty (nothing came before) each trace starts level. A line end after
// the bits is no bit. Nothing is drawn while the digital traces are hidden or
// while `now` lies outside TMin to TMax; a time at either bound is inside.
void drawDigitalTraces(const QString& bits, const QString& previousBits, double from, double now);
