/*
 * Turns a drawing code's colour argument into the colour to draw with and the value kept for it.
 */
#include "plot/DrawColors.h"
#include "core/ErrorLog.h"
#include "shared/Colors.h"
#include <limits>

DrawColour drawColourArgument(const QString& text) {
    if (text.size() > 4) {
        QString digits = text;
        digits.remove(u'H').remove(u'h').remove(u'&');
        const QString trimmed = digits.trimmed();
        bool ok = false;
        const qulonglong v = trimmed.toULongLong(&ok, 16);
        // More than eight digits is a type mismatch even when they are leading zeros.
        if (!ok || trimmed.size() > 8) throw RuntimeError("Type mismatch");
        if (v > 0xFFFFFFu) throw RuntimeError("Invalid property value");
        return {toQColor(ColorValue(v)), Value(digits)};
    }
    const double index = textValue(text);
    // Only the 16-bit integer range is checked here; an index such as 20 passes and is refused by
    // the palette below.
    if (!(index >= std::numeric_limits<std::int16_t>::min() - 0.5 && index < std::numeric_limits<std::int16_t>::max() + 0.5))
        throw RuntimeError("Overflow");
    const auto colour = paletteColor(roundHalfEven(index));
    if (!colour) throw RuntimeError("Invalid procedure call or argument");
    return {toQColor(*colour), Value(index)};
}
