#pragma once
// Colour values and the texts that carry them through instructions, plot
// files, macros and the settings store.
//
// A colour value is red + 256 * green + 65536 * blue. Values with the top bit
// set are system colours, resolved against the application palette when
// drawn; the button face is the one the program relies on.
#include "shared/Value.h"
#include <QChar>
#include <QColor>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

using ColorValue = std::uint32_t;

constexpr ColorValue rgbColor(int r, int g, int b) {
    return ColorValue(r) | (ColorValue(g) << 8) | (ColorValue(b) << 16);
}

// The sixteen-colour palette that every index in instruction text refers to.
inline constexpr std::array<ColorValue, 16> kPalette = {
    rgbColor(0, 0, 0),       rgbColor(0, 0, 128),     rgbColor(0, 128, 0),     rgbColor(0, 128, 128),
    rgbColor(128, 0, 0),     rgbColor(128, 0, 128),   rgbColor(128, 128, 0),   rgbColor(192, 192, 192),
    rgbColor(128, 128, 128), rgbColor(0, 0, 255),     rgbColor(0, 255, 0),     rgbColor(0, 255, 255),
    rgbColor(255, 0, 0),     rgbColor(255, 0, 255),   rgbColor(255, 255, 0),   rgbColor(255, 255, 255)};

constexpr ColorValue kSystemColorFlag = 0x80000000u;
constexpr ColorValue kButtonFaceColor = 0x8000000Fu;  // the template button's background
constexpr ColorValue kWindowBackColor = 0x80000005u;
constexpr ColorValue kWindowTextColor = 0x80000008u;
constexpr ColorValue kButtonTextColor = 0x80000012u;

constexpr bool isSystemColor(ColorValue c) { return (c & kSystemColorFlag) != 0; }

// The palette colour of an index; nothing for an index outside 0 to 15.
std::optional<ColorValue> paletteColor(std::int64_t index);

// Palette index as a number, "7" for the button face, else "&H" and six
// upper-case hexadecimal digits, blue first.
Value ColorToText(ColorValue colour);
// Reads a colour text: shorter than four characters (trimmed) an index, four
// or more a number literal ("&H..." never negative); empty for an index
// outside the palette. Callers take empty as 0 (black).
Value TextToColor(const Value& text);
// TextToColor as a colour value, empty giving black.
ColorValue textColor(const Value& text);

// For drawing: a colour value as a QColor (system colours from the
// application palette), and back (always a plain RGB value).
QColor toQColor(ColorValue colour);
ColorValue fromQColor(const QColor& colour);
// A colour read back from what a page shows (plain RGB), with the desktop's
// button face taken back to the button face itself, so that it reads "7" and
// follows the desktop's colours, as the button face of the other objects does.
ColorValue withButtonFace(ColorValue shown);
// Whether a widget background may take this value: a plain RGB value or a
// system colour the program knows.
bool isDrawableColor(std::int64_t colour);

// ---------------------------------------------------------------- instruction text
// The instructions name colours in three more ways. They stay separate from
// TextToColor and from each other on purpose: each keeps the reading that the
// texts already written in plot files and macros rely on.

// How a colour was given: not at all, as a palette index still to be looked
// up, or as a colour value written out.
struct ColorSpec {
    enum class Form { None, Index, Literal };
    Form form = Form::None;
    std::int64_t number = 0;  // the index, or the literal value

    bool given() const { return form != Form::None; }
    // The colour: the palette colour of an index (nothing when outside the
    // palette) or the literal value itself.
    std::optional<std::int64_t> color() const;
};

// A plot-colour letter directly followed by a palette index ("G2 A4"): the
// first occurrence of the letter, either case; a digit must follow it, and
// the index is read from there to the end of the text (reading stops at the
// next letter; blanks inside the number are skipped).
ColorSpec letterIndexColor(const QString& text, QChar letter);

// A display token: a blank and the letter, either case, then optionally a
// palette index or "&H" and six hexadecimal digits (read as exactly eight
// characters). found tells whether the token is there at all.
struct DisplayToken {
    bool found = false;
    ColorSpec color;
};
DisplayToken displayToken(const QString& text, QChar letter);

// A colour field of a channel or custom colour: at most four characters,
// blanks included, is a palette index; longer, the whole field is the colour
// value (decimal or "&H" digits, blanks around allowed). A long field that is
// not one number gives nothing (the caller reports it).
std::optional<ColorSpec> colorField(const QString& field);
