#include "windows/Placement.h"
#include "core/ErrorLog.h"
#include "platform/SettingsStore.h"
#include "shared/Units.h"
#include "shared/Value.h"
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// A stored number, or the default when it is missing or not a number; a
// number no window can take (its pixels would not fit a window's whole
// numbers) is reported and gives the default too.
double storedNumber(const SettingsFile& file, const QString& section, const QString& key, double def) {
    const QString text = file.value(section, key, QString::number(def));
    if (!isNumericText(text)) return def;
    const double twips = textValue(text);
    if (isWindowTwips(twips)) return twips;
    reportInvalidSetting(key);
    return def;
}

} // namespace

bool isWindowTwips(double twips) {
    constexpr double kMost = double(QWIDGETSIZE_MAX) * kTwipsPerPixel;
    return twips >= -kMost && twips <= kMost;
}

double storedWindowNumber(const QString& section, const QString& key, double def) {
    return storedNumber(SettingsFile(appSettingsName()), section, key, def);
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
    const SettingsFile file(appSettingsName());
    StoredPlacement p{storedNumber(file, section, keys.left, defaults.left),
                      storedNumber(file, section, keys.top, defaults.top),
                      storedNumber(file, section, keys.width, defaults.width),
                      storedNumber(file, section, keys.height, defaults.height)};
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
