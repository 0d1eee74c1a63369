#pragma once
// Where the program's windows remember their placement: in twips, under the
// keys "optionsLeft", "optionsTop", "optionsWidth", "optionsHeight" of the
// window's own section of the settings store.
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
// Saves position and size as they are now.
void savePlacement(const QWidget& window, const QString& section);

// A window that keeps its placement under keys of its own (the data player:
// "PlayerLeft", "PlayerTop", "PlayerWidth2", "PlayerHeight3").
struct PlacementKeys {
    QString left, top, width, height;
};
StoredPlacement readPlacement(const QString& section, const StoredPlacement& defaults, const PlacementKeys& keys);
void savePlacement(const QWidget& window, const QString& section, const PlacementKeys& keys);
