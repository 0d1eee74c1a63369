/*
 * Keeps the sixteen custom colours in an array that is filled on first use. colors() reads every
 * slot from the settings store once, the accessors reach it through slot(), and unloadCustomColors
 * empties it so that the next access reads the store again.
 */
#include "objects/CustomColors.h"
#include "core/ErrorLog.h"
#include "platform/SettingsStore.h"
#include <array>
#include <optional>

namespace {

std::optional<std::array<ColorValue, kCustomColors>>& loaded() {
    static std::optional<std::array<ColorValue, kCustomColors>> colors;
    return colors;
}

// The keys run from color_0 to color_15.
QString key(int n) { return "color_" + QString::number(n); }

std::array<ColorValue, kCustomColors>& colors() {
    auto& c = loaded();
    if (!c) {
        c.emplace();
        const SettingsFile file(appSettingsName());
        for (int n = 0; n < kCustomColors; ++n) {
            const QString stored = file.value("Settings", key(n));
            // White when missing; a stored number no colour box can show is
            // reported and gives white too.
            const std::optional<std::int64_t> colour = checkedWhole(textValue(stored));
            // A missing entry or a number no colour box can show both become white, but only a
            // stored entry that is present and refused is reported.
            const bool usable = colour && isDrawableColor(*colour);
            if (!stored.isEmpty() && !usable) reportInvalidSetting(key(n));
            (*c)[size_t(n)] = stored.isEmpty() || !usable ? kPalette[15] : ColorValue(*colour);
        }
    }
    return *c;
}

size_t slot(int n) {
    // The index is checked before the array is touched, so customColor(16) throws rather than
    // reading past the slots.
    if (n < 0 || n >= kCustomColors) throw RuntimeError("Subscript out of range");
    return size_t(n);
}

} // namespace

ColorValue customColor(int n) { return colors()[slot(n)]; }

void setCustomColor(int n, std::int64_t colour) {
    // The index is checked before the colour, and a refused colour leaves the slot unchanged.
    auto& c = colors()[slot(n)];
    if (!isDrawableColor(colour)) throw RuntimeError("Invalid property value");
    c = ColorValue(colour);
}

void pickCustomColor(int n, ColorValue colour) {
    setCustomColor(n, colour);
    // The colour is saved only after setCustomColor has accepted it, so a refused pick stores
    // nothing.
    saveSetting(appSettingsName(), "Settings", key(n), QString::number(colour));
}

void unloadCustomColors() { loaded().reset(); }
