#pragma once
// Placements and sizes are stored in twips, as the program always has.
#include <QRect>
#include <QSize>
#include <cmath>

constexpr int kTwipsPerPixel = 15;
inline int twipsToPixels(double twips) { return static_cast<int>(twips / kTwipsPerPixel); }
inline double pixelsToTwips(int pixels) { return static_cast<double>(pixels) * kTwipsPerPixel; }

// No control or drawing page is bigger than this on a side: more than any
// screen shows, so a size beyond it is a mistake, and what one page costs
// stays bounded.
constexpr int kMaxSidePixels = 16384;

// Pixels rounded and kept within low and high; what is no number gives 0.
inline int pixelsWithin(double v, double low, double high) {
    return int(std::lround(std::isnan(v) ? 0.0 : std::fmin(std::fmax(v, low), high)));
}

// A place far beyond an area stays far beyond it, within reach of an int.
constexpr double kFarPixels = 1e9;

// A rectangle in percent of an area, in the area's pixels. Sides are kept
// within 0 and kMaxSidePixels, and places within reach of an int.
inline QRect percentRect(QSize area, double top, double left, double width, double height) {
    const double sx = area.width() / 100.0, sy = area.height() / 100.0;
    return QRect(pixelsWithin(left * sx, -kFarPixels, kFarPixels), pixelsWithin(top * sy, -kFarPixels, kFarPixels),
                 pixelsWithin(width * sx, 0, kMaxSidePixels), pixelsWithin(height * sy, 0, kMaxSidePixels));
}

// A plot object's font size for a window so many twips wide: the size an
// object keeps is its size at a window 800 pixels wide.
inline double scaledFontSize(double windowWidthTwips, double fontSize) {
    return float(windowWidthTwips / kTwipsPerPixel * fontSize / 800.0);
}
