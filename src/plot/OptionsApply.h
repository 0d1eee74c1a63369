#pragma once
// The configuration's three "Set" steps: what the settings hold becomes the
// plot's axes, its colours and channel tables, and the data format. The
// configuration window's buttons run them, and so does every new plot,
// whether or not a window is there.
#include <QString>
#include <functional>

// "Set" on the axes: title, scales, units and grid lines; an error is
// listed as "An error occurred setting the scales". With "Use Log Axis" the
// typed limits are taken when they are positive powers of ten, else 1 and 1000.
// Analog or time limits with no finite span between them fail the step, and
// those in force stay.
void OK_Click();
void applyAxes();
// "Set" on the colours: plot colours, channel colours, spans, offsets, widths.
void cmdColorSet_Click();
// "Set for current" on the data format: binary, checksum, parse character,
// point limit and frame size. A point count outside 1 to kMostPoints or a
// byte count that is no whole number from 1 to 32767 is reported and the
// one in force kept; another point count resets the plot.
void cmdSetData_Click();

// A new multiplier for channel 0: shown in its box, in force, and waiting in
// the hidden multiplier box that the next "Set" on the axes takes as the
// display multiplier, in that order. Each write goes through `step`, which
// either lets a failure end the whole change or reports it and goes on; a
// number past the finite ones fails every write, so nothing is changed.
using SettingStep = std::function<void(const std::function<void()>&)>;
void setChannelZeroMultiplier(double multiplier, const SettingStep& step);

// The point limit from the stored "DPNTS" (absent: `absent`), into the box
// and in force; a stored count the store cannot take is reported and
// `absent` taken instead. The store is not resized here.
void takeStoredPointLimit(const QString& absent);

// A time in seconds as the configuration's time boxes hold it: in the unit
// of its unit option, which "Set" multiplies them by.
QString timeBoxText(double seconds);
// A time box's text in seconds; a text that is no number stays as it is.
QString timeBoxSeconds(const QString& text);
