#pragma once
// The configuration's three "Set" steps: what the settings hold becomes the
// plot's axes, its colours and channel tables, and the data format. The
// configuration window's buttons run them, and so does every new plot,
// whether or not a window is there.

// "Set" on the axes: title, scales, units and grid lines; an error is
// listed as "An error occurred setting the scales".
void OK_Click();
void applyAxes();
// "Set" on the colours: plot colours, channel colours, spans, offsets, widths.
void cmdColorSet_Click();
// "Set for current" on the data format: binary, checksum, parse character,
// point limit and frame size.
void cmdSetData_Click();
