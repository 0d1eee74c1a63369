#pragma once
// Meters and gauges are drawn from their records by the object runtime. The
// creation and the window layout reach that drawing through these entries,
// which draw nothing until the drawing is installed.
#include <QImage>
#include <QSize>
#include <functional>

struct FaceDrawing {
    std::function<void(int index)> meter; // Meter_Update of table entry index
    std::function<void(int index)> gauge; // gauge_Update of table entry index
};
// Installs the drawing; parts left empty draw nothing.
void setFaceDrawing(FaceDrawing drawing);
void meterUpdate(int index);
void gaugeUpdate(int index);

// The backgrounds every meter and gauge is drawn over: the media folder's
// "meter.png" and "gauge.png", or the same faces drawn here when a file is
// missing or unreadable.
QImage meterFace();
QImage gaugeFace();

// The faces themselves, drawn at a size: a half-disc dial whose pivot is at
// 50 % across and 72 % down, and a narrow vertical window with a scale.
// They need no running application, so the build can write them as files.
QImage drawMeterFace(QSize size = QSize(200, 200));
QImage drawGaugeFace(QSize size = QSize(80, 300));
