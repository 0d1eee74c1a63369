#pragma once
// Where the program's windows remember their placement: in twips, under the
// keys "optionsLeft", "optionsTop", "optionsWidth", "optionsHeight" of the
// window's own section of the settings store.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

struct StoredPlacement {
    double left, top, width, height;
};

// The twips a window's place or size can be given; beyond them a number is
// no placement.
bool isWindowTwips(double twips);

// A stored number, or the default when it is missing or not a number; one
// beyond isWindowTwips is reported and gives the default as well.
double storedWindowNumber(const QString& section, const QString& key, double def);
void storeWindowNumber(const QString& section, const QString& key, double value);

// The stored placement, with the right and bottom edges pulled back onto the
// screen (a window saved on a larger screen stays reachable).
StoredPlacement readPlacement(const QString& section, const StoredPlacement& defaults);
// The stored size in pixels, held to all the screens together: a size beyond
// them (a hand-edited store) is no size a window could even be painted at.
QSize storedSize(const StoredPlacement& p);
// Saves position and size as they are now.
void savePlacement(const QWidget& window, const QString& section);

// The layout of a window made of a list with something under it, as the
// window is resized: the list takes the window's width and height less the
// margins given (twips; a step that would leave a negative size is
// skipped), and `below` stands 50 twips under the list, keeping its size.
void fitListAbove(const QWidget& window, QWidget* list, QWidget* below, double widthLess, double heightLess);

// A window that keeps its placement under keys of its own (the data player:
// "PlayerLeft", "PlayerTop", "PlayerWidth2", "PlayerHeight3").
struct PlacementKeys {
    QString left, top, width, height;
};
StoredPlacement readPlacement(const QString& section, const StoredPlacement& defaults, const PlacementKeys& keys);
void savePlacement(const QWidget& window, const QString& section, const PlacementKeys& keys);

// Lays the window's controls out at its size now, though it is hidden, and
// enlarges it to what its layout needs (the captions in the font in use).
void fitLayout(QWidget& window);

// The place of a window whose rectangle (screen pixels) lies off every
// screen, as after the screen it was saved on went away: moved, as little as
// may be, onto the primary screen. Any other place is kept as it is.
QPoint reachablePlace(const QRect& window);
// Where a window opens before it has a place of its own: beside the main
// window, so that the plot stays in sight; to its right, else below, left or
// above it. Where the screen has room on no side, the screen corner that
// covers the least of the plot among those that leave the main window's
// `bars` (its title, menu and tool bars) uncovered, or among all corners
// where each covers them. All rectangles in screen pixels; `window` is the
// window's size with its frame.
QPoint placeBeside(const QRect& screen, const QRect& mainFrame, const QRect& bars, const QRect& plot, QSize window);

// A window with no place stored under its keys yet goes beside the main
// window's plot (placeBeside): at once when the main window is shown, else
// when the window itself is first shown.
void placeFirstTime(QWidget& window, const QString& section);
void placeFirstTime(QWidget& window, const QString& section, const PlacementKeys& keys);

// From the first call on, every window of the program is kept inside the
// available area of its screen each time it is shown: one that was never
// placed goes beside the main window's plot first (placeBeside); one larger
// than the area is made smaller, its contents scrolling where its controls
// stand at fixed places (the main window's layout fills the size it gets);
// one lying partly off the area is moved onto it. A window shown before the
// window system framed it is fitted again once its frame is known.
void keepWindowsOnScreen();
// The largest size the window's client area may take on its screen: the
// available area less the window's frame. A window that sets its own size
// again (the main window's layout) keeps within it.
QSize roomOnScreen(const QWidget& window);
// Where a window's frame goes on `area` (screen pixels): no larger than the
// area, or than the window may be, and moved as little as may be to lie
// inside it. `least` is the smallest size the window may take.
QRect fittedFrame(const QRect& frame, const QRect& area, QSize least);
