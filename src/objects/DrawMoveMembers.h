#pragma once
// DRAW (drawing instructions on the object area and on small plots) and
// MOVE (place and size of objects).
#include <functional>

void registerDrawMoveMembers();

// A moved meter or gauge draws its face again at its new size. The faces'
// drawing sets these (the entry index of the object); until then a move
// draws nothing.
void setObjectFaceRedraw(std::function<void(int index)> meter, std::function<void(int index)> gauge);
