#pragma once
// The ends of the axes, set one way wherever they are set: by the axis
// instructions, the axis menu's prompts, the span lists and the
// configuration window. A limit that would leave no finite span with the
// other end in force is refused ("Overflow") and the limits stay as they
// were. A limit taken is shown in the configuration's box, a time in the
// unit of the box, and a time minimum other than 0 is marked as set, so that
// a saved plot keeps it. Nothing is redrawn here.

void setAnalogMin(double v);
void setAnalogMax(double v);
void setTimeMin(double seconds);
void setTimeMax(double seconds);

// Both ends of an axis at once, judged as a pair.
void setAnalogLimits(double low, double high);
void setTimeLimits(double low, double high);
