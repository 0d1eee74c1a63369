#pragma once
// The picture a snapshot hands to the JPEG writer: captured, written, then
// released. The size stays readable after the release, as callers report it.
#include <QImage>

class SnapshotImage {
public:
    // Takes a copy of picture; a null picture leaves the holder empty with
    // size 0 x 0.
    void CreateFromPicture(const QImage& picture);
    // Releases the picture; Width and Height keep the last size.
    void ClearUp();

    bool isEmpty() const { return image_.isNull(); }
    const QImage& image() const { return image_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    QImage image_;
    int width_ = 0;
    int height_ = 0;
};
