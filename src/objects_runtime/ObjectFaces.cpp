/*
 * Forwards meter and gauge redraws to the drawing installed by setFaceDrawing, held in one
 * function-local static, and takes each face from the media folder's picture, or draws it when
 * that file won't read.
 */
#include "objects_runtime/ObjectFaces.h"
#include "core/MediaFiles.h"

namespace {
FaceDrawing& drawing() {
    static FaceDrawing d;
    return d;
}

} // namespace

void setFaceDrawing(FaceDrawing d) { drawing() = std::move(d); }

// A meter part left empty does nothing here.
void meterUpdate(int index) {
    if (drawing().meter) drawing().meter(index);
}

void gaugeUpdate(int index) {
    if (drawing().gauge) drawing().gauge(index);
}

QImage meterFace() {
    QImage picture;
    return readPicture(mediaFolder() + QStringLiteral("meter.png"), picture) ? picture : drawMeterFace();
}

QImage gaugeFace() {
    QImage picture;
    return readPicture(mediaFolder() + QStringLiteral("gauge.png"), picture) ? picture : drawGaugeFace();
}
