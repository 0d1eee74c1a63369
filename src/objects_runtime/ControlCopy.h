#pragma once
// The look of one object control given to another of the same kind, for a
// copy of the object: colours, font face and size, tool tip, frame, caption
// or text, check state, range and level, picture. Items of lists are not
// copied, nor the drag mode, nor the place (the caller sets it).
class QObject;

void copyControlLook(QObject* from, QObject* to);
