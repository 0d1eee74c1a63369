#pragma once
// The paths of data and message lines. Each receives the line as the
// interpreter hands it on: trimmed, substituted, ending with its line end.
#include "shared/Origin.h"
#include <QString>

// Numbers separated by commas, field i for channel i: logged, scaled by the
// channel's multiplier and offset, drawn and stored for channels 0 to 9,
// counted for channels 10 to 99; then the arrival actions and the ".default"
// routine.
void AnalogLine(const QString& line);
// The data-log line alone, for an analog line that is not plotted.
void logAnalogLine(const QString& line);
// "%" and a row of bits: stored, drawn as one trace per bit, remembered.
void DigitalLine(const QString& line);
// Free text: kept as the last message, listed, shown and logged.
void MessageLine(const QString& line);

// --- shared by the paths

// Statistics of channel 10 to 99 for one numeric field: value, clock and
// plot times, extremes, count, sum and average.
void countChannelValue(int channel, const QString& field);
// "Use analog data for macro only": the fields up to the first empty one set
// their channels' values (as received) and extremes; nothing is drawn, stored
// or counted.
void macroOnlyLine(const QString& line);

// Puts the pseudo-object's action text at the front of the queue, then the
// action text of each object whose upper-cased name contains mark, from the
// lowest index up, each at the front. "(ER)" in any case becomes a line
// break; "(ME)" becomes the object's name, in any letter case when
// meAnyCase is set, else only as written. An empty pseudo-object text puts
// nothing in the queue.
void queueArrivalActions(const KeptText& pseudoCode, const QString& mark, bool meAnyCase);

// Runs the ".default" routine of the default macro StartUpMac with text as
// its arguments.
void callDefaultRoutine(const QString& text);
