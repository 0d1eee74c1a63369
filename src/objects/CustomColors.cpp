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

QString key(int n) { return "color_" + QString::number(n); }

std::array<ColorValue, kCustomColors>& colors() {
    auto& c = loaded();
    if (!c) {
        c.emplace();
        const SettingsFile file(appSettingsName());
        for (int n = 0; n < kCustomColors; ++n) {
            const QString stored = file.value("Settings", key(n));
            (*c)[size_t(n)] = stored.isEmpty() ? kPalette[15] : ColorValue(std::uint32_t(roundHalfEven(textValue(stored))));
        }
    }
    return *c;
}

size_t slot(int n) {
    if (n < 0 || n >= kCustomColors) throw RuntimeError("Subscript out of range");
    return size_t(n);
}

} // namespace

ColorValue customColor(int n) { return colors()[slot(n)]; }

void setCustomColor(int n, std::int64_t colour) {
    auto& c = colors()[slot(n)];
    if (!isDrawableColor(colour)) throw RuntimeError("Invalid property value");
    c = ColorValue(colour);
}

void pickCustomColor(int n, ColorValue colour) {
    setCustomColor(n, colour);
    saveSetting(appSettingsName(), "Settings", key(n), QString::number(colour));
}

void unloadCustomColors() { loaded().reset(); }
