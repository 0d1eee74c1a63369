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

// A rectangle in percent of an area, in the area's pixels. Sides are kept
// within 0 and kMaxSidePixels, and places within reach of an int.
inline QRect percentRect(QSize area, double top, double left, double width, double height) {
    const double sx = area.width() / 100.0, sy = area.height() / 100.0;
    auto within = [](double v, double low, double high) {
        return int(std::lround(std::isnan(v) ? 0.0 : std::fmin(std::fmax(v, low), high)));
    };
    constexpr double kFar = 1e9;
    return QRect(within(left * sx, -kFar, kFar), within(top * sy, -kFar, kFar), within(width * sx, 0, kMaxSidePixels),
                 within(height * sy, 0, kMaxSidePixels));
}

// A plot object's font size for a window so many twips wide: the size an
// object keeps is its size at a window 800 pixels wide.
inline double scaledFontSize(double windowWidthTwips, double fontSize) {
    return float(windowWidthTwips / kTwipsPerPixel * fontSize / 800.0);
}
