#pragma once
// The colour argument of the drawing codes.
#include "shared/Value.h"
#include <QColor>
#include <QString>

struct DrawColour {
    QColor colour;
    Value kept; // what drawColor keeps: the hexadecimal digits, or the palette index
};

// More than four characters: hexadecimal digits after every "H", "h" and "&"
// is removed ("&HFF0000", "HFF0000" and "FF0000" are one colour, blue first).
// Four or fewer: an index of the sixteen-colour palette. Anything else (digits
// that are not hexadecimal, a value beyond the colour range, an index outside
// 0 to 15) throws RuntimeError.
DrawColour drawColourArgument(const QString& text);
