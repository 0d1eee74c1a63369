#include "windows/Placement.h"
#include "platform/SettingsStore.h"
#include "shared/Units.h"
#include "shared/Value.h"
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

double storedWindowNumber(const QString& section, const QString& key, double def) {
    // Far beyond any screen a number is no placement (and would not fit
    // the window system's pixel numbers).
    constexpr double kFarthest = 1e8;
    const QString text = getSetting(appSettingsName(), section, key, QString::number(def));
    const double v = isNumericText(text) ? textValue(text) : def;
    return std::abs(v) <= kFarthest ? v : def;
}

void storeWindowNumber(const QString& section, const QString& key, double value) {
    saveSetting(appSettingsName(), section, key, QString::number(value));
}

namespace {
const PlacementKeys kOptionsKeys{"optionsLeft", "optionsTop", "optionsWidth", "optionsHeight"};
} // namespace

StoredPlacement readPlacement(const QString& section, const StoredPlacement& defaults) {
    return readPlacement(section, defaults, kOptionsKeys);
}

void savePlacement(const QWidget& window, const QString& section) { savePlacement(window, section, kOptionsKeys); }

StoredPlacement readPlacement(const QString& section, const StoredPlacement& defaults, const PlacementKeys& keys) {
    StoredPlacement p{storedWindowNumber(section, keys.left, defaults.left),
                      storedWindowNumber(section, keys.top, defaults.top),
                      storedWindowNumber(section, keys.width, defaults.width),
                      storedWindowNumber(section, keys.height, defaults.height)};
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const double sw = pixelsToTwips(screen->geometry().width());
        const double sh = pixelsToTwips(screen->geometry().height());
        if (p.left > sw - 500) p.left = sw - 1000;
        if (p.top > sh - 2000) p.top = sh - 2000;
    }
    return p;
}

void savePlacement(const QWidget& window, const QString& section, const PlacementKeys& keys) {
    storeWindowNumber(section, keys.left, pixelsToTwips(window.x()));
    storeWindowNumber(section, keys.top, pixelsToTwips(window.y()));
    storeWindowNumber(section, keys.width, pixelsToTwips(window.width()));
    storeWindowNumber(section, keys.height, pixelsToTwips(window.height()));
}
