#pragma once
// The Axis menu's prompts and time base: each asks with the current value as
// its default, changes the axis, mirrors what the configuration window shows
// of it and redraws. The double, halve, shift, logarithmic and automatic
// scaling commands are in commands/PlotCommands.h, over the plot engine's
// verbs that lines run as well.

void mnuAmin_Click();        // "Y (Analog) Min"
void mnuAmax_Click();        // "Y (Analog) Max"
void mnuTmin_Click();        // "X (Time) Min", in seconds whatever the time base
void mnuTmax_Click();        // "X (Time)Max", in seconds whatever the time base
void mnuGridX_Click();       // "X (Time) Axis" under "Grid Lines"
void mnuGridY_Click();       // "Y (analog) Axis" under "Grid Lines"
void mnuSec_Click();         // "Seconds"
void mnuMin_Click();         // "Minutes"
void mnuHours_Click();       // "Hours"
void mnuCustomTime_Click();  // "X (Time) Axis Label"
void mnuYlabel_Click();      // "Y  (Analog) Label"
void mnuValueMask_Click();   // "Decimal Point Mask"
