#pragma once
// Placements and sizes are stored in twips, as the program always has.
#include <QRect>
#include <QSize>
#include <algorithm>
#include <cmath>

constexpr int kTwipsPerPixel = 15;
// The most pixels a widget can have a side (as Qt's own limit).
constexpr int kMaxPixels = 16777215;
// Stored placements come from a file a person may have edited: a number
// beyond any screen stops at the widget limit instead of overflowing.
inline int twipsToPixels(double twips) {
    const double pixels = twips / kTwipsPerPixel;
    if (std::isnan(pixels)) return 0;
    return static_cast<int>(std::clamp(pixels, double(-kMaxPixels), double(kMaxPixels)));
}
inline double pixelsToTwips(int pixels) { return static_cast<double>(pixels) * kTwipsPerPixel; }

// A rectangle in percent of an area, in the area's pixels.
inline QRect percentRect(QSize area, double top, double left, double width, double height) {
    const double sx = area.width() / 100.0, sy = area.height() / 100.0;
    return QRect(int(std::lround(left * sx)), int(std::lround(top * sy)), int(std::lround(width * sx)),
                 int(std::lround(height * sy)));
}

// A plot object's font size for a window so many twips wide: the size an
// object keeps is its size at a window 800 pixels wide.
inline double scaledFontSize(double windowWidthTwips, double fontSize) {
    return float(windowWidthTwips / kTwipsPerPixel * fontSize / 800.0);
}
