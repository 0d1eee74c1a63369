#pragma once
// Placement of the main window's pages and object area, and of the plot
// objects on it. The window itself keeps one fixed size, or what its screen
// has room for where that is less; the layout is frmMain::formResize
// (Layout.cpp).
#include "shared/Units.h"
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

class QWidget;

// The size every layout gives the main window, in twips.
constexpr int kMainWidthTwips = 12110;
constexpr int kMainHeightTwips = 9735;
// With a width-to-height ratio set, the height the window keeps.
constexpr int kAspectHeightTwips = 9700;

// The window size the layout enforces, in pixels: the fixed size, or with a
// ratio the fixed aspect height and the width that the ratio gives it; a
// ratio that gives no usable width keeps the fixed size.
QSize fixedWindowSize(double aspectRatio);

// What the layout needs of one plot object; positions are percent of the
// object area.
struct LayoutObject {
    QWidget* Ctl = nullptr;
    int FontSize = 0;
    float Top = 0, Left = 0, Width = 0, Height = 0;
    QString OType;
};

// How the layout reaches the object table and the meter and gauge drawing,
// which belong to the plot objects. Parts left unset are skipped.
struct LayoutObjects {
    std::function<int()> count;                    // objects 1 to count
    std::function<LayoutObject(int index)> object;
    std::function<void(int index)> meterUpdate;
    std::function<void(int index)> gaugeUpdate;
};
void setLayoutObjects(LayoutObjects objects);
