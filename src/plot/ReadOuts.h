#pragma once
// The plot pages answer the pointer. Moving shows where the pointer is, in
// every coordinate form of the drawing lines, in the values window; a left
// press marks a point that the read-back instructions report ("X" and "Y"
// in status panels 8 and 9); a drag with Shift held zooms the plot onto the
// dragged rectangle. Both pages behave alike.
//
// Arguments as the pages give them: Button 1 left, 2 right, 4 middle; Shift
// 1 Shift, 2 Ctrl, 4 Alt; X and Y in the page's scale (X the plot time,
// Y the mirrored vertical coordinate).
#include "shared/Value.h"
#include "state/EngineView.h"

class Page;

void PicData_MouseDown(int Button, int Shift, double X, double Y);
void PicData_MouseMove(int Button, int Shift, double X, double Y);
void PicData_MouseUp(int Button, int Shift, double X, double Y);
inline void PicData2_MouseDown(int Button, int Shift, double X, double Y) { PicData_MouseDown(Button, Shift, X, Y); }
inline void PicData2_MouseMove(int Button, int Shift, double X, double Y) { PicData_MouseMove(Button, Shift, X, Y); }
inline void PicData2_MouseUp(int Button, int Shift, double X, double Y) { PicData_MouseUp(Button, Shift, X, Y); }

// The axes the read-outs are taken on: the main plot's, or a small plot's
// own limits with its picture. A logarithmic axis may rewrite the limits.
struct ReadOutAxes {
    Value tMin, tMax, aMin, aMax;
    const Page* page = nullptr;
};
// Every read-out of the pointer at (X, Y) on those axes; a form whose
// computation fails (a zero span, equal reference points) is left empty.
EngineView::PointerReadOut pointerReadOuts(ReadOutAxes& axes, double X, double Y);
// Marks the point the read-back instructions report ("X" and "Y" in status
// panels 8 and 9).
void markPoint(double X, double Y);
// The crosshair pointer of a zoom drag, and back to the default.
void crossPointer();
void defaultPointer();
