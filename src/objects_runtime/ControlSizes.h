#pragma once
// A size asked of a control, tried before anything of it changes.
class QObject;

// Throws what setControlWidth and setControlHeight would throw for this
// width and height (percent of the control's area now), and changes
// nothing: a place and size applied together are refused whole.
void checkControlSize(QObject* ctl, double width, double height);
