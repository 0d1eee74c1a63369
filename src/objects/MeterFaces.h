#pragma once
// Meters and gauges draw their whole face again on every update: the face
// picture, scale labels, alarm zones and the needle or level line. Each
// redraw also tests the alarm limits and queues the object's action text
// while the value lies beyond one (Lim1/Lim2 the scale, Lim3 the high alarm
// limit, Lim4 the low one; an alarm whose limit reaches the scale end is off).
//
// A redraw that cannot go on (no page, a zero span, a value that is no
// number) stops there and leaves what it drew so far; no infinite or
// undefined number is ever drawn. The creation, the value and geometry
// members and the layout call these for entry index of the object table;
// they ignore such a stop, as the layout does.
#include <QImage>
#include <QString>

void Meter_Update(int index);
void gauge_Update(int index);
// The same redraws, telling their caller why they stopped (RuntimeError).
void drawMeter(int index);
void drawGauge(int index);

// For plug-ins: the redraw of the current object (ObjIndex). Outside 0 to
// 512, or on a record that is no meter (gauge), they throw and touch nothing.
void Rem_Meter_update();
void Rem_Gauge_update();

// The meter's angle of a value, in degrees (180 the scale minimum, 0 the
// maximum, a value right of the middle 2 degrees further right); throws on a
// zero span.
double meterAngle(double v, double lim1, double lim2);
// The scale's middle label: the middle number's plain text.
QString scaleMiddleText(float lim1, float lim2);
// The face pictures painted stretched under every redraw.
const QImage& meterFacePicture();
const QImage& gaugeFacePicture();
