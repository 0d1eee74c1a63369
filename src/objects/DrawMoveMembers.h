#pragma once
// DRAW (drawing instructions on the object area and on small plots) and
// MOVE (place and size of objects).

void registerDrawMoveMembers();
