#include "windows/Placement.h"
#include "platform/SettingsStore.h"
#include "shared/Units.h"
#include "shared/Value.h"
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

double storedWindowNumber(const QString& section, const QString& key, double def) {
    const QString text = getSetting(appSettingsName(), section, key, QString::number(def));
    return isNumericText(text) ? textValue(text) : def;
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

void fitListAbove(const QWidget& window, QWidget* list, QWidget* below, double widthLess, double heightLess) {
    const double w = pixelsToTwips(window.width());
    const double h = pixelsToTwips(window.height());
    if (w - widthLess >= 0) list->resize(twipsToPixels(w - widthLess), list->height());
    if (h - heightLess >= 0) list->resize(list->width(), twipsToPixels(h - heightLess));
    const double listBottom = pixelsToTwips(list->y()) + pixelsToTwips(list->height());
    below->move(below->x(), twipsToPixels(listBottom + 50));
}

void savePlacement(const QWidget& window, const QString& section, const PlacementKeys& keys) {
    storeWindowNumber(section, keys.left, pixelsToTwips(window.x()));
    storeWindowNumber(section, keys.top, pixelsToTwips(window.y()));
    storeWindowNumber(section, keys.width, pixelsToTwips(window.width()));
    storeWindowNumber(section, keys.height, pixelsToTwips(window.height()));
}
