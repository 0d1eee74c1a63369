/*
 * Holds an RGB888 copy of a captured picture, keeping its size after release.
 */
#include "documents/SnapshotImage.h"

void SnapshotImage::CreateFromPicture(const QImage& picture) {
    ClearUp();
    width_ = picture.width();
    height_ = picture.height();
    if (!picture.isNull()) image_ = picture.convertToFormat(QImage::Format_RGB888);
}

void SnapshotImage::ClearUp() { image_ = QImage(); }
